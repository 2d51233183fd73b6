/*
 * Moves a 32-bit integer between value blocks, SQL text and a driver's bound buffer. The id holder
 * differs only in treating 0 as null.
 */
#include "foundation/datamodel/HIntegerColumnValue.h"

#include <cstring>
#include <new>

#include "foundation/text/HTextSink.h"

void HIntegerColumnValue::setValue(const void* block) {
  // A null block keeps the old value; memcpy asks no alignment of the block.
  if (block) std::memcpy(&value_, block, sizeof value_);
}

void* HIntegerColumnValue::getValueCopy() { return new (std::nothrow) std::int32_t(value_); }

void HIntegerColumnValue::freeValueCopy(void* block) { delete static_cast<std::int32_t*>(block); }

int HIntegerColumnValue::writeSqlLiteral(HTextSink& sink, HDatabaseLiterals*) {
  sink.printf("%d", value_);
  return 1;
}

int HIntegerColumnValue::acceptsColumnType(int type, int) { return type == kColumnInteger || type == kColumnObjectId; }

void HIntegerColumnValue::bindInfo(void*& buffer, int& size, int& type, int& flags) {
  // The driver gets the address of the field itself, so the holder must outlive the binding.
  buffer = &value_;
  size = sizeof value_;
  type = kColumnInteger;
  flags = 0;
}

void HIntegerColumnValue::clear() { value_ = 0; }

int HIdColumnValue::writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) {
  if (value_ == 0) {
    sink.printf("%s", "null");
    return 1;
  }
  return HIntegerColumnValue::writeSqlLiteral(sink, database);
}

int HIdColumnValue::isNull() { return value_ == 0; }
