#include "window/views/scene/HFlowBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/window/views/scene/sceneTestItems.h"
#include "window/views/scene/HFlowLayoutState.h"
#include "window/views/scene/HPaintContext.h"

namespace {
constexpr std::uint32_t kLeftFloat = HLayoutItem::kFloat | HLayoutItem::kAlignLeft;
constexpr std::uint32_t kRightFloat = HLayoutItem::kFloat | HLayoutItem::kAlignRight;

struct Child {
  int width, height;
  std::uint32_t flags;
};

// Lays a flow box of the children out and gives "x,y" of each child.
std::vector<std::string> flow(const std::vector<Child>& children, int width, HRect* boxBounds = nullptr, int x = 0,
                              int y = 0) {
  HFlowBox box;
  for (const Child& c : children) box.add(new FixedItem(c.width, c.height, c.flags));
  HPaintContext context;
  context.area = HRect(x, y, width, HPaintContext::kUnbounded);
  box.layout(context);
  std::vector<std::string> places;
  for (int i = 0; i < box.children().count(); ++i) {
    const HRect& b = box.children().at(i)->bounds;
    places.push_back(std::to_string(b.x) + "," + std::to_string(b.y));
  }
  if (boxBounds) *boxBounds = box.bounds;
  return places;
}

std::string sizeOf(const HRect& r) { return std::to_string(r.cx) + "x" + std::to_string(r.cy); }
}  // namespace

TEST(HFlowBox, SpecialWidths) {
  const std::vector<Child> children = {{10, 5, 0}, {20, 8, kLeftFloat}, {5, 3, 0}};
  struct Case {
    int width;
    std::vector<std::string> places;
    const char* size;
  };
  const Case cases[] = {
      {0, {"3,4", "3,9", "3,17"}, "20x16"},                          // stacked
      {HPaintContext::kUnbounded, {"3,4", "13,4", "33,4"}, "35x8"},  // one row
      {-1, {"0,0", "0,0", "0,0"}, "0x0"},                            // children stay where laid out
  };
  for (const Case& c : cases) {
    HRect bounds;
    EXPECT_EQ(flow(children, c.width, &bounds, 3, 4), c.places) << c.width;
    EXPECT_EQ(sizeOf(bounds), c.size) << c.width;
    EXPECT_EQ(bounds.x, 3);
  }
}

TEST(HFlowBox, LinesBreakAtTheWidth) {
  struct Case {
    const char* name;
    std::vector<Child> children;
    int width;
    std::vector<std::string> places;
    const char* size;
  };
  const Case cases[] = {
      {"wrap", {{40, 10, 0}, {40, 10, 0}, {40, 10, 0}}, 100, {"0,0", "40,0", "0,10"}, "80x20"},
      {"exact fit", {{50, 10, 0}, {50, 10, 0}, {1, 10, 0}}, 100, {"0,0", "50,0", "0,10"}, "100x20"},
      // Wider than the whole line: at the start, overflowing, alone.
      {"too wide", {{10, 4, 0}, {150, 10, 0}, {10, 4, 0}}, 100, {"0,0", "0,4", "0,14"}, "150x18"},
      // Bottom alignment is the default; top and middle as flagged; the
      // middle item is 5 shorter than the line and sits 2 below its top.
      {"vertical",
       {{10, 12, 0},
        {10, 7, HLayoutItem::kAlignMiddle},
        {10, 4, HLayoutItem::kAlignTop},
        {10, 4, 0},
        {10, 4, HLayoutItem::kAlignBottom}},
       100,
       {"0,0", "10,2", "20,0", "30,8", "40,8"},
       "50x12"},
      // Negative sizes take no room.
      {"negative", {{-20, -5, 0}, {10, 10, 0}, {-1, 3, 0}, {95, 2, 0}}, 100, {"0,10", "0,0", "10,7", "0,10"}, "95x12"},
  };
  for (const Case& c : cases) {
    HRect bounds;
    EXPECT_EQ(flow(c.children, c.width, &bounds), c.places) << c.name;
    EXPECT_EQ(sizeOf(bounds), c.size) << c.name;
  }

  // A box away from (0, 0) counts its position into its size.
  HRect bounds;
  EXPECT_EQ(flow({{40, 10, 0}}, 100, &bounds, 10, 5), std::vector<std::string>{"10,5"});
  EXPECT_EQ(sizeOf(bounds), "50x15");
}

