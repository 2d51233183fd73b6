#include "window/views/tree/HTreeOutline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/views/tree/treeTestNodes.h"

namespace {
// root: a (a1, a2), b (b1), c; levels 20 pixels apart, boxes of 9.
class OutlineFixture : public ::testing::Test {
 protected:
  OutlineFixture() : root("root"), outline(20, 9) {
    a = root.add("a");
    a->add("a1");
    a->add("a2");
    b = root.add("b");
    b->add("b1");
    c = root.add("c");
    outline.reset(&root, &measurer);
  }
  // The names of the shown rows, in order.
  std::vector<std::string> shown() const {
    std::vector<std::string> names;
    for (int r = 0; r < outline.count(); ++r) {
      if (outline.row(r).visible) names.push_back(outline.row(r).label->text());
    }
    return names;
  }

  TestNode root;
  TestNode* a;
  TestNode* b;
  TestNode* c;
  FixedMeasurer measurer;
  HTreeOutline outline;
};
}  // namespace

TEST(HTreeOutline, BoxSizeIsOddBetweenNineAndTheCellHeight) {
  struct Case {
    int width, height, expected;
  };
  const Case cases[] = {{5, 20, 9}, {5, 12, 9}, {5, 10, 7}, {10, 30, 13}, {8, 30, 9}, {20, 15, 13}};
  for (const Case& c : cases) {
    const int box = HTreeOutline::boxSizeFor(c.width, c.height);
    EXPECT_EQ(box, c.expected) << c.width << "x" << c.height;
    EXPECT_EQ(box % 2, 1) << c.width << "x" << c.height;
  }
}

TEST_F(OutlineFixture, ChildrenAreFetchedOnFirstExpansionOnlyAndInOrder) {
  ASSERT_EQ(outline.count(), 1);
  EXPECT_EQ(outline.row(0).childCount, -3);
  EXPECT_EQ(root.childRequests, 0);
  ASSERT_TRUE(outline.expand(0, &measurer));
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "a", "b", "c"}));
  EXPECT_EQ(root.childRequests, 3);
  EXPECT_EQ(outline.row(1).depth, 1);
  EXPECT_EQ(outline.row(1).childCount, -2);
  EXPECT_EQ(outline.row(3).childCount, 0);
  int current = 0;
  outline.collapse(0, current);
  EXPECT_EQ(shown(), (std::vector<std::string>{"root"}));
  outline.expand(0, &measurer);
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "a", "b", "c"}));
  EXPECT_EQ(root.childRequests, 3);
  EXPECT_EQ(outline.count(), 4);
  // A node without children has nothing to expand.
  EXPECT_FALSE(outline.expand(3, &measurer));
  EXPECT_FALSE(outline.expand(7, &measurer));
}

TEST_F(OutlineFixture, ReExpandingShowsExpandedChildrenAndKeepsCollapsedOnesClosed) {
  int current = 0;
  outline.expand(0, &measurer);
  outline.expand(2, &measurer);  // b
  outline.expand(1, &measurer);  // a
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "a", "a1", "a2", "b", "b1", "c"}));
  outline.collapse(4, current);  // b
  outline.collapse(0, current);
  outline.expand(0, &measurer);
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "a", "a1", "a2", "b", "c"}));
  // Collapsing the parent of the current row makes the parent current.
  current = 2;
  outline.collapse(1, current);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "a", "b", "c"}));
}

