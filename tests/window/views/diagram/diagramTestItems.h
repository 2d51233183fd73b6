#pragma once

#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HSize.h"
#include "window/views/diagram/HBoxNodeItem.h"
#include "window/views/scene/HPaintContext.h"

// A box node laid out at (x, y); a null fill is white. The caller deletes it.
inline HBoxNodeItem* boxNodeAt(int x, int y, int width, int height, const HColor* fill = nullptr) {
  HBoxNodeItem* box = new HBoxNodeItem(HSize(width, height), 1, fill, nullptr);
  HPaintContext context;
  context.area = HRect(x, y, 1000, 1000);
  box->layout(context);
  return box;
}
