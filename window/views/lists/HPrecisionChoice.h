/*
 * Lets a form read and write a drop-down's selected index as an integer. The value holder stores
 * no number itself but asks the choice each time, so the two cannot get out of step.
 */
#pragma once

#include "window/controls/HIntegerValue.h"
#include "window/views/lists/HEnumDropDown.h"

// An index drop-down: forms read and set the selected index as an integer.
class HPrecisionChoice : public HEnumDropDown {
 public:
  HPrecisionChoice(HWindow* parent, const HPtrArray<char>* items, int index, std::uint32_t flags,
                   const HDropBounds* bounds)
      : HEnumDropDown(parent, items, index, flags, bounds) {}

  HIntegerValue* valueHolder() { return &value_; }

 private:
  class Value : public HIntegerValue {
   public:
    explicit Value(HPrecisionChoice* choice) : choice_(choice) {}
    std::int32_t getInt() override { return choice_->selected(); }
    void setInt(std::int32_t value) override { choice_->setIndex(value); }
    HWindow* owner() override { return choice_; }

   private:
    HPrecisionChoice* choice_;
  };
  // Part of the choice, so a pointer from valueHolder() is good only while the choice lives.
  Value value_{this};
};
