/*
 * Wraps a column of content and keeps up to two background items, which it owns, in step with it.
 * Moves, layout and area changes reach both items, though only one of them is painted.
 */
#include "web/html/layout/HHtmlCellBox.h"

#include "window/views/scene/HColumnBox.h"
#include "window/views/scene/HPaintContext.h"

HHtmlCellBox::HHtmlCellBox() : HHtmlWrapperBox(new HColumnBox(kAlignLeft)) {}

HHtmlCellBox::~HHtmlCellBox() {
  delete backgroundItem_;
  delete colorItem_;
}

HBoxGroup* HHtmlCellBox::column() const { return static_cast<HBoxGroup*>(content()); }

void HHtmlCellBox::setBackgroundItem(HLayoutItem* item) {
  // Setting the item already held must not delete it.
  if (item == backgroundItem_) return;
  delete backgroundItem_;
  backgroundItem_ = item;
}

void HHtmlCellBox::setColorItem(HLayoutItem* item) {
  if (item == colorItem_) return;
  delete colorItem_;
  colorItem_ = item;
}

void HHtmlCellBox::moveTo(int x, int y) {
  // The offset is taken before the base class moves the box, as bounds would then already hold the
  // new position.
  const int dx = x - bounds.x;
  const int dy = y - bounds.y;
  HHtmlWrapperBox::moveTo(x, y);
  if (dx == 0 && dy == 0) return;
  for (HLayoutItem* item : {backgroundItem_, colorItem_})
    if (item) item->moveTo(item->bounds.x + dx, item->bounds.y + dy);
}

void HHtmlCellBox::draw(HCanvas& canvas, const HRect& clip) {
  if (backgroundItem_)
    backgroundItem_->draw(canvas, clip);
  else if (colorItem_)
    colorItem_->draw(canvas, clip);
  HHtmlWrapperBox::draw(canvas, clip);
}

void HHtmlCellBox::layout(HPaintContext& context) {
  HHtmlWrapperBox::layout(context);
  for (HLayoutItem* item : {backgroundItem_, colorItem_}) {
    if (!item) continue;
    // Each background item works on its own copy, so its layout cannot alter the caller's context.
    HPaintContext copy = context;
    item->layout(copy);
  }
}

void HHtmlCellBox::setArea(const HBox& box) {
  HHtmlWrapperBox::setArea(box);
  setBackgroundArea(box);
}

void HHtmlCellBox::setBackgroundArea(const HBox& box) {
  for (HLayoutItem* item : {backgroundItem_, colorItem_})
    if (item) item->setArea(box);
}
