#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HValueHolder.h"
#include "window/views/lists/HPopupList.h"

// A popup list as the editor of a choice among values: item 0 stands for no
// value, item k + 1 for value k. Its value block is one value pointer.
class HPopupListEditor : public HPopupList {
 public:
  // Neither the items (one more than the values) nor the values are owned.
  HPopupListEditor(HWindow* parent, const HPtrArray<char>* items, const HPtrArray<void>* values, int x, int y,
                   int width, int height, int border);

  HValueHolderBase* valueInterface() override { return &value_; }

 private:
  class Value : public HValueHolderBase {
   public:
    explicit Value(HPopupListEditor* list) : list_(list) {}
    // A value not among the values, or none, selects item 0.
    void setValue(const void* block) override;
    // Null while item 0 is selected.
    void* getValueCopy() override;
    void freeValueCopy(void* block) override;
    HWindow* owner() override { return list_; }

   private:
    HPopupListEditor* list_;
  };

  const HPtrArray<void>* values_;
  Value value_{this};
};