TEST_F(OutlineFixture, RowsAreLaidOutByDepthAndHitTested) {
  outline.expand(0, &measurer);
  // Row x = (depth + 1) x indent + 4, y one row height after the other;
  // width = label + icon + 4 ("root" is 24 pixels, no icon).
  const HTreeRow& rootRow = outline.row(0);
  EXPECT_EQ(rootRow.bounds.x, 24);
  EXPECT_EQ(rootRow.bounds.y, 0);
  EXPECT_EQ(rootRow.bounds.cx, 28);
  EXPECT_EQ(rootRow.bounds.cy, 12);
  EXPECT_EQ(rootRow.label->bounds.x, 28);
  EXPECT_EQ(outline.row(2).bounds.x, 44);
  EXPECT_EQ(outline.row(2).bounds.y, 24);

  struct Case {
    int x, y, row, expander;
  };
  const Case cases[] = {
      {24, 0, 0, -1},    // a row's left and top edges are inside
      {51, 11, 0, -1},   // its right and bottom edges are not
      {52, 5, -1, -1},   //
      {14, 5, -1, 0},    // the root's box column is 14 +- 4
      {10, 5, -1, 0},    //
      {9, 5, -1, -1},    //
      {34, 13, -1, 1},   // a's box, at its level
      {39, 13, -1, -1},  // right of every box column and outside every row
      {34, 40, -1, -1},  // c has no box
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outline.rowAt(HPoint(c.x, c.y)), c.row) << c.x << "," << c.y;
    EXPECT_EQ(outline.expanderAt(HPoint(c.x, c.y)), c.expander) << c.x << "," << c.y;
  }
}

TEST_F(OutlineFixture, NextShownSkipsHiddenRowsAndStopsAtTheEnds) {
  outline.expand(0, &measurer);
  outline.expand(1, &measurer);
  int current = 0;
  outline.collapse(1, current);  // a1 and a2 are loaded but hidden
  EXPECT_EQ(outline.nextShown(1, 1), 4);
  EXPECT_EQ(outline.nextShown(4, -1), 1);
  EXPECT_EQ(outline.nextShown(0, -1), 0);
  EXPECT_EQ(outline.nextShown(5, 1), 5);
}

TEST_F(OutlineFixture, GuideLinesJoinRowsToTheirParentsAndSiblings) {
  outline.expand(0, &measurer);
  using Line = HTreeOutline::Line;
  auto same = [](const std::vector<Line>& got, const std::vector<Line>& want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Line& g = got[i];
      const Line& w = want[i];
      if (g.x1 != w.x1 || g.y1 != w.y1 || g.x2 != w.x2 || g.y2 != w.y2 || g.black != w.black) return false;
    }
    return true;
  };
  // The root (mid 6, level 14, expanded): a stub from its box to its
  // label, the box 10..19 x 2..11, a minus and no plus.
  HTreeOutline::Guides root = outline.guides(0);
  ASSERT_TRUE(root.hasBox);
  EXPECT_EQ(root.box.left, 10);
  EXPECT_EQ(root.box.top, 2);
  EXPECT_EQ(root.box.right, 19);
  EXPECT_EQ(root.box.bottom, 11);
  EXPECT_TRUE(same(root.lines, {{19, 6, 24, 6, false}, {12, 6, 16, 6, true}}));
  // a (mid 18, level 34, collapsed): box, minus and plus, and a line up to
  // the root's bottom.
  HTreeOutline::Guides first = outline.guides(1);
  EXPECT_TRUE(same(first.lines,
                   {{39, 18, 44, 18, false}, {32, 18, 36, 18, true}, {34, 16, 34, 20, true}, {34, 14, 34, 12, false}}));
  // b hangs from below a's box; c, without children, from b's box to its
  // own mid.
  EXPECT_TRUE(same(outline.guides(2).lines,
                   {{39, 30, 44, 30, false}, {32, 30, 36, 30, true}, {34, 28, 34, 32, true}, {34, 26, 34, 23, false}}));
  EXPECT_TRUE(same(outline.guides(3).lines, {{34, 42, 44, 42, false}, {34, 42, 34, 35, false}}));
}

