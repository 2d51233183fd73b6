#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/time/HDate.h"

// The value interface of date controls. The value block is an HDate.
class HDateValue : public HValueHolderBase {
 public:
  // A null block leaves the shown date as it is.
  void setValue(const void* block) override;
  // A new HDate; null while the control shows no real date.
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  virtual HDate getDate() = 0;
  virtual void setDate(const HDate& date) = 0;
};
