/*
 * Keeps one date as a column value that can be set, copied out, written as an SQL literal or bound
 * by address.
 */
#include "foundation/datamodel/HDateColumnValue.h"

#include <new>

#include "foundation/text/HString.h"
#include "foundation/text/HTextSink.h"

void HDateColumnValue::setValue(const void* block) {
  // A null block leaves the previous date in place.
  if (block) date_.assign(*static_cast<const HDate*>(block));
}

void* HDateColumnValue::getValueCopy() { return new (std::nothrow) HDate(date_); }

void HDateColumnValue::freeValueCopy(void* block) { delete static_cast<HDate*>(block); }

int HDateColumnValue::writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) {
  if (!database) return 0;
  HString literal;
  database->dateLiteral(literal, date_);
  // Passed as an argument, so a percent sign in the literal is not read as a format.
  sink.printf("%s", literal.text());
  return 1;
}

int HDateColumnValue::acceptsColumnType(int type, int) { return type == kColumnDate; }

void HDateColumnValue::bindInfo(void*& buffer, int& size, int& type, int& flags) {
  // Points at the member itself, so this object must outlive the use of the buffer.
  buffer = &date_;
  size = sizeof date_;
  type = kColumnDate;
  flags = 0;
}

void HDateColumnValue::clear() { date_.assign(HDate::fromDayNumber(0)); }
