#pragma once

#include <cstdint>
#include <vector>

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HLength.h"
#include "foundation/geometry/HSize.h"
#include "window/views/scene/HLayoutItem.h"

class HPaintContext;

// The cells of an HTML table arranged in a grid: the available width is
// shared out over the columns from the cells' minimal and natural widths
// and the "WIDTH" attributes, rows are as tall as their tallest cell, and
// every cell item is placed inside its spanned box. The table owns its
// cell items.
class HHtmlTableLayout : public HContainerItem {
 public:
  // Limits on what a page may ask for, applied before anything is sized: a
  // cell spans at most kMaxColSpan columns and kMaxRowSpan rows, a table has
  // at most kMaxColumns columns, and a "WIDTH" or "HEIGHT" lies within
  // 0 .. kMaxLength pixels or 0 .. kMaxPercent percent.
  static constexpr int kMaxColSpan = 1000;
  static constexpr int kMaxRowSpan = 65534;
  static constexpr int kMaxColumns = 1000;
  static constexpr int kMaxLength = 100000;
  static constexpr int kMaxPercent = 1000;
  // Cell frames widen both gaps by this much.
  static constexpr int kFrameGap = 3;

  struct Cell {
    std::uint16_t rowspan = 1;
    std::uint16_t colspan = 1;
    std::int32_t covered = 0;
    HLayoutItem* item = nullptr;
  };

  // One cell to paint: its item (may be null) and the box it is clipped to.
  struct CellPaint {
    HLayoutItem* item;
    HBox clip;
  };

  HHtmlTableLayout() = default;
  ~HHtmlTableLayout() override;

  // Takes the item; appends empty rows and filler cells up to (row,
  // column). A position beyond kMaxColumns, or a negative one, is refused:
  // the result is 0 and the caller keeps the item.
  int setCell(int row, int column, HLayoutItem* item);
  // Spans below 1 become 1, spans beyond the limits the limit; a position
  // without a cell is ignored.
  void setSpans(int row, int column, int rowspan, int colspan);
  // "WIDTH" and "HEIGHT" texts: the larger of two lengths of one kind stays,
  // a length of another kind replaces the one stored, an empty text changes
  // nothing. A column from kMaxColumns on, and a row that has no cells
  // yet, are ignored.
  void setColumnWidth(int column, const char* text);
  void setRowHeight(int row, const char* text);

  void moveTo(int x, int y) override;
  void draw(HCanvas& canvas, const HRect& clip) override;
  void layout(HPaintContext& context) override;
  void setColor(const HColor* background, const HColor* foreground) override;
  // The item of the cell under the point asks its own hit test; null
  // outside the grid and at a cell without item.
  HLayoutItem* hitTest(const HPoint& point, int exact) override;

  // What draw paints for the visible rectangle, in order: the cells whose
  // rows meet it vertically.
  std::vector<CellPaint> visibleCells(const HRect& visible) const;

  int rowCount() const { return static_cast<int>(rows_.size()); }
  int columnCount() const { return static_cast<int>(columnWidths_.size()); }
  // 0 out of range.
  int columnWidth(int column) const;
  int rowHeight(int row) const;
  const Cell* cell(int row, int column) const;
  // Unset out of range.
  HLength columnSpec(int column) const;
  HLength rowSpec(int row) const;
  int hGap() const { return hGap_; }
  int vGap() const { return vGap_; }

  int cellFrames = 0;
  HLength width;
  int hSpacing = 0;
  int vSpacing = 0;
  int borderWidth = 0;

 private:
  struct PassCache {
    std::uint32_t generation = 0;
    int availableWidth = 0;
    int availableHeight = 0;
    HSize size;
  };

  void resolveSpans();
  void layoutCells(const HPaintContext& context, bool final);
  void widthsFromCells();
  void distributeWidths(const HPaintContext& context);
  void computeRowHeights();
  void place();
  int spannedWidth(int row, int column) const;
  int spannedHeight(int row, int column) const;
  int maxColumns() const;
  // A nested table's passes at width 0 and unbounded only measure, and one
  // layout of the outermost table measures each of them once.
  PassCache* measuringPass(const HPaintContext& context);

  std::vector<std::vector<Cell>> rows_;
  std::vector<int> columnWidths_;
  std::vector<int> rowHeights_;
  std::vector<HLength> columnSpecs_;
  std::vector<HLength> rowSpecs_;
  int hGap_ = 0;
  int vGap_ = 0;
  PassCache minimalPass_;
  PassCache naturalPass_;

  // Tables lay out nested tables from within their own layout; the
  // outermost layout starts a new generation of measuring passes.
  static int layoutDepth_;
  static std::uint32_t generation_;
};
