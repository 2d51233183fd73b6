/*
 * Paints a block of table cells and the grid lines, with the first visible column and row at the
 * canvas origin. The lines run over the whole table from there on, whatever block was asked for.
 * The cell loops also start at the first visible place and skip cells before the block, because x
 * and y are sums of the sizes passed on the way.
 */
#include "window/core/HCanvas.h"
#include "window/core/applicationColours.h"
#include "window/views/grid/HCellTable.h"
#include "window/views/grid/HGridCell.h"

void HCellTable::paintRange(HCanvas& canvas, int firstColumn, int firstRow, int c1, int r1, int c2, int r2) {
  if (firstColumn < 0 || firstRow < 0 || firstColumn >= columnCount() || firstRow >= rowCount()) return;
  if (gridLines_) {
    const HColor lines = applicationColour(HAppSettings::kGreyText);
    const int bottom = totalHeight() - rowTop(firstRow) - 1;
    const int right = totalWidth() - columnLeft(firstColumn) - 1;
    int x = 0;
    for (int c = firstColumn; c <= columnCount(); ++c) {
      // With columns 50 and 30 wide from column 0, the lines fall at x = -1, 49 and 79, the last
      // pixel of a column.
      canvas.drawLine(x - 1, -1, x - 1, bottom, &lines, 0);
      if (c < columnCount()) x += columnWidth(c);
    }
    int y = 0;
    for (int r = firstRow; r <= rowCount(); ++r) {
      canvas.drawLine(-1, y - 1, right, y - 1, &lines, 0);
      if (r < rowCount()) y += rowHeight(r);
    }
  }
  int y = 0;
  for (int r = firstRow; r < rowCount(); ++r) {
    if (r >= r1 && r <= r2) {
      int x = 0;
      for (int c = firstColumn; c < columnCount(); ++c) {
        HGridCell* cell = cellAt(c, r);
        if (cell && c >= c1 && c <= c2) {
          const HSize size = paintSize(c, r);
          canvas.setOrigin(x, y);
          canvas.setClipRect(0, 0, size.cx, size.cy);
          cell->paint(canvas, size);
        }
        x += columnWidth(c);
      }
    }
    y += rowHeight(r);
  }
  // The clip stays at the last painted cell; HGridPane::paintRange lifts it before it fills beside
  // the table.
  canvas.setOrigin(0, 0);
}
