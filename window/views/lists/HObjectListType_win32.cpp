/*
 * Shows and compares an object through the binding, and edits it with a list choice over the rows.
 * The destructor deletes the binding alone; rows, mapping and settings stay with their owners.
 */
#include "window/views/lists/HObjectListType.h"

#include "foundation/datamodel/HMemberBinding.h"
#include "window/views/lists/HListChoice.h"

HObjectListType::HObjectListType(HMemberBinding* binding, HPtrArray<void>* rows, HTableMapping* mapping,
                                 HGridSettings* settings, int columns, int displayRows)
    : binding_(binding),
      rows_(rows),
      mapping_(mapping),
      settings_(settings),
      columns_(columns),
      displayRows_(displayRows) {}

HObjectListType::~HObjectListType() { delete binding_; }

HGridCell* HObjectListType::createCell(const void* block) const {
  return binding_ ? binding_->createCell(const_cast<void*>(block)) : nullptr;
}

HValueHolderBase* HObjectListType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  auto* choice = new HListChoice(parent, rows_, mapping_, settings_, x, y, width, height);
  // Without a grid the choice is of no use, so it is deleted and the caller must be ready for
  // null.
  if (!choice->grid()) {
    delete choice;
    return nullptr;
  }
  choice->goWithGrid();
  return choice->valueInterface();
}

void HObjectListType::copyValue(void* target, const void* source) const { copyWordValue(target, source); }

int HObjectListType::compareValues(const void* a, const void* b) const {
  // Without a binding there is nothing to compare by, so two values count as equal.
  if (!binding_) return 0;
  return binding_->compareMembers(const_cast<void*>(a), const_cast<void*>(b));
}
