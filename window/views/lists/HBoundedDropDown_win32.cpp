/*
 * Hosts the control shown while the drop-down is closed and fits the popup to its content when it
 * opens. The bounds are completed in the constructor, before createPopup reads them.
 */
#include "window/views/lists/HBoundedDropDown.h"

#include <algorithm>

#include "window/core/HPopupWindow.h"
#include "window/core/screenMetrics.h"

namespace {
constexpr int kControlColumns = 10;
// The popup window is 2 narrower and 2 higher than the content's room.
constexpr int kPopupWidthAllowance = -2;
constexpr int kPopupHeightAllowance = 2;
}  // namespace

HBoundedDropDown::HBoundedDropDown(HWindow* parent, std::uint32_t flags, const HDropBounds* bounds)
    : HDropDownBase(parent, flags) {
  if (bounds) bounds_ = *bounds;
  bounds_.complete(standardCellSize());
}

void HBoundedDropDown::setControl(HWindow* control) {
  control_ = control;
  // Null just clears the stored control; nothing is sized or added.
  if (!control) return;
  const HSize& base = dialogBaseUnits().base;
  control->setClientSize(kControlColumns * base.cx, base.cy);
  addWindow(control, 0);
  relayout();
}

HWindow* HBoundedDropDown::createPopup() {
  HWindow* content = makeContent();
  HPopupWindow* popup = popupWindow();
  if (!content || !popup) return content;
  HSize preferred;
  content->getSize(preferred);
  // The lower limit is applied last and wins over the maximum: a client width of 200 with a
  // maximum of 150 gives 200, and the window then gets 198.
  const int width = std::max<int>(client().cx, std::min<int>(preferred.cx, bounds_.popupMaximumWidth));
  const int height = std::max<int>(standardCellSize().cy, std::min<int>(preferred.cy, bounds_.popupMaximumHeight));
  popup->move(popup->x(), popup->y(), width + kPopupWidthAllowance, height + kPopupHeightAllowance);
  return content;
}
