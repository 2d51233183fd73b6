/*
 * Supplies the colour and tolerance routes share: a pen of 10 tolerates 5 pixels, a pen of 4 still
 * 3.
 */
#include "window/views/diagram/HRouteItem.h"

#include <algorithm>

namespace {
constexpr int kMinimumTolerance = 3;
}  // namespace

void HRouteItem::setColor(const HColor*, const HColor* foreground) {
  if (foreground) color_ = *foreground;
}

int HRouteItem::hitTolerance() const { return std::max(penWidth_ / 2, kMinimumTolerance); }
