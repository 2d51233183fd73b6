#pragma once

#include "foundation/geometry/HBox.h"
#include "window/core/HChildWindow.h"
#include "window/views/grid/HCellTable.h"
#include "window/views/grid/gridPaneGeometry.h"

class HGridCell;
class HScrollBar;

// A scrolling child window that shows one cell table: it paints the visible
// cells, maps points to cells, lets the user drag column borders and keeps
// its scroll bars, which count columns and rows, in step with the table.
// Its listeners hear the table's changes, code 1 whenever the left button
// is released over it (or the mouse capture is lost) and code 2 with the
// column while a column border is dragged.
class HGridPane : public HChildWindow {
 public:
  HGridPane(HWindow* parent, int x, int y, int width, int height, int border);
  ~HGridPane() override;

  void notifySized() override;
  void refresh() override;
  void onMouseMove(const HPoint& point) override;
  void getSize(HSize& size) const override;
  int wantsAllKeys() override { return !keysRefused; }
  void paint(HCanvas& canvas) override;
  void leftDown(const HPoint& point) override;
  void leftUp(const HPoint& point) override;
  void captureLost() override;
  HDragOffer* dragData(const HPoint& /*point*/) override { return nullptr; }
  int handleMessage(HMessage* message) override;

  void clearTable() { table_.clear(); }
  // Takes over the cell as the table does.
  void putCell(int column, int row, HGridCell* cell, bool repaint);
  void paintRange(int firstColumn, int firstRow, int lastColumn, int lastRow);
  // Table coordinates; all zero out of range.
  HBox cellBox(int column, int row) const;
  // Pane coordinates.
  HBox visibleCellBox(int column, int row) const;
  HGridPlace hitTest(const HPoint& point) const;
  void setColumnWidth(int column, int width, bool repaint);
  void fitColumnWidth(int column, const HSize* bounds);
  int columnWidth(int column) const { return table_.columnWidth(column); }
  int rowHeight(int row) const { return table_.rowHeight(row); }
  void setGridLines(int flag);
  bool isResizing() const { return resizingColumn_ >= 0; }
  void removeRow(int row, bool repaint);
  void insertRow(int row, bool repaint);
  // Null takes the pane's own bar.
  void useScrollBars(HScrollBar* horizontal, HScrollBar* vertical);
  void updateScrollBars();
  void scrollIntoView(int column, int row);

  int firstColumn() const;
  int firstRow() const;
  HScrollBar* horizontalScrollBar() const { return horizontal_; }
  HScrollBar* verticalScrollBar() const { return vertical_; }
  HCellTable& table() { return table_; }
  const HCellTable& table() const { return table_; }

  // While set the pane does not ask for every key.
  int keysRefused = 1;

 private:
  void tellButtonReleased();
  void setBar(HScrollBar*& slot, HScrollBar* bar);

  HCellTable table_;
  int resizingColumn_ = -1;
  HScrollBar* horizontal_ = nullptr;
  HScrollBar* vertical_ = nullptr;
};
