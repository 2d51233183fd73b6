#pragma once

#include <cstdint>

#include "foundation/datamodel/HValueHolder.h"

// The value interface of controls that show an integer. The value block is
// one 32-bit integer.
class HIntegerValue : public HValueHolderBase {
 public:
  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  virtual std::int32_t getInt() = 0;
  virtual void setInt(std::int32_t value) = 0;
};