TEST(HFlowBox, TextRunsAroundFloats) {
  struct Case {
    const char* name;
    std::vector<Child> children;
    int width;
    std::vector<std::string> places;
  };
  const Case cases[] = {
      // The float takes (0, 50) for 30 rows; three lines run beside it,
      // the next one gets the full width back.
      {"left float",
       {{50, 30, kLeftFloat},
        {60, 10, 0},
        {60, 10, 0},
        {60, 10, 0},
        {60, 10, 0},
        {60, 10, 0},
        {60, 10, 0},
        {60, 10, 0}},
       200,
       {"0,0", "50,0", "110,0", "50,10", "110,10", "50,20", "110,20", "0,30"}},
      {"right float",
       {{50, 30, kRightFloat}, {60, 10, 0}, {60, 10, 0}, {60, 10, 0}},
       200,
       {"150,0", "0,0", "60,0", "0,10"}},
      // A float that comes in mid-line waits for the line's end; the text
      // after it fills the line first.
      {"float after text",
       {{60, 10, 0}, {50, 30, kLeftFloat}, {60, 10, 0}, {60, 10, 0}, {60, 10, 0}},
       200,
       {"0,0", "0,10", "60,0", "120,0", "50,10"}},
      // Floats on both sides leave the middle.
      {"both sides",
       {{50, 20, kLeftFloat}, {40, 20, kRightFloat}, {60, 10, 0}, {60, 10, 0}, {60, 10, 0}},
       200,
       {"0,0", "160,0", "50,0", "50,10", "0,20"}},
      // Too wide beside the first float: it waits below it, and so does the
      // line after it.
      {"waits below", {{50, 30, kLeftFloat}, {180, 10, kLeftFloat}, {10, 10, 0}}, 200, {"0,0", "0,30", "180,30"}},
      // Wider than the flow itself: at the left edge of the open band, or
      // sticking out to the left from its right edge.
      {"wide left", {{250, 10, kLeftFloat}, {10, 10, 0}}, 200, {"0,0", "0,10"}},
      {"wide right", {{250, 10, kRightFloat}, {10, 10, 0}}, 200, {"-50,0", "0,10"}},
      // An inline float stays in the line.
      {"inline float", {{30, 20, HLayoutItem::kFloat}, {60, 10, 0}, {60, 10, 0}}, 200, {"0,0", "30,10", "90,10"}},
  };
  for (const Case& c : cases) EXPECT_EQ(flow(c.children, c.width), c.places) << c.name;
}

