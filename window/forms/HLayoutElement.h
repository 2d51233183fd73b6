#pragma once

#include "foundation/geometry/HRect.h"

// The bounds of every layout item, layout cell and scene item. Nothing
// clamps them: a width or height may be zero or negative.
class HLayoutElement {
 public:
  HLayoutElement() = default;
  virtual ~HLayoutElement() = default;
  HLayoutElement(const HLayoutElement&) = delete;
  HLayoutElement& operator=(const HLayoutElement&) = delete;

  virtual void moveTo(int x, int y) {
    bounds.x = x;
    bounds.y = y;
  }
  virtual void resize(int width, int height) {
    bounds.cx = width;
    bounds.cy = height;
  }

  HRect bounds;
};
