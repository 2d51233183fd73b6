#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/geometry/HSize.h"
#include "foundation/notify/HNotifier.h"

class HCanvas;
class HFont;
class HGridCell;
class HTextMeasurer;

// Codes of the table's change message (HCellTableChanged).
constexpr std::int32_t kTableShapeChanged = 0;
constexpr std::int32_t kTableButtonReleased = 1;
constexpr std::int32_t kTableColumnDragged = 2;

// What a grid pane shows: column widths, row heights and the cells, owned.
// Rows and columns grow to hold what is put; every row has a place for each
// column, empty places are null. Its listeners hear code 0 when the shape
// or content changes.
class HCellTable : public HNotifier {
 public:
  // The narrowest a column gets: a column of no width could never be
  // dragged wider again.
  static constexpr int kMinColumnWidth = 1;

  HCellTable();
  ~HCellTable() override;

  // Takes over the cell in every case: one put at a negative place is
  // deleted, one put again at the place it holds stays. 1 when it was
  // placed.
  int putCell(int column, int row, HGridCell* cell, HTextMeasurer& measurer);
  HGridCell* cellAt(int column, int row) const;
  void clear();
  // Ignored for a column that does not exist; raised to kMinColumnWidth.
  void setColumnWidth(int column, int width, HTextMeasurer& measurer);
  // The widest cell's preferred width, first raised to bounds->cx (the
  // minimum), then lowered to bounds->cy (the maximum) when given.
  void fitColumnWidth(int column, HTextMeasurer& measurer, const HSize* bounds);
  // An empty row of one text line's height at the index (appended past
  // the end).
  void insertRow(int row, HTextMeasurer& measurer);
  void removeRow(int row);

  // The cells of columns c1..c2 and rows r1..r2 from the first visible
  // column and row on, with the grid lines, at the origin's cell (f, g).
  void paintRange(HCanvas& canvas, int firstColumn, int firstRow, int c1, int r1, int c2, int r2);
  void paintAll(HCanvas& canvas, int firstColumn, int firstRow);

  // The column whose right edge is within 2 pixels of x (table
  // coordinates), or -1.
  int columnBorderAt(int x) const;
  // The size a cell is painted in at its place: one pixel less each way for
  // the grid lines, unless the cell draws its own border.
  HSize paintSize(int column, int row) const;

  int columnCount() const { return widths_.count(); }
  int rowCount() const { return heights_.count(); }
  // -1 out of range.
  int columnWidth(int column) const;
  int rowHeight(int row) const;
  int totalWidth() const;
  int totalHeight() const;
  // Left edge of a column, top edge of a row, in table coordinates; the
  // total past the end.
  int columnLeft(int column) const;
  int rowTop(int row) const;

  // Null is the default GUI font.
  HFont* font() const { return font_; }
  void setFont(HFont* font) { font_ = font; }
  int gridLines() const { return gridLines_; }
  void setGridLines(int flag) { gridLines_ = flag; }

  // "0000000" plus one pixel each way, in a font.
  static HSize lineCell(HTextMeasurer& measurer, HFont* font);

 private:
  void changed();
  // From the line height the row grows to its tallest cell that follows
  // its height.
  void fitRowHeight(int row, HTextMeasurer& measurer);
  HPtrArray<HGridCell>* rowAt(int row) const { return rows_.at(row); }

  HValueArray widths_;
  HValueArray heights_;
  HPtrArray<HPtrArray<HGridCell>> rows_;
  HFont* font_ = nullptr;
  int gridLines_ = 1;
};
