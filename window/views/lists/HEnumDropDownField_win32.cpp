/*
 * Translates between list positions and value pointers, one apart because item 0 means no value:
 * the value at position 2 is item 3.
 */
#include "window/views/lists/HEnumDropDownField.h"

void* HEnumDropDownField::selectedValue() const {
  const int index = selected();
  return index >= 1 && values_ ? values_->at(index - 1) : nullptr;
}

void HEnumDropDownField::selectValue(const void* value) {
  const int index = value && values_ ? values_->indexOf(value) : -1;
  setIndex(index >= 0 ? index + 1 : 0);
}

void HEnumDropDownField::Value::setValue(const void* block) {
  field_->selectValue(block ? *static_cast<void* const*>(block) : nullptr);
}

void* HEnumDropDownField::Value::getValueCopy() { return new void*(field_->selectedValue()); }

// Frees the block holding the pointer, not the value it points to.
void HEnumDropDownField::Value::freeValueCopy(void* block) { delete static_cast<void**>(block); }
