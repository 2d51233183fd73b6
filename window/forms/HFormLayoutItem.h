#pragma once

#include "foundation/geometry/HSize.h"
#include "window/forms/HLayoutElement.h"

// A node of the tree that places a form's windows: it knows its preferred
// size and lays itself out. Laying out the root sizes every cell from its
// window, arranges the children and moves every window.
class HFormLayoutItem : public HLayoutElement {
 public:
  // The current size, unless the item measures something.
  virtual void preferredSize(HSize& size);
  // All three are the preferred size.
  virtual void sizeLimits(HSize& minimum, HSize& maximum, HSize& preferred);
  // Resizes the item to its preferred size.
  virtual void layout();
};
