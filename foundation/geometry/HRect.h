#pragma once

class HBox;
class HPoint;

// A rectangle as size and origin (in that order in memory), half-open: it
// covers x <= px < x + cx and y <= py < y + cy.
class HRect {
 public:
  HRect() = default;
  HRect(int x, int y, int cx, int cy) : cx(cx), cy(cy), x(x), y(y) {}
  // cx = right - left, cy = bottom - top, origin (left, top).
  explicit HRect(const HBox& box);

  bool contains(const HPoint& point) const;
  // The open interiors overlap.
  bool intersects(const HRect& other) const;
  bool equals(const HRect& other) const;
  HRect united(const HRect& other) const;
  HRect intersected(const HRect& other) const;

  int cx = 0;
  int cy = 0;
  int x = 0;
  int y = 0;
};
