#pragma once

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HRect.h"
#include "window/views/scene/HLayoutItem.h"

// An item that connectors join: it says where a line towards another item
// leaves it.
class HNodeItem : public HLeafItem {
 public:
  // The point on this item's outline facing the other bounds; sets out and
  // returns it.
  virtual HPoint& anchorToward(HPoint& out, const HRect& other) const = 0;
};
