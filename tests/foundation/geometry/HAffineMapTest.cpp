/*
 * Pins down the coefficient convention of the affine map, x' = a*x + b*y + e and y' = c*x + d*y +
 * f, by building maps from point pairs and comparing the six numbers through expectMap. Input that
 * cannot determine a map has to give the identity 1, 0, 0, 1, 0, 0. Integer results, from applying
 * a map or resolving a length, are expected to saturate at the int limits instead of wrapping.
 */
#include "foundation/geometry/HAffineMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/HLength.h"

namespace {
void expectMap(const HAffineMap& m, double a, double b, double c, double d, double e, double f) {
  EXPECT_NEAR(m.a, a, 1e-9);
  EXPECT_NEAR(m.b, b, 1e-9);
  EXPECT_NEAR(m.c, c, 1e-9);
  EXPECT_NEAR(m.d, d, 1e-9);
  EXPECT_NEAR(m.e, e, 1e-9);
  EXPECT_NEAR(m.f, f, 1e-9);
}
}  // namespace

TEST(HAffineMap, FromThreePoints) {
  const HPoint source[3] = {HPoint(0, 0), HPoint(1, 0), HPoint(0, 1)};
  const HPoint target[3] = {HPoint(1, 1), HPoint(3, 1), HPoint(1, 4)};
  // (0, 0) goes to (1, 1), which gives e and f. (1, 0) goes to (3, 1), so a = 3 - 1 = 2 and c = 0;
  // (0, 1) goes to (1, 4), so b = 0 and d = 4 - 1 = 3.
  HAffineMap map = HAffineMap::fromThreePoints(source, target);
  expectMap(map, 2, 0, 0, 3, 1, 1);

  // A general triangle goes exactly onto its target.
  const HPoint from[3] = {HPoint(2, 3), HPoint(10, -4), HPoint(-5, 7)};
  const HPoint to[3] = {HPoint(100, 50), HPoint(-20, 80), HPoint(33, -9)};
  HAffineMap general = HAffineMap::fromThreePoints(from, to);
  for (int i = 0; i < 3; ++i) {
    double x = general.a * from[i].x + general.b * from[i].y + general.e;
    double y = general.c * from[i].x + general.d * from[i].y + general.f;
    EXPECT_NEAR(x, to[i].x, 1e-9);
    EXPECT_NEAR(y, to[i].y, 1e-9);
  }

  // Points on one line span no area, so they determine no unique map and the identity comes back.
  const HPoint collinear[3] = {HPoint(0, 0), HPoint(1, 1), HPoint(2, 2)};
  expectMap(HAffineMap::fromThreePoints(collinear, target), 1, 0, 0, 1, 0, 0);
}

TEST(HAffineMap, FitSimilarity) {
  // Rotated by 90 degrees, scaled by 2, moved by (5, -3).
  const HVector source[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  HVector target[4];
  for (int i = 0; i < 4; ++i) target[i] = {-2 * source[i].y + 5, 2 * source[i].x - 3};
  expectMap(HAffineMap::fitSimilarity(source, 4, target, 4), 0, -2, 2, 0, 5, -3);

  // Unequal counts, a null array and zero points each fall back to the identity.
  expectMap(HAffineMap::fitSimilarity(source, 4, target, 3), 1, 0, 0, 1, 0, 0);
  expectMap(HAffineMap::fitSimilarity(nullptr, 4, target, 4), 1, 0, 0, 1, 0, 0);
  expectMap(HAffineMap::fitSimilarity(source, 0, target, 0), 1, 0, 0, 1, 0, 0);

  // One point fixes no rotation or scale: the map only moves it.
  const HVector one[] = {{3, 4}}, oneTarget[] = {{10, 20}};
  expectMap(HAffineMap::fitSimilarity(one, 1, oneTarget, 1), 1, 0, 0, 1, 7, 16);

  // A point at the source mean is left out instead of dividing by zero.
  const HVector withMiddle[] = {{-1, 0}, {0, 0}, {1, 0}}, scaled[] = {{-3, 0}, {0, 0}, {3, 0}};
  HAffineMap fitted = HAffineMap::fitSimilarity(withMiddle, 3, scaled, 3);
  expectMap(fitted, 3, 0, 0, 3, 0, 0);
}

TEST(HAffineMap, ApplyTruncatesAndSaturates) {
  HAffineMap map(1.5, 0, 0, -0.5, 0.25, 0);
  int x, y;
  map.apply(3, 5, x, y);
  EXPECT_EQ(x, 4);   // 4.75
  EXPECT_EQ(y, -2);  // -2.5
  // The products are 5e12 and -5e12, far outside int, so each coordinate stops at its own limit.
  HAffineMap huge(1e12, 0, 0, -1e12, 0, 0);
  huge.apply(5, 5, x, y);
  EXPECT_EQ(x, 2147483647);
  EXPECT_EQ(y, -2147483647 - 1);
}

TEST(HLength, ParseAndResolve) {
  struct Case {
    const char* text;
    int kind, value, resolved;
  };
  const Case cases[] = {
      {"50%", HLength::kPercent, 50, 150}, {"20", HLength::kAbsolute, 20, 20}, {"", HLength::kUnset, 0, 300},
      {nullptr, HLength::kUnset, 0, 300},  {"33%", HLength::kPercent, 33, 99}, {"-10%", HLength::kPercent, -10, -30},
      {"abc", HLength::kAbsolute, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from an absolute 99 shows that parse overwrites both kind and value, even for null
    // or empty text.
    HLength length(HLength::kAbsolute, 99);
    length.parse(c.text);
    EXPECT_EQ(length.kind, c.kind) << (c.text ? c.text : "null");
    EXPECT_EQ(length.value, c.value) << (c.text ? c.text : "null");
    EXPECT_EQ(length.resolve(300), c.resolved) << (c.text ? c.text : "null");
  }
  // 1000000 percent of 1000000 is 1e10, which no int can hold.
  EXPECT_EQ(HLength(HLength::kPercent, 1000000).resolve(1000000), 2147483647);
}
