#pragma once

#include "window/controls/HNumberEditor.h"
#include "window/controls/HRealValue.h"

// A number editor that forms fill and read as a double. It shows its value
// without decimals and reads whatever decimals the user typed.
class HRealEditor : public HNumberEditor {
 public:
  HRealEditor(HWindow* parent, double value, int x, int y, int width, int height, std::uint32_t flags);

  HRealValue* valueHolder() { return &value_; }

 private:
  class Value : public HRealValue {
   public:
    explicit Value(HRealEditor* editor) : editor_(editor) {}
    double getReal() override { return editor_->number(); }
    void setReal(double value) override { editor_->setNumber(value, editor_->decimals()); }
    HWindow* owner() override { return editor_; }

   private:
    HRealEditor* editor_;
  };
  Value value_{this};
};
