#pragma once

#include "foundation/datamodel/HValueHolder.h"

// The value interface of a control that holds no value (a push button), so
// that it can still stand in a form row.
class HNullValue : public HValueHolderBase {
 public:
  explicit HNullValue(HWindow* control) : control_(control) {}

  void setValue(const void*) override {}
  void* getValueCopy() override { return nullptr; }
  void freeValueCopy(void*) override {}
  HWindow* owner() override { return control_; }

 private:
  HWindow* control_;
};
