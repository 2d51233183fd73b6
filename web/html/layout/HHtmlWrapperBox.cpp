/*
 * Passes the item operations on to the owned content and, after a layout, takes over the content's
 * size.
 */
#include "web/html/layout/HHtmlWrapperBox.h"

#include "window/views/scene/HPaintContext.h"

HHtmlWrapperBox::~HHtmlWrapperBox() { delete content_; }

void HHtmlWrapperBox::moveTo(int x, int y) { moveWithContent(content_, x, y); }

void HHtmlWrapperBox::draw(HCanvas& canvas, const HRect& clip) { content_->draw(canvas, clip); }

void HHtmlWrapperBox::layout(HPaintContext& context) {
  setPosition(context.area.x, context.area.y);
  // The content lays out with a copy, so fields it changes there do not alter the caller's
  // context.
  HPaintContext copy = context;
  content_->layout(copy);
  // The content's size is settled only by its layout, so this must come last.
  resize(content_->bounds.cx, content_->bounds.cy);
}

void HHtmlWrapperBox::setArea(const HBox& box) { content_->setArea(box); }

void HHtmlWrapperBox::setColor(const HColor* background, const HColor* foreground) {
  content_->setColor(background, foreground);
}

HLayoutItem* HHtmlWrapperBox::hitTest(const HPoint& point, int exact) { return content_->hitTest(point, exact); }
