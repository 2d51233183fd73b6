/*
 * Turns the rectangles of a link's labels into underline segments. They are rebuilt from nothing
 * by each arrange, so it has to run after the labels have been placed.
 */
#include "web/html/layout/HHtmlLinkItem.h"

#include <algorithm>

namespace {
constexpr int kLabelStep = 10;
constexpr int kSegmentStep = 20;
}  // namespace

HHtmlLinkItem::HHtmlLinkItem(const HColor& underlineColor)
    : labels_(0, kLabelStep, kLabelStep), underlineColor_(underlineColor), segments_(kSegmentStep, kSegmentStep) {}

void HHtmlLinkItem::arrange() {
  segments_.clear();
  for (int i = 0; i < labels_.count(); ++i) {
    const HRect& label = labels_.at(i)->bounds;
    const int left = label.x;
    const int right = label.x + label.cx;
    const int bottom = label.y + label.cy;
    if (segments_.count() > 0) {
      HTriple* last = segments_.at(segments_.count() - 1);
      // Only the last segment is compared: neighbouring labels from 10 to 30 and 35 to 60 with one
      // bottom give a single segment from 10 to 60.
      if (last->third == bottom) {
        last->first = std::min(last->first, left);
        last->second = std::max(last->second, right);
        continue;
      }
    }
    segments_.addTriple(left, right, bottom);
  }
}

HLayoutItem* HHtmlLinkItem::hitTest(const HPoint&, int) { return nullptr; }
