#include "window/core/HBrushCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<HColor> made;
std::vector<void*> deleted;

void* makeBrush(const HColor& colour) {
  made.push_back(colour);
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(made.size()));
}
void deleteBrush(void* brush) { deleted.push_back(brush); }
}  // namespace

TEST(HBrushCache, OneBrushPerColourMadeFromThatColour) {
  made.clear();
  deleted.clear();
  HBrushCache cache;
  void* red = cache.brushFor(colorRed, makeBrush);
  EXPECT_EQ(cache.brushFor(HColor(255, 0, 0), makeBrush), red);
  void* blue = cache.brushFor(colorBlue, makeBrush);
  EXPECT_NE(blue, red);
  // Two "no colour" values are one colour whatever their channels.
  HColor noneA = colorNone;
  HColor noneB = colorNone;
  noneB.red = 9;
  void* none = cache.brushFor(noneA, makeBrush);
  EXPECT_EQ(cache.brushFor(noneB, makeBrush), none);
  // Black and no colour share a Windows value but are not the same colour.
  EXPECT_NE(cache.brushFor(colorBlack, makeBrush), none);
  EXPECT_EQ(cache.count(), 4);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_TRUE(made[0].equals(colorRed));
  EXPECT_TRUE(made[1].equals(colorBlue));

  cache.deleteAll(deleteBrush);
  EXPECT_EQ(deleted.size(), 4u);
  EXPECT_EQ(cache.count(), 0);
  // After the clean-up a colour gets a fresh brush, never a deleted one.
  EXPECT_EQ(cache.brushFor(colorRed, makeBrush), reinterpret_cast<void*>(5));
}
