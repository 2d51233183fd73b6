#pragma once

#include <vector>

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HPoint.h"
#include "window/views/tree/HTreeRow.h"

class HTextMeasurer;
class HTreeNode;

// The rows of a tree view and everything about them that needs no window:
// lazy expansion, collapse, refresh and removal of nodes, layout, hit
// tests, the guide lines and the scroll arithmetic.
//
// Rows are in depth-first order: the subtree of row i is the run of rows
// after it with a greater depth. The vertical scroll position counts shown
// rows only, in its range and as the first row in view alike.
class HTreeOutline {
 public:
  // One guide line, in content coordinates, both ends drawn.
  struct Line {
    int x1, y1, x2, y2;
    bool black;  // the plus and minus; the other lines are grey
  };
  // What a row draws beside its items.
  struct Guides {
    std::vector<Line> lines;
    bool hasBox = false;
    HBox box;  // the plus/minus frame, right and bottom exclusive
  };
  struct ScrollRanges {
    int horizontalMax = 0;
    int horizontalPage = 0;
    int verticalMax = 0;
    int verticalPage = 0;
  };

  // indent: the step of one level; box: the side of the plus/minus box.
  HTreeOutline(int indent, int box);

  // The side of the plus/minus box for a standard cell: width x 6 / 5, at
  // least 9, at most height - 3, always odd.
  static int boxSizeFor(int cellWidth, int cellHeight);

  // Drops every row; with a root, one collapsed root row, laid out.
  void reset(HTreeNode* root, HTextMeasurer* measurer);

  int count() const { return static_cast<int>(rows_.size()); }
  // A default row (no node, hidden) out of range.
  const HTreeRow& row(int index) const;
  int indent() const { return indent_; }
  int boxSize() const { return box_; }
  // The first row of the node, or -1.
  int indexOf(const HTreeNode* node) const;
  // One past the last row of the subtree of row index.
  int subtreeEnd(int index) const;

  // Loads the children on first use, shows the subtree as it was left;
  // false when the row has no children (or no such row).
  bool expand(int index, HTextMeasurer* measurer);
  // Hides the subtree; a current row inside it becomes this row. False
  // when the row has no children.
  bool collapse(int index, int& current);
  // Reads the node's children again (see the .cpp); the current row
  // follows its node, or falls back to the node's row, when changed is
  // set. -1 when the node has no row, else the node's row.
  int refresh(const HTreeNode* node, HTextMeasurer* measurer, int& current, bool& currentLost);
  // Takes the node's row and its subtree out and refreshes the parent
  // row; the current row follows. -1 when the node has no row, else the
  // parent's row (or -1 for the root).
  int remove(const HTreeNode* node, HTextMeasurer* measurer, int& current, bool& currentLost);
  // Expands the path from the root down to the node; its row or -1.
  int reveal(HTreeNode* node, HTextMeasurer* measurer);

  // Places the shown rows from row index on below the shown row above it.
  void layout(int from);

  // The shown row whose bounds hold the content point, or -1.
  int rowAt(const HPoint& point) const;
  // The shown row with children whose box column holds the point, or -1.
  int expanderAt(const HPoint& point) const;
  // The next shown row in the direction (+1, -1), or the row itself.
  int nextShown(int index, int direction) const;

  // x of a row's guide level: depth x indent + indent / 2 + 4.
  int levelX(int index) const;
  Guides guides(int index) const;

  // Scroll positions are indexes among the shown rows.
  int shownCount() const;
  int shownIndexOf(int index) const;
  // The row that is the position-th shown row; the last shown one past
  // the end, -1 without rows.
  int rowAtShown(int position) const;
  // y of the first row in view for a vertical position; 0 without rows.
  int originY(int position) const;
  ScrollRanges scrollRanges(int originY, int clientWidth, int clientHeight) const;
  // The vertical position that brings a shown row into view, or position
  // when it is in view already.
  int positionShowing(int index, int position, int clientHeight) const;

 private:
  // Cuts the child subtrees of row index into runs and rebuilds them from
  // the node's children as they are now.
  void reloadChildren(int index, HTextMeasurer* measurer, int& current, bool& currentLost);

  int indent_;
  int box_;
  std::vector<HTreeRow> rows_;
};
