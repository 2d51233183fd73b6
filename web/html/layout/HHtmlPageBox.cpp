/*
 * Lays out and draws the page's column first and its links second, because the underlines are
 * computed from where the labels ended up.
 */
#include "web/html/layout/HHtmlPageBox.h"

#include "foundation/geometry/HBox.h"
#include "foundation/notify/HCallback.h"
#include "window/views/scene/HPaintContext.h"

namespace {
constexpr int kLinkStep = 10;
constexpr int kEverywhere = HPaintContext::kUnbounded;
}  // namespace

HHtmlPageBox::HHtmlPageBox(HCallback* changeCall)
    : changeCall_(changeCall), links_(HPtrArrayBase::kOwning, kLinkStep, kLinkStep) {}

HHtmlPageBox::~HHtmlPageBox() { delete changeCall_; }

void HHtmlPageBox::draw(HCanvas& canvas, const HRect& clip) {
  HHtmlCellBox::draw(canvas, clip);
  for (int i = 0; i < links_.count(); ++i) links_.at(i)->draw(canvas, clip);
}

void HHtmlPageBox::layout(HPaintContext& context) {
  HHtmlCellBox::layout(context);
  for (int i = 0; i < links_.count(); ++i) links_.at(i)->arrange();
  laidOut_ = 1;
}

void HHtmlPageBox::setArea(const HBox&) {
  setBackgroundArea(HBox(-kEverywhere, -kEverywhere, kEverywhere, kEverywhere));
}

void HHtmlPageBox::imageArrived() {
  const bool notify = laidOut_ && changeCall_;
  // Cleared before the call, so that a layout run inside it can set the flag again and a later
  // image is reported once more.
  laidOut_ = 0;
  if (notify) changeCall_->invoke();
}
