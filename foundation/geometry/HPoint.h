#pragma once

class HRect;

// A point in device units, y growing downwards.
class HPoint {
 public:
  HPoint() = default;
  HPoint(int x, int y) : x(x), y(y) {}

  void copy(const HPoint& other) { *this = other; }
  void setFromRectOrigin(const HRect& rect);
  void offset(int dx, int dy);

  int x = 0;
  int y = 0;
};
