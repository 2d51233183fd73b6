/*
 * Fixes the observable behaviour of colours: their byte layout, Windows value, comparison,
 * conversion to and from hue, saturation and value, and shading. Most tests walk a table of inputs
 * and expected results, with the textOf overloads turning a colour into readable failure output.
 * The flag byte runs through these cases as a second piece of state beside the channels: it
 * decides whether two colours can match at all, and shading has to preserve it.
 */
#include "foundation/geometry/HColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/text/HString.h"

namespace {
// The text is copied into a std::string, so the result outlives the local HString.
std::string textOf(const HColor& color) {
  HString text;
  color.toText(text);
  return text.text();
}

std::string textOf(const HHsv& hsv) {
  HString text;
  hsv.toText(text);
  return text.text();
}
}  // namespace

TEST(HColor, LayoutAndWindowsValue) {
  HColor orange = colorOrange;
  // Reading the object as raw bytes fixes the order blue, green, red, flag; reordering the fields
  // would break this even if the named accessors still worked.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&orange);
  EXPECT_EQ(sizeof(HColor), 4u);
  EXPECT_EQ(bytes[0], 0);  // blue
  EXPECT_EQ(bytes[1], 127);
  EXPECT_EQ(bytes[2], 255);  // red
  EXPECT_EQ(bytes[3], HColor::kColor);

  // The Windows value has red in the lowest byte, the reverse of the memory order above: pure blue
  // is 255 * 65536 = 16711680.
  EXPECT_EQ(colorRed.colorRef(), 255u);
  EXPECT_EQ(colorBlue.colorRef(), 16711680u);
  EXPECT_EQ(colorNone.colorRef(), 0u);
  EXPECT_EQ(HColor().colorRef(), 0u);
  EXPECT_EQ(HColor().flag, HColor::kNotSet);
  EXPECT_TRUE(HColor::fromColorRef(0x00336699).equals(HColor(0x99, 0x66, 0x33)));
  EXPECT_EQ(textOf(colorOrange), "255 127 0");
}

TEST(HColor, EqualityAndNearness) {
  HColor flaggedRed = colorRed;
  flaggedRed.flag = HColor::kNoColor;
  struct Case {
    HColor a, b;
    int tolerance;
    bool equal, near;
  };
  // Nearness compares the sum of the channel differences with the tolerance, limit included. For
  // 10 20 30 and 12 17 31 that is 2 + 3 + 1 = 6, so 6 passes and 5 fails. Differing flags fail
  // even with a tolerance of 1000.
  const Case cases[] = {
      {colorTeal, HColor(0, 127, 127), 0, true, true},
      {colorNone, HColor(), 1000, false, false},  // flags 1 and 2
      {colorNone, flaggedRed, 0, true, true},     // both absent: channels do not count
      {colorBlack, colorNone, 1000, false, false},
      {HColor(10, 20, 30), HColor(12, 17, 31), 6, false, true},
      {HColor(10, 20, 30), HColor(12, 17, 31), 5, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.equals(c.b), c.equal) << textOf(c.a) << " / " << textOf(c.b);
    EXPECT_EQ(c.a.isNear(c.b, c.tolerance), c.near) << textOf(c.a) << " / " << textOf(c.b);
  }
}

TEST(HColor, ToHsv) {
  struct Case {
    HColor color;
    double hue, saturation, value;
  };
  const Case cases[] = {
      {colorRed, 0, 1, 1},
      {colorGrey, 0, 0, 127 / 255.0},
      {colorBlack, 0, 0, 0},
      {colorGreen, 120, 1, 1},
      {colorBlue, 240, 1, 1},
      {HColor(255, 0, 128), 360 - 128 * 60 / 255.0, 1, 1},  // negative sector turned positive
      {colorTeal, 180, 1, 127 / 255.0},
      {colorNone, 0, 0, 0},
  };
  for (const Case& c : cases) {
    HHsv hsv;
    c.color.toHsv(hsv);
    EXPECT_NEAR(hsv.hue, c.hue, 1e-9) << textOf(c.color);
    EXPECT_NEAR(hsv.saturation, c.saturation, 1e-9) << textOf(c.color);
    EXPECT_NEAR(hsv.value, c.value, 1e-9) << textOf(c.color);
  }
  HHsv orange;
  // The exact hue is 127 * 60 / 255 = 29.88; the text shows it rounded to 30.
  EXPECT_EQ(textOf(colorOrange.toHsv(orange)), "30 1.00 1.00");
}

