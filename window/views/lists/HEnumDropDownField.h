#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "window/views/lists/HEnumDropDown.h"

// An enumeration field: item 0 stands for no value, item k + 1 for value k.
// Its value block is one pointer, to a value or null.
class HEnumDropDownField : public HEnumDropDown {
 public:
  // Items and values are not owned.
  HEnumDropDownField(HWindow* parent, const HPtrArray<char>* items, const HPtrArray<void>* values, std::uint32_t flags,
                     const HDropBounds* bounds)
      : HEnumDropDown(parent, items, 0, flags, bounds), values_(values) {}

  // Null for item 0.
  void* selectedValue() const;
  // A value not among the values selects item 0.
  void selectValue(const void* value);
  HValueHolderBase* valueHolder() { return &value_; }

 private:
  class Value : public HValueHolderBase {
   public:
    explicit Value(HEnumDropDownField* field) : field_(field) {}
    void setValue(const void* block) override;
    void* getValueCopy() override;
    void freeValueCopy(void* block) override;
    HWindow* owner() override { return field_; }

   private:
    HEnumDropDownField* field_;
  };

  const HPtrArray<void>* values_;
  Value value_{this};
};
