#include "window/core/dialogTemplate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<std::uint8_t> templateOf(std::uint32_t baseUnits, const HRect& bounds) {
  std::vector<std::uint8_t> bytes(kDialogTemplateSize, 0);
  fillDialogTemplate(bytes.data(), dialogBaseUnitsFrom(baseUnits), bounds);
  return bytes;
}

int wordAt(const std::vector<std::uint8_t>& bytes, int offset) { return bytes[offset] | bytes[offset + 1] << 8; }
}  // namespace

TEST(DialogTemplate, HeaderBytesAndNothingAfterThem) {
  std::vector<std::uint8_t> bytes = templateOf((16u << 16) | 8u, HRect(10, 10, 200, 100));
  const std::uint8_t expected[18] = {0x84, 0x00, 0xC8, 0x80,  // style
                                     0,    0,    0,    0,     // extended style
                                     0,    0,                 // no items
                                     5,    0,    5,    0,    100, 0, 50, 0};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
  // No menu, the default class, an empty title: the words after the header
  // stay zero, and so does the rest of the buffer.
  for (int i = 18; i < kDialogTemplateSize; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(DialogTemplate, BoundsInDialogUnits) {
  struct Case {
    std::uint32_t units;
    HRect bounds;
    int x, y, width, height;  // as the template's 16-bit words
  };
  const Case cases[] = {
      {(16u << 16) | 8u, HRect(10, 10, 200, 100), 5, 5, 100, 50},
      // Truncation toward zero: 7 * 4 / 6 = 4, 13 * 8 / 13 = 8.
      {(13u << 16) | 6u, HRect(7, 13, 301, 99), 4, 8, 200, 60},
      // A dialog left of or above the screen origin: signed division, the
      // 16-bit two's complement in the template.
      {(16u << 16) | 8u, HRect(-9, -3, 0, 0), 0x10000 - 4, 0x10000 - 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = templateOf(c.units, c.bounds);
    EXPECT_EQ(wordAt(bytes, 10), c.x) << c.bounds.x;
    EXPECT_EQ(wordAt(bytes, 12), c.y) << c.bounds.y;
    EXPECT_EQ(wordAt(bytes, 14), c.width) << c.bounds.cx;
    EXPECT_EQ(wordAt(bytes, 16), c.height) << c.bounds.cy;
  }
}