TEST(HColor, FromHsvEverySectorAndAnyHue) {
  struct Case {
    double hue, saturation, value;
    HColor expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Hues wrap by whole turns: 1000 - 720 = 280, where red is 40 / 60 * 255 = 170. Adding 360 to
  // -1e-20 rounds to exactly 360 in a double, so that sum still has to count as 0. NaN acts as 0,
  // and a value outside 0 to 1 is clamped. Channels truncate, so 127.5 becomes 127.
  const Case cases[] = {
      {0, 1, 1, colorRed},
      {60, 1, 1, HColor(255, 255, 0)},
      {120, 1, 1, colorGreen},
      {180, 1, 1, HColor(0, 255, 255)},
      {240, 1, 1, colorBlue},
      {300, 1, 1, HColor(255, 0, 255)},
      {30, 1, 1, HColor(255, 127, 0)},
      {360, 1, 1, colorRed},
      {720, 1, 1, colorRed},
      {1000, 1, 1, HColor(170, 0, 255)},  // 280 degrees
      {-120, 1, 1, colorBlue},
      {-1e-20, 1, 1, colorRed},
      {nan, 1, 1, colorRed},
      {90, 0, 0.5, HColor(127, 127, 127)},
      {90, 0, 2, colorWhite},
      {90, 0, -1, colorBlack},
      {0, 1, nan, colorBlack},
  };
  for (const Case& c : cases) {
    HColor color = HColor::fromHsv(c.hue, c.saturation, c.value);
    EXPECT_TRUE(color.equals(c.expected)) << c.hue << " " << c.saturation << " " << c.value << ": " << textOf(color);
  }
  // Hue, saturation and value survive the round trip to within a channel step.
  for (int red = 0; red < 256; red += 51)
    for (int green = 0; green < 256; green += 51)
      for (int blue = 0; blue < 256; blue += 51) {
        HColor original(red, green, blue);
        HHsv hsv;
        original.toHsv(hsv);
        HColor back = HColor::fromHsv(hsv.hue, hsv.saturation, hsv.value);
        // A tolerance of 3 on the summed differences leaves room for each of the three channels to
        // lose one step to truncation.
        EXPECT_TRUE(back.isNear(original, 3)) << textOf(original) << " -> " << textOf(back);
      }
}

TEST(HColor, DarkerLighterInvertedGrey) {
  HColor notSet;
  struct Case {
    HColor result, expected;
  };
  // Darkening divides each channel: 200, 100, 9 by 3 gives 66, 33, 3. Lightening divides the
  // distance to 255, so black with 2 becomes 255 - 127 = 128. The factors 1, 0 and negative
  // numbers tried here change nothing. Grey is the plain average, 309 / 3 = 103.
  const Case cases[] = {
      {colorWhite.darker(2), HColor(127, 127, 127)},
      {colorBlack.lighter(2), HColor(128, 128, 128)},
      {HColor(200, 100, 9).darker(3), HColor(66, 33, 3)},
      {HColor(200, 100, 9).darker(1), HColor(200, 100, 9)},
      {HColor(200, 100, 9).darker(0), HColor(200, 100, 9)},
      {HColor(200, 100, 9).darker(-2), HColor(200, 100, 9)},
      {HColor(200, 100, 9).lighter(0), HColor(200, 100, 9)},
      {HColor(200, 100, 9).lighter(-3), HColor(200, 100, 9)},
      {HColor(200, 100, 9).inverted(), HColor(55, 155, 246)},
      {HColor(200, 100, 9).grey(), HColor(103, 103, 103)},
      {colorNone.inverted(), colorWhite},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.result.equals(c.expected)) << textOf(c.result);
  // Shading must not turn an unset or absent colour into a real one, so the flag is checked apart
  // from the channels.
  EXPECT_EQ(notSet.darker(2).flag, HColor::kNotSet);
  EXPECT_EQ(colorNone.darker(0).flag, HColor::kNoColor);
}
