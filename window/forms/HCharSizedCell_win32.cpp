/*
 * Sizes a control from character counts, then lets the base class measure it. The base gets a null
 * window, because window() asks the source for its owner on each call instead of storing it.
 */
#include "window/forms/HCharSizedCell.h"

#include "foundation/datamodel/HValueHolder.h"
#include "window/core/HWindow.h"
#include "window/core/screenMetrics.h"
#include "window/forms/layoutAlignment.h"

HCharSizedCell::HCharSizedCell(HValueHolderBase* source, int columns, int rows)
    : HWindowCell(nullptr, kAlignMiddle), source_(source), columns_(columns), rows_(rows) {}

HWindow* HCharSizedCell::window() const {
  HValueHolderBase* value = source();
  return value ? value->owner() : nullptr;
}

void HCharSizedCell::preferredSize(HSize& size) {
  HWindow* control = window();
  if (control && (columns_ > 0 || rows_ > 0)) {
    const HSize& base = dialogBaseUnits().base;
    // With base units of 8 x 16, 20 columns and 0 rows give a client width of 160 and leave the
    // height as it was.
    int width = columns_ > 0 ? base.cx * columns_ : control->client().cx;
    int height = rows_ > 0 ? base.cy * rows_ : control->client().cy;
    control->setClientSize(width, height);
  }
  HWindowCell::preferredSize(size);
}
