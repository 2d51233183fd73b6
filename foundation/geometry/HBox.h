#pragma once

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HSize.h"

class HRect;

// A rectangle by its edges, half-open: left <= x < right, top <= y < bottom.
class HBox {
 public:
  HBox() = default;
  HBox(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom) {}
  // right = x + cx, bottom = y + cy.
  explicit HBox(const HRect& rect);

  void copy(const HBox& other) { *this = other; }
  // Counts both edges: the box (0, 0, 9, 9) is 10 by 10, unlike the HRect
  // made from it.
  HSize size() const;
  HPoint centre() const;
  void offset(int dx, int dy);
  // Smallest left and top, largest right and bottom.
  HBox united(const HBox& other) const;
  bool contains(const HPoint& point) const;
  // Largest left and top, smallest right and bottom; an empty intersection
  // has zero size (right raised to left, bottom to top).
  HBox intersected(const HBox& other) const;

  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
