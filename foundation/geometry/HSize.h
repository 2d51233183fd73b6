#pragma once

// A width and a height in device units.
class HSize {
 public:
  HSize() = default;
  HSize(int cx, int cy) : cx(cx), cy(cy) {}

  int cx = 0;
  int cy = 0;
};
