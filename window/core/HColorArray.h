#pragma once

#include "foundation/containers/HValueArray.h"
#include "foundation/geometry/HColor.h"

// Growable array of colours: the pixels of an image and the colour table of
// the GIF reader. Its default element is the not-yet-set colour (0, 0, 0,
// flag 2), which is also what new storage holds.
class HColorArray : public HValueArrayOf<HColor> {
 public:
  HColorArray(int capacity, int growBy) : HValueArrayOf(capacity, growBy) {}

  HColorArray& add(const HColor* value) {
    HValueArrayOf::add(value);
    return *this;
  }

  using HValueArrayOf::fill;
  using HValueArrayOf::setSize;
};
