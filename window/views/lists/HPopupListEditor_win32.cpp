/*
 * Translates between the list's row index and a value pointer, with rows shifted by one so that
 * row 0 can mean none.
 */
#include "window/views/lists/HPopupListEditor.h"

HPopupListEditor::HPopupListEditor(HWindow* parent, const HPtrArray<char>* items, const HPtrArray<void>* values, int x,
                                   int y, int width, int height, int border)
    : HPopupList(parent, items, x, y, width, height, border), values_(values) {}

void HPopupListEditor::Value::setValue(const void* block) {
  const void* value = block ? *static_cast<void* const*>(block) : nullptr;
  // A miss gives -1, which selects item 0; the value at index 2 selects item 3.
  const int index = value && list_->values_ ? list_->values_->indexOf(value) : -1;
  list_->select(index + 1);
}

void* HPopupListEditor::Value::getValueCopy() {
  const int index = list_->selected() - 1;
  void* value = index >= 0 && list_->values_ ? list_->values_->at(index) : nullptr;
  // The caller receives a heap word holding the pointer; freeValueCopy deletes that word, not the
  // object.
  return new void*(value);
}

void HPopupListEditor::Value::freeValueCopy(void* block) { delete static_cast<void**>(block); }
