/*
 * Translates rows of text into the AND and XOR bit planes of a monochrome cursor. Both planes
 * start out transparent and each character changes only the bits that differ from that, so short
 * or null rows need no padding.
 */
#include "window/core/cursorPlanes.h"

#include <cstring>

namespace {
void clearPlanes(std::uint8_t* andPlane, std::uint8_t* xorPlane) {
  std::memset(andPlane, 0xFF, kCursorPlaneBytes);
  std::memset(xorPlane, 0x00, kCursorPlaneBytes);
}
}  // namespace

bool buildCursorPlanes(const char* const* rows, int rowCount, std::uint8_t* andPlane, std::uint8_t* xorPlane) {
  clearPlanes(andPlane, xorPlane);
  if (rowCount < 0 || rowCount > kCursorSide) return false;
  for (int row = 0; row < rowCount; ++row) {
    const char* text = rows[row] ? rows[row] : "";
    if (std::strlen(text) > static_cast<std::size_t>(kCursorSide)) {
      // Wipes the rows drawn so far, so that a failure does not leave half a cursor.
      clearPlanes(andPlane, xorPlane);
      return false;
    }
    for (int column = 0; text[column] != '\0'; ++column) {
      bool andBit;
      bool xorBit;
      switch (text[column]) {
        case '.':
        case ' ':
          andBit = true;
          xorBit = false;
          break;
        case '#':
          andBit = false;
          xorBit = false;
          break;
        case 'o':
          andBit = false;
          xorBit = true;
          break;
        case '~':
          andBit = true;
          xorBit = true;
          break;
        default: clearPlanes(andPlane, xorPlane); return false;
      }
      // Four bytes per row: row 2, column 10 gives byte 2 * 4 + 1 = 9 and mask 0x80 >> 2 = 0x20.
      int byte = row * (kCursorSide / 8) + column / 8;
      std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (column % 8));
      if (!andBit) andPlane[byte] = static_cast<std::uint8_t>(andPlane[byte] & ~mask);
      if (xorBit) xorPlane[byte] = static_cast<std::uint8_t>(xorPlane[byte] | mask);
    }
  }
  return true;
}
