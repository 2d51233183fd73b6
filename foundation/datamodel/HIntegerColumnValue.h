/*
 * Holds one 32-bit integer between a field's value block and a database column, 0 until set. The
 * id holder reuses the storage and binding and overrides only the literal and the null test.
 */
#pragma once

#include <cstdint>

#include "foundation/datamodel/HValueHolder.h"

class HIntegerColumnValue : public HValueHolder {
 public:
  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  int writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) override;
  int acceptsColumnType(int type, int size) override;
  void bindInfo(void*& buffer, int& size, int& type, int& flags) override;
  void clear() override;

  std::int32_t value() const { return value_; }

 protected:
  // Protected because the id holder tests it for 0 directly.
  std::int32_t value_ = 0;
};

// An object id: 0 is the null id, written and bound as SQL null.
class HIdColumnValue : public HIntegerColumnValue {
 public:
  int writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) override;
  int isNull() override;
};
