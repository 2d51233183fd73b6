/*
 * Turns a format and a list of member addresses into fields that hold offsets, then uses such a
 * field to parse text into a record. Since a field knows only an offset, it fits any record of the
 * same layout. parseRecordField finds the end of the text and leaves the conversion to
 * parseRecordFieldN.
 */
#include "foundation/io/HRecordFormat.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "foundation/math/numbers.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr const char kArgumentLetters[] = "HXdfbcmstx";
}

HRecordFormat::HRecordFormat(char delimiter) : fields_(HPtrArrayBase::kOwning), delimiter_{delimiter, '\0'} {}

HRecordFormat::HRecordFormat(char delimiter, const char* format, const void* record, ...) : HRecordFormat(delimiter) {
  if (!format) return;
  va_list args;
  va_start(args, record);
  const char* base = static_cast<const char*>(record);
  for (int p = 0; format[p];) {
    if (format[p++] != '%') continue;
    HFormatItem item;
    // Only the library's own conversions take an argument; "%%" and foreign
    // letters are printed text.
    if (!HFormatItem::parse(format, p, item) || !std::strchr(kArgumentLetters, item.letter())) continue;
    // The address is taken even when no field results; otherwise later conversions would bind to
    // the wrong members.
    const char* member = static_cast<const char*>(va_arg(args, const void*));
    // A member 8 bytes into the record gives offset 8.
    HRecordField* field = item.createField(static_cast<int>(member - base));
    if (field) fields_.add(field);
  }
  va_end(args);
}

void parseRecordField(const HRecordField& field, const char* text, void* record, char delimiter) {
  if (!text) return;
  int length = 0;
  while (text[length] && text[length] != delimiter) ++length;
  parseRecordFieldN(field, text, record, length);
}

void parseRecordFieldN(const HRecordField& field, const char* text, void* record, int length) {
  if (!text || !record) return;
  if (length < 0) length = 0;
  // strnlen stops at an earlier NUL, and the copy gives the parsers a terminated text.
  std::string copy(text, strnlen(text, static_cast<std::size_t>(length)));
  char* member = static_cast<char*>(record) + field.memberOffset;
  switch (field.kind) {
    case HRecordField::kText: {
      char* value = strDup(copy.c_str());
      // The old pointer is overwritten, not freed, so whoever holds the record must release an
      // earlier text first.
      std::memcpy(member, &value, sizeof value);
      break;
    }
    case HRecordField::kInteger: {
      std::int32_t value = strToInt(copy.c_str(), 10);
      std::memcpy(member, &value, sizeof value);
      break;
    }
    case HRecordField::kMoney: {
      double value = parseMoney(copy.c_str());
      std::memcpy(member, &value, sizeof value);
      break;
    }
    case HRecordField::kDate: {
      HDate* value = parseDate(copy.c_str());
      std::memcpy(member, &value, sizeof value);
      break;
    }
    // Any other kind leaves the record unchanged.
    default: break;
  }
}
