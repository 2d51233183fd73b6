#pragma once

class HRect;

// A displacement, kept in the registry as the values "dx" and "dy".
class HOffset {
 public:
  HOffset() = default;
  HOffset(int dx, int dy) : dx(dx), dy(dy) {}

  void setFromRectOrigin(const HRect& rect);

  int dx = 0;
  int dy = 0;
};
