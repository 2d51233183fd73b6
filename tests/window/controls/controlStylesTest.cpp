/*
 * Pins the exact window style words that control flags turn into, as tables of flags and expected
 * values. Editors and labels return the style and write the extended style through a reference;
 * selection lists return a style alone.
 */
#include "window/controls/controlStyles.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ControlStyles, TextEditorStylesFollowTheFlags) {
  struct Case {
    std::uint32_t flags;
    std::uint32_t style;
    std::uint32_t extended;
  };
  // Each row shows what its flag changes against the first. Flag 0x8 clears 0x80, also in the
  // multi-line row: 0x503110C4 becomes 0x50311044.
  const Case cases[] = {
      {0x0, 0x50010080, 0x200},                                    // single line, sunken client edge
      {0x1, 0x503110C4, 0x200},                                    // multi-line
      {0x2 | 0x4, 0x500108A0, 0x200},                              // password, read-only
      {0x8, 0x50010000, 0x200},                                    // no horizontal scrolling
      {0x9, 0x50311044, 0x200},       {0x10, 0x50010081, 0x200},   // centred
      {0x20, 0x50010082, 0x200},                                   // right
      {0x30, 0x50010080, 0x200},                                   // both alignment bits: left
      {0x40, 0x50810080, 0x0},                                     // plain border
      {0x80, 0x50010080, 0x0},                                     // no border
      {0xC0, 0x50010080, 0x0},        {0x100, 0x50010080, 0x200},  // wanting all keys changes no style
  };
  for (const Case& c : cases) {
    // A preset that no row expects, so a function that fails to write the extended style is
    // caught.
    std::uint32_t extended = 0xDEAD;
    EXPECT_EQ(textEditorStyle(c.flags, extended), c.style) << std::hex << c.flags;
    EXPECT_EQ(extended, c.extended) << std::hex << c.flags;
  }
}

TEST(ControlStyles, LabelAndSelectionListStyles) {
  struct Case {
    std::uint32_t flags;
    std::uint32_t style;
    std::uint32_t extended;
  };
  // Labels start without an edge, unlike editors: here 0x80 adds the sunken edge that editors have
  // by default. 0x40 and 0x80 together give neither border nor edge in both.
  const Case labels[] = {{0, 0x50000100, 0},        {1, 0x50000100, 0},    {2, 0x50000101, 0},
                         {3, 0x50000102, 0},        {0x10, 0x50000100, 0}, {0x40, 0x50800100, 0},
                         {0x80, 0x50000100, 0x200}, {0xC0, 0x50000100, 0}};
  for (const Case& c : labels) {
    std::uint32_t extended = 0xDEAD;
    EXPECT_EQ(labelStyle(c.flags, extended), c.style) << std::hex << c.flags;
    EXPECT_EQ(extended, c.extended) << std::hex << c.flags;
  }
  // The two flag bits act independently: 0x1 adds 0x100 and 0x2 clears 0x2, so 3 turns 0x443 into
  // 0x542.
  EXPECT_EQ(selectionListStyle(0), 0x50A10443u);
  EXPECT_EQ(selectionListStyle(1), 0x50A10543u);
  EXPECT_EQ(selectionListStyle(2), 0x50A10442u);
  EXPECT_EQ(selectionListStyle(3), 0x50A10542u);
}
