/*
 * Keeps an index in step with the text in the label. setIndex sets both from code, accept sets
 * both from the open list, and createPopup hands the index back to the list.
 */
#include "window/views/lists/HEnumDropDown.h"

#include "window/controls/HLabel.h"
#include "window/controls/controlStyles.h"
#include "window/views/lists/HPopupList.h"

HEnumDropDown::HEnumDropDown(HWindow* parent, const HPtrArray<char>* items, int index, std::uint32_t flags,
                             const HDropBounds* bounds)
    : HItemDropDown(parent, items, flags, bounds), label_(new HLabel(this, kLabelFixedSize, nullptr, 0, 0, 0, 0)) {
  // The label must be registered before setIndex, since showItem does nothing without a shown
  // control.
  setShownControl(label_);
  setIndex(index);
}

void HEnumDropDown::setIndex(int index) {
  const int count = items() ? items()->count() : 0;
  if (index >= count) index = count - 1;
  if (index < 0) index = -1;
  selected_ = index;
  showItem(index >= 0 ? items()->at(index) : nullptr);
}

void HEnumDropDown::shownSize(HSize& size) const { label_->textSize(size); }

void HEnumDropDown::accept() {
  HPopupList* list = popupList();
  const int index = list ? list->selected() : -1;
  HItemDropDown::accept();
  // A list without a valid choice leaves the text, and so the index.
  if (items() && index >= 0 && index < items()->count()) selected_ = index;
}

HWindow* HEnumDropDown::createPopup() {
  HWindow* content = HItemDropDown::createPopup();
  // Matching by text stops at the first of equal texts; the index tells them apart.
  if (HPopupList* list = popupList()) list->select(selected_);
  return content;
}
