#pragma once

#include <cstdint>

#include "foundation/datamodel/HValueHolder.h"
#include "window/core/HChildWindow.h"

// A native check box. Forms move its state as a 32-bit integer, 1 or 0.
class HCheckControl : public HChildWindow {
 public:
  HCheckControl(HWindow* parent, int x, int y, int width, int height);

  void setChecked(int checked);
  // 0 without a window.
  int isChecked() const;
  // The size of the system's check mark.
  void getSize(HSize& size) const override;

  HValueHolderBase* valueHolder() { return &value_; }

 private:
  class Value : public HValueHolderBase {
   public:
    explicit Value(HCheckControl* control) : control_(control) {}
    void setValue(const void* block) override {
      if (block) control_->setChecked(*static_cast<const std::int32_t*>(block) != 0);
    }
    void* getValueCopy() override { return new std::int32_t(control_->isChecked()); }
    void freeValueCopy(void* block) override { delete static_cast<std::int32_t*>(block); }
    HWindow* owner() override { return control_; }

   private:
    HCheckControl* control_;
  };
  Value value_{this};
};
