/*
 * Lays out the owned item on demand and keeps the result until the item changes. After fitWidth,
 * measure reports the bounds from that layout, so the height belongs to the fitted width.
 */
#include "window/views/grid/HRendererGridCell.h"

#include "window/views/scene/HLayoutItem.h"
#include "window/views/scene/HPaintContext.h"

HRendererGridCell::HRendererGridCell(HLayoutItem* item)
    : HGridCell(kGraphicCellKind, kCellFitsWidth | kCellHeightFollows), item_(item) {}

HRendererGridCell::~HRendererGridCell() { delete item_; }

void HRendererGridCell::setItem(HLayoutItem* item) {
  // Passing the current item again must not delete it.
  if (item == item_) return;
  delete item_;
  item_ = item;
  laidOut_ = false;
}

void HRendererGridCell::layOut(HTextMeasurer& measurer, int width) {
  if (!item_) return;
  HPaintContext context(&measurer);
  // A negative width leaves the context's area as constructed, which is how measure asks for an
  // unbounded layout.
  if (width >= 0) context.area.cx = width;
  item_->layout(context);
  laidOut_ = true;
}

void HRendererGridCell::measure(HTextMeasurer& measurer, HSize& size) {
  if (!item_) {
    size = HSize(0, 0);
    return;
  }
  if (!laidOut_) layOut(measurer, -1);
  size = HSize(item_->bounds.cx, item_->bounds.cy);
}

void HRendererGridCell::fitWidth(HTextMeasurer& measurer, const HSize& size) { layOut(measurer, size.cx); }
