/*
 * Checks how a text style answers for properties it leaves open by asking its chain of parents,
 * here leaf, middle and root. The test is one running scenario: the three styles and the output
 * objects are shared and changed step by step, so each expectation rests on the assignments above
 * it. Alignment, font and colours are resolved in turn, and a reset closes the run.
 */
#include "window/views/scene/HTextStyle.h"

#include <gtest/gtest.h>

#include <string>

TEST(HTextStyle, ResolvesEachPropertyFromTheNearestStyle) {
  HTextStyle root;
  HTextStyle middle;
  HTextStyle leaf;
  middle.parent = &root;
  leaf.parent = &middle;

  root.alignment = 0x23;
  leaf.alignment = 0x01;
  struct Case {
    std::uint32_t value, expected;
  };
  // The two lowest hex digits resolve separately: 0 takes 1 from the leaf and 2 from the root,
  // giving 0x21, while 0x100 keeps its higher bit.
  const Case cases[] = {{0x00, 0x21}, {0x02, 0x22}, {0x10, 0x11}, {0x33, 0x33}, {0x100, 0x121}};
  for (const Case& c : cases) EXPECT_EQ(leaf.resolveAlignment(c.value), c.expected) << c.value;
  EXPECT_EQ(HTextStyle().resolveAlignment(0), 0u);

  root.fontSpec.setFaceName("Arial");
  root.fontSpec.setSize(12);
  middle.fontSpec.setSize(9);
  middle.bold = 1;
  middle.fontSpec.setBold(true);
  HFontSpec spec;
  leaf.resolveFont(spec);
  EXPECT_STREQ(spec.faceName(), "Arial");
  EXPECT_EQ(spec.size(), 9);
  EXPECT_TRUE(spec.bold());
  // A font spec's bold counts only where the style's bold flag says so.
  root.fontSpec.setBold(true);
  EXPECT_FALSE(root.resolveFont(spec).bold());
  root.fontSpec.setBold(false);
  // The nearest style that decides ends an inherited bold.
  leaf.bold = 1;
  EXPECT_FALSE(leaf.resolveFont(spec).bold());
  leaf.bold = 0;
  leaf.fontSpec.setFaceName("Tahoma");
  root.resolveFont(spec);
  EXPECT_STREQ(spec.faceName(), "Arial");
  EXPECT_FALSE(spec.bold());
  // The spec still holds Arial from the call before, so null and 0 show that old contents are
  // cleared.
  HTextStyle().resolveFont(spec);
  EXPECT_EQ(spec.faceName(), nullptr);
  EXPECT_EQ(spec.size(), 0);

  HColor colour;
  EXPECT_TRUE(leaf.resolveTextColor(colour).equals(colorNone));
  root.textColor = colorRed;
  middle.backColor = colorBlue;
  leaf.backColor = HColor();  // a colour not yet set is still a colour
  EXPECT_TRUE(leaf.resolveTextColor(colour).equals(colorRed));
  EXPECT_EQ(leaf.resolveBackColor(colour).flag, HColor::kNotSet);
  EXPECT_TRUE(middle.resolveBackColor(colour).equals(colorBlue));

  leaf.reset();
  EXPECT_EQ(leaf.alignment, 0u);
  EXPECT_EQ(leaf.fontSpec.faceName(), nullptr);
  EXPECT_TRUE(leaf.backColor.equals(colorNone));
  EXPECT_EQ(leaf.parent, &middle);
}
