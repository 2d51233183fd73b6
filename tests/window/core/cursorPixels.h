#pragma once

#include <cstdint>

#include "window/core/cursorPlanes.h"

// Whether the cursor planes make the pixel at (x, y) black.
inline bool isBlackPixel(const std::uint8_t* andPlane, const std::uint8_t* xorPlane, int x, int y) {
  int byte = y * (kCursorSide / 8) + x / 8;
  std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
  return !(andPlane[byte] & mask) && !(xorPlane[byte] & mask);
}
