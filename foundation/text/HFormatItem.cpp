#include "foundation/text/HFormatItem.h"

#include <cstdio>
#include <cstring>

#include "foundation/math/numbers.h"
#include "foundation/text/HTextSink.h"
#include "foundation/text/heapStrings.h"
#include "foundation/time/HDate.h"

namespace {
constexpr const char* kLibraryLetters = "%HXdfbcmstx";
// C conversions the library has no rule for.
constexpr const char* kForeignLetters = "iuoeEgGaAFpn";

bool isOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Builds a well-formed C conversion from what the caller wrote between the
// '%' and the letter: flags, width, precision and "h" stay; length letters
// that would make the C library read another argument type are dropped, as
// is "*", which would read an argument the library never consumes.
std::string cConversion(const char* prefix, const char* spec, int specLength, char letter) {
  // "h" belongs to integers and "#" to hexadecimal and reals only: the C
  // library gives the other combinations no meaning.
  const char* kept = letter == 'd' ? "-+ 0123456789.h" : (letter == 'f' ? "-+ #0123456789." : "-+ #0123456789.h");
  std::string result(prefix);
  for (int i = 0; i < specLength; ++i) {
    char c = spec[i];
    if (isOneOf(c, kept)) result += c;
  }
  result += letter;
  return result;
}

// snprintf into a string of whatever size the value needs (1e300 with "%f"
// has 301 digits).
template <typename T>
std::string cFormat(const std::string& format, T value) {
  char small[64];
  int needed = std::snprintf(small, sizeof small, format.c_str(), value);
  if (needed < 0) return std::string();
  if (needed < static_cast<int>(sizeof small)) return std::string(small, static_cast<std::size_t>(needed));
  std::string large(static_cast<std::size_t>(needed) + 1, '\0');
  std::snprintf(large.data(), large.size(), format.c_str(), value);
  large.resize(static_cast<std::size_t>(needed));
  return large;
}

constexpr int kMoneyArea = 50;  // places before the decimal point
}  // namespace

bool HFormatItem::parse(const char* format, int& p, HFormatItem& item) {
  int scan = p;
  while (format[scan] != '\0' && !isOneOf(format[scan], kLibraryLetters) && !isOneOf(format[scan], kForeignLetters))
    ++scan;
  if (format[scan] == '\0') return false;
  char letter = format[scan];
  const char* spec = format + p;
  int specLength = scan - p;
  item.letter_ = letter;
  switch (letter) {
    case 'd':
    case 'f': item.text_ = cConversion("%", spec, specLength, letter); break;
    case 'X': item.text_ = cConversion("0x%", spec, specLength, 'X'); break;
    case 'H': item.text_ = cConversion("%", spec, specLength, 'X'); break;
    // Built by assign and append: GCC 12 misreads an assignment from a
    // literal here as an overlapping copy (a false -Wrestrict).
    case '%': item.text_.assign(1, '%'); break;
    default:
      if (isOneOf(letter, kForeignLetters)) item.text_.assign(1, '%').append(spec, specLength + 1);
      break;
  }
  p = scan + 1;
  return true;
}

void HFormatItem::format(HTextSink& sink, va_list& args) const {
  switch (letter_) {
    case 'd':
    case 'X':
    case 'H': sink.write(cFormat(text_, va_arg(args, int)).c_str()); return;
    case 'x': sink.write(cFormat(std::string("0x%X"), va_arg(args, int)).c_str()); return;
    case 'f': sink.write(cFormat(text_, va_arg(args, double)).c_str()); return;
    case 's': {
      const char* text = va_arg(args, const char*);
      if (text) sink.write(text);
      return;
    }
    case 'c': {
      char text[2] = {static_cast<char>(va_arg(args, int)), '\0'};
      sink.write(text);
      return;
    }
    case 'b': sink.write(va_arg(args, int) ? "TRUE" : "FALSE"); return;
    case 'm': sink.write(formatMoney(va_arg(args, double)).c_str()); return;
    case 't': {
      const HDate* date = va_arg(args, const HDate*);
      if (!date) {
        sink.write("00.00.0000");
        return;
      }
      int day, month, year;
      date->getDayMonthYear(day, month, year);
      char text[48];
      std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
      sink.write(text);
      return;
    }
    default:
      // "%%" and conversions the library does not know: text only.
      sink.write(text_.c_str());
      return;
  }
}

HRecordField* HFormatItem::createField(int memberOffset) const {
  int kind = 0;
  switch (letter_) {
    case 's': kind = HRecordField::kText; break;
    case 'd': kind = HRecordField::kInteger; break;
    case 'm': kind = HRecordField::kMoney; break;
    case 't': kind = HRecordField::kDate; break;
    default: return nullptr;
  }
  return new HRecordField{kind, memberOffset};
}

std::string formatMoney(double value) {
  std::string digits = cFormat(std::string("%18.0f"), roundTo(value * 100.0, 0));
  char* trimmed = strTrim(digits.data());
  digits = trimmed;
  bool negative = !digits.empty() && digits[0] == '-';
  std::string magnitude = negative ? digits.substr(1) : digits;
  if (magnitude == "0") negative = false;  // -0.001 rounds to zero
  // Amounts below 1.00 get their leading zero, negative ones too.
  if (magnitude.size() <= 2) {
    std::string cents = magnitude.size() == 1 ? "0" + magnitude : magnitude;
    return (negative ? "-0." : "0.") + cents;
  }
  std::string area(kMoneyArea, ' ');
  std::size_t left = digits.size() - 2;
  int place = kMoneyArea - 1;
  int written = 0;
  for (std::size_t i = left; i-- > 0 && place >= 0;) {
    char c = digits[i];
    if (c == ' ') break;
    if (written > 0 && written % 3 == 0) {
      area[static_cast<std::size_t>(place--)] = '\'';
      if (place < 0) break;
    }
    area[static_cast<std::size_t>(place--)] = c;
    ++written;
  }
  std::string result =
      area.substr(area.find_first_not_of(' ') == std::string::npos ? area.size() : area.find_first_not_of(' '));
  if (!result.empty() && result[0] == '\'') result.erase(0, 1);
  if (result.size() > 1 && result[0] == '-' && result[1] == '\'') result.erase(1, 1);
  return result + "." + digits.substr(left);
}
