#pragma once

#include <cstdint>

// The bit planes of the framework's 32 x 32 monochrome cursors, drawn as
// text: one string of 32 characters per row, top row first.
//   '.' or ' ' screen shows through (AND 1, XOR 0)
//   '#'        black              (AND 0, XOR 0)
//   'o'        white              (AND 0, XOR 1)
//   '~'        screen inverted    (AND 1, XOR 1)
// Rows beyond rowCount and characters beyond a row's end show the screen.
constexpr int kCursorSide = 32;
constexpr int kCursorPlaneBytes = kCursorSide * kCursorSide / 8;

// Fills both 128-byte planes (32 rows of 4 bytes, most significant bit
// leftmost). False, with both planes left showing the screen, when a row is
// longer than 32 characters, there are more than 32 rows or a character is
// none of the above.
bool buildCursorPlanes(const char* const* rows, int rowCount, std::uint8_t* andPlane, std::uint8_t* xorPlane);