TEST_F(OutlineFixture, RefreshKeepsSurvivingSubtreesAndTheCurrentRowFollowsItsNode) {
  outline.expand(0, &measurer);
  outline.expand(2, &measurer);  // b: b1 shown
  int current = 3;               // b1
  bool lost = false;
  // a goes, d comes before c; b keeps its loaded, expanded subtree.
  std::unique_ptr<TestNode> goneA = root.removeChild(a);
  TestNode* d = root.add("d");
  EXPECT_EQ(outline.refresh(&root, &measurer, current, lost), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "b", "b1", "c", "d"}));
  EXPECT_EQ(outline.row(0).childCount, 3);
  EXPECT_EQ(current, 2);
  EXPECT_FALSE(lost);
  EXPECT_EQ(outline.row(4).node, d);
  EXPECT_EQ(outline.row(4).childCount, 0);
  // The current row's node gone: the refreshed row becomes current.
  std::unique_ptr<TestNode> goneB1 = b->removeChild(b->child(0));
  outline.refresh(b, &measurer, current, lost);
  EXPECT_EQ(current, 1);
  EXPECT_TRUE(lost);
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "b", "c", "d"}));
  EXPECT_EQ(outline.row(1).childCount, 0);
  EXPECT_EQ(outline.refresh(a, &measurer, current, lost), -1);
}

TEST_F(OutlineFixture, RemovingANodeTakesItsSubtreeAndMovesTheCurrentRow) {
  outline.expand(0, &measurer);
  outline.expand(1, &measurer);  // a1 a2
  int current = 5;               // c
  bool lost = false;
  std::unique_ptr<TestNode> goneA = root.removeChild(a);
  EXPECT_EQ(outline.remove(a, &measurer, current, lost), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "b", "c"}));
  EXPECT_EQ(current, 2);
  EXPECT_FALSE(lost);
  EXPECT_EQ(outline.row(0).childCount, 2);
  current = 1;
  std::unique_ptr<TestNode> goneB = root.removeChild(b);
  outline.remove(b, &measurer, current, lost);
  EXPECT_EQ(current, 0);
  EXPECT_TRUE(lost);
}

TEST_F(OutlineFixture, RevealExpandsThePathFromTheRoot) {
  TestNode* b1 = b->child(0);
  const int row = outline.reveal(b1, &measurer);
  EXPECT_EQ(shown(), (std::vector<std::string>{"root", "a", "b", "b1", "c"}));
  EXPECT_EQ(row, 3);
  TestNode stranger("stranger");
  EXPECT_EQ(outline.reveal(&stranger, &measurer), -1);
}

TEST_F(OutlineFixture, ScrollPositionsCountShownRowsOnly) {
  outline.expand(0, &measurer);
  outline.expand(1, &measurer);
  int current = 0;
  outline.collapse(1, current);  // rows: root a [a1 a2] b c, four shown
  EXPECT_EQ(outline.shownCount(), 4);
  EXPECT_EQ(outline.shownIndexOf(4), 2);
  EXPECT_EQ(outline.rowAtShown(2), 4);
  EXPECT_EQ(outline.originY(2), 24);
  EXPECT_EQ(outline.originY(9), 36);
  // A client 30 high at the top: rows with y + 12 >= 0 and y <= 30 are in
  // view (three), so the range is the four shown plus one.
  const HTreeOutline::ScrollRanges ranges = outline.scrollRanges(0, 100, 30);
  EXPECT_EQ(ranges.horizontalMax, 44 + 10 + 3);  // a, b and c end furthest right
  EXPECT_EQ(ranges.horizontalPage, 100);
  EXPECT_EQ(ranges.verticalMax, 4);
  EXPECT_EQ(ranges.verticalPage, 3);
  // c (bottom 48) needs the view to start at b for a client 24 high; a row
  // above the view becomes the first; a row in view keeps the position.
  EXPECT_EQ(outline.positionShowing(5, 0, 24), 2);
  EXPECT_EQ(outline.positionShowing(1, 2, 24), 1);
  EXPECT_EQ(outline.positionShowing(4, 2, 24), 2);
}