TEST(HFlowBox, FloatsBeyondTheBandsAndNegativeSizes) {
  struct Case {
    const char* name;
    std::vector<Child> children;
    std::vector<std::string> places;
  };
  const Case cases[] = {
      // As tall as the unbounded band: it must leave one below it.
      {"unbounded float",
       {{50, HPaintContext::kUnbounded, kLeftFloat}, {180, 10, kRightFloat}, {10, 10, 0}},
       {"0,0", "20,999999999", "0,999999999"}},
      {"taller than any band",
       {{50, INT_MAX, kLeftFloat}, {180, 10, kLeftFloat}, {10, 10, 0}},
       {"0,0", "0,999999999", "180,999999999"}},
      {"negative float", {{-50, -30, kLeftFloat}, {200, 10, 0}}, {"0,0", "0,0"}},
      {"negative height", {{50, -30, kLeftFloat}, {200, 10, 0}}, {"0,0", "0,0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(flow(c.children, 200), c.places) << c.name;
}

TEST(HFlowLayoutState, TheLastBandStaysUnbounded) {
  // Carve floats of every depth and end many lines: the last band keeps
  // the full width and an unbounded height.
  HFlowLayoutState state(0, 0, 200);
  std::vector<std::unique_ptr<FixedItem>> items;
  const int heights[] = {30, HPaintContext::kUnbounded, INT_MAX, 10, 0, -5};
  for (int h : heights) {
    items.push_back(std::make_unique<FixedItem>(40, h, kLeftFloat));
    items.back()->resize(40, h);
    state.place(items.back().get());
    state.endLine();
  }
  const HFlowBand* last = state.band(state.bandCount() - 1);
  EXPECT_EQ(last->remainingHeight, HPaintContext::kUnbounded);
  ASSERT_EQ(last->intervals.count(), 1);
  EXPECT_EQ(last->intervals.at(0)->first, 0);
  EXPECT_EQ(last->intervals.at(0)->second, 200);

  HFlowBand band(7);
  band.intervals.addPair(1, 2).addPair(5, 9);
  std::unique_ptr<HFlowBand> copy(band.clone());
  EXPECT_EQ(copy->remainingHeight, 7);
  ASSERT_EQ(copy->intervals.count(), 2);
  EXPECT_EQ(copy->intervals.at(1)->second, 9);
}

// Random flows of words, floats and odd sizes: every layout ends, no word
// starts outside the box or runs past its right edge unless it is wider
// than the box, and the bands stay sorted, apart and inside the box with an
// unbounded, unobstructed last band.
TEST(HFlowLayoutState, RandomFlowsKeepTheBandsSound) {
  std::mt19937 random(20261219);
  const std::uint32_t kinds[] = {0, 0, 0, kLeftFloat, kRightFloat, HLayoutItem::kFloat, HLayoutItem::kAlignMiddle};
  const int sizes[] = {-7, 0, 1, 5, 13, 40, 90, 250, HPaintContext::kUnbounded, INT_MAX};
  for (int run = 0; run < 300; ++run) {
    const int width = 1 + static_cast<int>(random() % 200);
    const int left = static_cast<int>(random() % 50) - 25;
    HFlowLayoutState state(left, 10, width);
    std::vector<std::unique_ptr<FixedItem>> items;
    const int count = static_cast<int>(random() % 20);
    for (int i = 0; i < count; ++i) {
      const int w = random() % 4 ? static_cast<int>(random() % 80) : sizes[random() % std::size(sizes)];
      const int h = random() % 4 ? static_cast<int>(random() % 30) : sizes[random() % std::size(sizes)];
      items.push_back(std::make_unique<FixedItem>(w, h, kinds[random() % std::size(kinds)]));
      items.back()->resize(w, h);
      state.place(items.back().get());
      if (random() % 5 == 0) state.endLine();
    }
    state.endLine();

    const std::string label = "run " + std::to_string(run);
    for (const auto& item : items) {
      if (item->flags & HLayoutItem::kFloat) continue;
      const HRect& b = item->bounds;
      const int w = std::max(b.cx, 0);
      EXPECT_GE(b.x, left) << label;
      EXPECT_GE(b.y, 10) << label;
      if (w <= width) {
        EXPECT_LE(std::int64_t{b.x} + w, std::int64_t{left} + width) << label;
      }
    }
    for (int i = 0; i < state.bandCount(); ++i) {
      const HPairArray& intervals = state.band(i)->intervals;
      ASSERT_GE(intervals.count(), 1) << label;
      for (int k = 0; k < intervals.count(); ++k) {
        EXPECT_LE(left, intervals.at(k)->first) << label;
        EXPECT_LE(intervals.at(k)->first, intervals.at(k)->second) << label;
        EXPECT_LE(intervals.at(k)->second, left + width) << label;
        if (k > 0) {
          EXPECT_LE(intervals.at(k - 1)->second, intervals.at(k)->first) << label;
        }
      }
      EXPECT_GT(state.band(i)->remainingHeight, 0) << label;
    }
    const HFlowBand* last = state.band(state.bandCount() - 1);
    EXPECT_EQ(last->remainingHeight, HPaintContext::kUnbounded) << label;
    ASSERT_EQ(last->intervals.count(), 1) << label;
    EXPECT_EQ(last->intervals.at(0)->first, left) << label;
    EXPECT_EQ(last->intervals.at(0)->second, left + width) << label;
  }
}
