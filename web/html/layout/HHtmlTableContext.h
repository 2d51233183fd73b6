#pragma once

#include <utility>
#include <vector>

#include "window/views/scene/HTextStyle.h"

class HHtmlBoxContext;
class HHtmlTableLayout;

// One open table while a page is built: where the next cell goes, the
// styles of the table and of its current row, and the cells of earlier
// rows that reach down into the next ones.
class HHtmlTableContext {
 public:
  // The table belongs to the box it was added to.
  explicit HHtmlTableContext(HHtmlTableLayout* table) : table(table) {}

  // One row of every running span has passed: the spans that reach 0 end.
  void advanceRowSpans();
  // Whether a cell of an earlier row covers the column in this row.
  bool spannedByEarlierRow(int column) const;

  int column = -1;
  int row = -1;
  HHtmlTableLayout* table;
  // The open cell's context, which lies on top of the box stack while the
  // cell is open; null when no cell is open.
  HHtmlBoxContext* openCell = nullptr;
  HTextStyle tableStyle;
  HTextStyle rowStyle;
  // (column, rows still to cover).
  std::vector<std::pair<int, int>> rowSpans;
};
