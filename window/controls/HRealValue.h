#pragma once

#include "foundation/datamodel/HValueHolder.h"

// The value interface of controls that show a real number. The value block
// is one double.
class HRealValue : public HValueHolderBase {
 public:
  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  virtual double getReal() = 0;
  virtual void setReal(double value) = 0;
};
