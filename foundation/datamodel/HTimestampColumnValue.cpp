/*
 * Carries one date-time column value in a single HDateTime, which setValue copies into, bindInfo
 * exposes as the driver's buffer and writeSqlLiteral turns into text.
 */
#include "foundation/datamodel/HTimestampColumnValue.h"

#include <new>

#include "foundation/text/HString.h"
#include "foundation/text/HTextSink.h"

void HTimestampColumnValue::setValue(const void* block) {
  // A null block leaves the old value in place.
  if (block) dateTime_.assign(*static_cast<const HDateTime*>(block));
}

void* HTimestampColumnValue::getValueCopy() { return new (std::nothrow) HDateTime(dateTime_); }

void HTimestampColumnValue::freeValueCopy(void* block) { delete static_cast<HDateTime*>(block); }

int HTimestampColumnValue::writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) {
  if (!database) return 0;
  HString literal;
  database->dateTimeLiteral(literal, dateTime_);
  // Passed through "%s" so that a percent sign in the literal is not read as a format.
  sink.printf("%s", literal.text());
  return 1;
}

int HTimestampColumnValue::acceptsColumnType(int type, int) { return type == kColumnTimestamp || type == kColumnDate; }

void HTimestampColumnValue::bindInfo(void*& buffer, int& size, int& type, int& flags) {
  // The buffer points into this holder, so the holder must outlive the binding.
  buffer = &dateTime_;
  size = sizeof dateTime_;
  type = kColumnTimestamp;
  flags = 0;
}

void HTimestampColumnValue::clear() {
  dateTime_.date().assign(HDate::fromDayNumber(0));
  dateTime_.time().set(0, 0, 0, 0);
}
