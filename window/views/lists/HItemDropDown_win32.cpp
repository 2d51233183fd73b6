/*
 * Shows one of a list of texts in a control and offers them all in a popup list. makeContent sets
 * popupList_, accept reads the choice from it and passes the text to showItem, and popupClosed
 * clears it, so accept has to run before the popup closes.
 */
#include "window/views/lists/HItemDropDown.h"

#include <cstring>
#include <memory>

#include "window/controls/HTextControl.h"
#include "window/core/HPopupWindow.h"
#include "window/views/lists/HPopupList.h"

HItemDropDown::HItemDropDown(HWindow* parent, const HPtrArray<char>* items, std::uint32_t flags,
                             const HDropBounds* bounds)
    : HBoundedDropDown(parent, flags, bounds), items_(items) {}

void HItemDropDown::setShownControl(HTextControl* control) {
  shown_ = control;
  setControl(control);
}

void HItemDropDown::showItem(const char* text) {
  if (!shown_) return;
  shown_->setText(text);
  if (bounds_.shownMinimum < 0) return;
  HSize size;
  shownSize(size);
  // The minimum is 0 or more here, as the clamp needs: with limits 100 and 200, a text 250 wide
  // gets 200.
  shown_->move(shown_->x(), shown_->y(), bounds_.clampShownWidth(size.cx), size.cy);
}

void HItemDropDown::accept() {
  if (!popupList_ || !items_) return;
  const int index = popupList_->selected();
  if (index >= 0 && index < items_->count()) showItem(items_->at(index));
}

HWindow* HItemDropDown::makeContent() {
  popupList_ = new HPopupList(popupWindow(), items_, 0, 0, client().cx, 0, 0);
  // Not a size but the least and the greatest column width.
  const HSize widths(width(), bounds_.popupMaximumWidth);
  popupList_->fitColumnWidth(0, &widths);
  // The list opens on the item the field shows, when it is one of them.
  std::unique_ptr<char[]> shown(shown_ ? shown_->getText() : nullptr);
  for (int i = 0; shown && items_ && i < items_->count(); ++i) {
    if (items_->at(i) && std::strcmp(items_->at(i), shown.get()) == 0) {
      popupList_->select(i);
      break;
    }
  }
  return popupList_;
}
