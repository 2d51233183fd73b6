/*
 * Checks how rows of characters become the AND and XOR bit planes of a cursor, and what the planes
 * hold when the rows are refused. A row takes four bytes, so row r starts at byte 4 * r and the
 * last of the 32 rows at byte 124.
 */
#include "window/core/cursorPlanes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<int> bytes(const std::uint8_t* plane, int from, int count) {
  return std::vector<int>(plane + from, plane + from + count);
}
}  // namespace

TEST(CursorPlanes, CharactersSetTheirBitsLeftmostFirst) {
  const char* rows[] = {
      "#o~.",
      "",
      "        #",
      "...............................o",
  };
  std::uint8_t andPlane[kCursorPlaneBytes];
  std::uint8_t xorPlane[kCursorPlaneBytes];
  ASSERT_TRUE(buildCursorPlanes(rows, 4, andPlane, xorPlane));
  // Row 0: black and white clear AND bits 0 and 1; white and inverted set
  // XOR bits 1 and 2.
  EXPECT_EQ(bytes(andPlane, 0, 4), (std::vector<int>{0x3F, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytes(xorPlane, 0, 4), (std::vector<int>{0x60, 0, 0, 0}));
  EXPECT_EQ(bytes(andPlane, 4, 4), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF}));
  // Row 2 starts at byte 8. Its '#' stands in column 8, the top bit of the row's second byte, so
  // byte 9 loses 0x80 and becomes 0x7F.
  EXPECT_EQ(bytes(andPlane, 8, 4), (std::vector<int>{0xFF, 0x7F, 0xFF, 0xFF}));
  EXPECT_EQ(bytes(andPlane, 12, 4), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(bytes(xorPlane, 12, 4), (std::vector<int>{0, 0, 0, 0x01}));
  // Rows not given show the screen.
  EXPECT_EQ(bytes(andPlane, 124, 4), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytes(xorPlane, 124, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST(CursorPlanes, BadPicturesLeaveTransparentPlanes) {
  std::string tooLong(33, '#');
  std::vector<const char*> tooMany(33, "#");
  struct Case {
    const char* what;
    std::vector<const char*> rows;
  };
  // Valid '#' pixels come before the fault in the first and third case, so a builder that stopped
  // at the fault without resetting the planes would leave row 0 partly black.
  const Case cases[] = {
      {"row of 33", {"#", tooLong.c_str()}},
      {"33 rows", tooMany},
      {"unknown character", {"##x#"}},
  };
  for (const Case& c : cases) {
    // Left uninitialised in each pass, so the transparent bytes expected below have to be written
    // by the failing call itself.
    std::uint8_t andPlane[kCursorPlaneBytes];
    std::uint8_t xorPlane[kCursorPlaneBytes];
    EXPECT_FALSE(buildCursorPlanes(c.rows.data(), static_cast<int>(c.rows.size()), andPlane, xorPlane)) << c.what;
    EXPECT_EQ(bytes(andPlane, 0, 4), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF})) << c.what;
    EXPECT_EQ(bytes(xorPlane, 0, 4), (std::vector<int>{0, 0, 0, 0})) << c.what;
  }
}
