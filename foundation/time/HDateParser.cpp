/*
 * Reads date and time parts out of a text, led by a pattern. The constructor walks the pattern
 * once: a '$' starts a token whose value is read from the text into its field, and any other
 * non-blank character moves the text past its next occurrence. The readers stop by taking one
 * character too many and giving it back, so both cursors stay in step. result afterwards turns the
 * collected fields into a date and a time, and can be called repeatedly.
 */
#include "foundation/time/HDateParser.h"

#include <string>

#include "foundation/math/numbers.h"
#include "foundation/text/HLanguage.h"
#include "foundation/text/charClasses.h"
#include "foundation/time/HDateTime.h"

namespace {
constexpr int kMonths = 12;
constexpr int kDecimalBase = 10;
// The genitive forms, in upper case as the Russian sort keys give them.
const char* const kMonthNames[kMonths] = {"ЯНВАРЯ", "ФЕВРАЛЯ", "МАРТА",    "АПРЕЛЯ",  "МАЯ",    "ИЮНЯ",
                                          "ИЮЛЯ",   "АВГУСТА", "СЕНТЯБРЯ", "ОКТЯБРЯ", "НОЯБРЯ", "ДЕКАБРЯ"};

// A date without day, month or year; distinct from the 1900 of invalid dates.
constexpr int kIncompleteDay = 1;
constexpr int kIncompleteMonth = 1;
constexpr int kIncompleteYear = 1901;

bool isNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

HDateParser::HDateParser(const char* text, const char* pattern)
    : text_(text != nullptr ? text : ""), pattern_(pattern != nullptr ? pattern : "") {
  for (char c = pattern_.nextChar(); c != '\0'; c = pattern_.nextChar()) {
    if (c == '$')
      readToken();
    else if (!isSpace(c))
      readPast(c);
  }
}

// Expects the '$' to have been read already. A repeated token overwrites its field, and an unknown
// name leaves the text where it was.
void HDateParser::readToken() {
  std::string name;
  char c = pattern_.nextChar();
  for (; isNameChar(c); c = pattern_.nextChar()) name += asciiUpper(c);
  // The character that ended the name goes back, so the '.' in "$DAY.$MON" is still met as a
  // separator by the constructor.
  pattern_.giveBack(c);
  if (name == "DAY")
    day_ = readNumber();
  else if (name == "MONTH")
    month_ = readMonthName();
  else if (name == "MON")
    month_ = readNumber();
  else if (name == "YEAR")
    year_ = readNumber();
  else if (name == "HOUR")
    hour_ = readNumber();
  else if (name == "MINUTE")
    minute_ = readNumber();
  else if (name == "SECOND")
    second_ = readNumber();
  else if (name == "FRACTION")
    fraction_ = readNumber();
}

std::int32_t HDateParser::readNumber() {
  skipSpace();
  std::string digits;
  char c = text_.nextChar();
  for (; isDigit(c); c = text_.nextChar()) digits += c;
  // Where no digit follows, only white space has been consumed, and the next token or separator
  // goes on from there.
  text_.giveBack(c);
  return strToInt(digits.c_str(), kDecimalBase);
}

std::int32_t HDateParser::readMonthName() {
  skipSpace();
  // When the language is not found, the name is compared as written, without folding its case.
  const HLanguage* russian = findLanguage("RUSSIAN");
  std::string name;
  char c = text_.nextChar();
  for (; c != '\0' && !isDigit(c) && !isSpace(c); c = text_.nextChar())
    name += russian != nullptr ? static_cast<char>(russian->sortKey(c)) : c;
  text_.giveBack(c);
  for (int i = 0; i < kMonths; ++i)
    if (name == kMonthNames[i]) return i + 1;
  // An unknown name counts as a missing month, though its characters have been consumed.
  return 0;
}

void HDateParser::skipSpace() {
  char c = text_.nextChar();
  while (isSpace(c)) c = text_.nextChar();
  text_.giveBack(c);
}

void HDateParser::readPast(char separator) {
  skipSpace();
  // If the separator does not occur, this runs to the end of the text and later tokens find
  // nothing to read.
  for (char c = text_.nextChar(); c != '\0' && c != separator;) c = text_.nextChar();
}

void HDateParser::result(HDateTime& dateTime) const {
  // Zero marks a part that was not read, so a 0 written in the text counts as missing too.
  if (day_ == 0 || month_ == 0 || year_ == 0)
    dateTime.date().setDate(kIncompleteDay, kIncompleteMonth, kIncompleteYear);
  else
    dateTime.date().setDate(day_, month_, year_);
  dateTime.time().set(hour_, minute_, second_, fraction_);
}
