#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "window/forms/HLayoutCell.h"

class HValueHolderBase;
class HWindow;
struct HFormField;

// Rows of cells laid out as a grid: every column as wide as its widest
// cell, every row as high as its highest, the cells placed at the top-left
// of their places and resized to them. Column widths come from the cells
// of the first row's length; a place may be empty. The grid owns its
// cells, and is a cell itself, so grids nest.
class HGridLayout : public HLayoutCell {
 public:
  // Horizontal part (0xF0) and vertical part (0x0F) of the alignment: 0
  // keeps the content at the left or top of a larger box, 0x10 and 1
  // centre it, 0x20 and 2 push it to the right or bottom.
  static constexpr std::uint32_t kHorizontalMask = 0xF0;
  static constexpr std::uint32_t kVerticalMask = 0x0F;
  static constexpr std::uint32_t kCentreHorizontally = 0x10;
  static constexpr std::uint32_t kRight = 0x20;
  static constexpr std::uint32_t kCentreVertically = 0x01;
  static constexpr std::uint32_t kBottom = 0x02;

  HGridLayout() = default;

  // Measures every cell, then places them; nothing without rows.
  void measure() override;
  // Moves every cell by the same offset.
  void moveTo(int x, int y) override;
  // Shifts the content by the alignment within the new size.
  void resize(int width, int height) override;

  // Puts the cell at (column, row), growing the grid as needed; the grid
  // owns it and deletes a cell it replaces. False at a negative column or
  // row: the cell then stays the caller's.
  bool setCell(int column, int row, HLayoutCell* cell);
  // The window's cell and a field editor's cell at a place (Windows only).
  void setControl(int column, int row, HWindow* window);
  void setField(int column, int row, HValueHolderBase* value, int columns, int rows);
  // A new row of the field's label and editor cells, the editor first
  // when fieldFirst is set (Windows only).
  void addFieldRow(HFormField* field, bool fieldFirst);
  // Appends the cell to row 0, which is made when missing.
  void addToFirstRow(HLayoutCell* cell);
  // Appends a row holding the one cell.
  void addRow(HLayoutCell* cell);

  int rowCount() const { return rows_.count(); }
  // Null for an empty place or out of range.
  HLayoutCell* cellAt(int column, int row) const;
  int rowLength(int row) const;

  std::uint32_t alignment = 0;

 private:
  HPtrArray<HPtrArray<HLayoutCell>> rows_{HPtrArrayBase::kOwning, 10, 10};
};
