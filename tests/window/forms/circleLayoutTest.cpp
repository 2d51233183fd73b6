/*
 * Checks the whole-pixel positions that circle, full circle and line layouts give their items. A
 * helper adds 10 x 10 items to a layout, runs the arrangement passed to it and returns the
 * top-left corners. Items are centred on their points, so each expected corner is the point minus
 * 5 in both directions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "window/forms/HCircleLayout.h"
#include "window/forms/HFullCircleLayout.h"

namespace {
constexpr double kPi = 3.141592653589793;

struct Point {
  int x, y;
};

// n items of 10 x 10 in the layout; their top-left corners after arranging.
std::vector<Point> arranged(HPointSetLayout& layout, int n, const std::function<void()>& arrange) {
  // The items belong to this function and die when it returns, while the layout lives on;
  // afterwards callers read only the layout's own bounds.
  std::vector<std::unique_ptr<HLayoutElement>> items;
  for (int i = 0; i < n; ++i) {
    items.push_back(std::make_unique<HLayoutElement>());
    items.back()->resize(10, 10);
    layout.addItem(items.back().get());
  }
  // Runs after all items are added, since the spacing depends on their number.
  arrange();
  std::vector<Point> corners;
  for (auto& item : items) corners.push_back({item->bounds.x, item->bounds.y});
  return corners;
}

void expectCorners(const std::vector<Point>& actual, const std::vector<Point>& expected, const char* what) {
  // The sizes must match before the loop indexes both vectors; the assertion leaves this function
  // when they differ.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].x, expected[i].x) << what << " item " << i;
    EXPECT_EQ(actual[i].y, expected[i].y) << what << " item " << i;
  }
}
}  // namespace

TEST(CircleLayout, ItemsOnArcsAndCircles) {
  struct Case {
    const char* what;
    // A full turn is divided by n, giving steps of pi / 2 for four items, as its ends coincide. An
    // open arc is divided by n - 1, so three items over pi also step by pi / 2 and occupy both
    // ends.
    double start, end;
    int n;
    std::vector<Point> corners;
  };
  // Centre (200, 200), radius 100; y grows downwards, angles upwards.
  const Case cases[] = {
      {"full turn", 0, 2 * kPi, 4, {{295, 195}, {195, 95}, {95, 195}, {195, 295}}},
      {"empty arc is a full turn", kPi / 2, kPi / 2, 2, {{195, 95}, {195, 295}}},
      {"negative full turn", 0, -2 * kPi, 2, {{295, 195}, {95, 195}}},
      {"half turn from end to end", 0, kPi, 3, {{295, 195}, {195, 95}, {95, 195}}},
      {"one item on an arc sits at its start", kPi, 1.5 * kPi, 1, {{95, 195}}},
  };
  for (const Case& c : cases) {
    HCircleLayout circle(c.start, c.end, 1);
    std::vector<Point> corners = arranged(circle, c.n, [&] { circle.arrange(200, 200, 100); });
    expectCorners(corners, c.corners, c.what);
    // The bounds are the square around the circle: 200 - 100 = 100 on the left, 2 * 100 wide.
    EXPECT_EQ(circle.bounds.x, 100) << c.what;
    EXPECT_EQ(circle.bounds.cx, 200) << c.what;
  }
}

TEST(CircleLayout, FullCircleSpecialPlacesAndMovingTheSet) {
  struct Case {
    int n;
    std::vector<Point> corners;
  };
  // For three items, the second has x = 200 - 49 - 5 = 146 and y = 200 - 86 - 5 = 109. The third
  // cosine product truncates to -50, hence 145.
  const Case cases[] = {
      {1, {{195, 95}}},
      {2, {{95, 195}, {295, 195}}},
      // Products truncate toward zero: 100 cos(2pi/3) is just above -50.
      {3, {{295, 195}, {146, 109}, {145, 281}}},
  };
  for (const Case& c : cases) {
    HFullCircleLayout circle;
    std::vector<Point> corners = arranged(circle, c.n, [&] { circle.arrange(200, 200, 100); });
    expectCorners(corners, c.corners, "full circle");
  }

  HFullCircleLayout moved;
  std::vector<Point> corners = arranged(moved, 2, [&] {
    moved.arrange(200, 200, 100);
    // The set moves by (10, -10) and carries its items: (95, 195) becomes (105, 185).
    moved.moveTo(110, 90);  // from (100, 100)
  });
  expectCorners(corners, {{105, 185}, {305, 185}}, "moved");
}

TEST(CircleLayout, ItemsOnALine) {
  struct Case {
    int n;
    std::vector<Point> corners;
  };
  // The product is taken before the division: for item 2 of four, y is 2 * 50 / 3 = 33, less 5 is
  // 28, where two truncated steps of 16 would give 27.
  const Case cases[] = {
      {1, {{-5, -5}}},
      {3, {{-5, -5}, {45, 20}, {95, 45}}},
      // Integer steps: 100 / 3 and 50 / 3 truncate.
      {4, {{-5, -5}, {28, 11}, {61, 28}, {95, 45}}},
  };
  for (const Case& c : cases) {
    HCircleLayout line(0, 0, 1);
    std::vector<Point> corners = arranged(line, c.n, [&] { line.arrangeOnLine(0, 0, 100, 50); });
    expectCorners(corners, c.corners, "line");
  }
}
