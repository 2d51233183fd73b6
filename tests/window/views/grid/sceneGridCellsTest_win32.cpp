/*
 * Paints a wrapped rich text cell and a picture button cell in a real pane and looks for dark
 * pixels where their text should be. The row height is read after the column widths are set,
 * because narrowing the column is what makes the text wrap.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "foundation/notify/HCallback.h"
#include "tests/window/controls/controlHarness.h"
#include "tests/window/views/gridPicture_win32.h"
#include "window/views/grid/HGridPane.h"
#include "window/views/grid/HPictureButtonGridCell.h"
#include "window/views/grid/HRichTextGridCell.h"

namespace {
// True when the rectangle of the picture holds a dark pixel.
bool inked(const std::vector<std::uint8_t>& rgb, int pictureWidth, int left, int top, int right, int bottom) {
  // The right and bottom edges are excluded.
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // Pixels lie row by row, three bytes each.
      const std::size_t i = (static_cast<std::size_t>(y) * pictureWidth + x) * 3;
      if (rgb[i] < 128 && rgb[i + 1] < 128 && rgb[i + 2] < 128) return true;
    }
  return false;
}
}  // namespace

TEST(HRichTextGridCell, PaintsItsLinesInAPane) {
  RecordingFrame frame;
  HGridPane pane(&frame, 0, 0, 330, 150, 0);
  pane.putCell(0, 0, new HRichTextGridCell("A longer note that wraps onto several lines of its column"), false);
  pane.putCell(1, 0, new HPictureButtonGridCell(new HTextGridCell("choose", 0), nullptr), false);
  pane.setColumnWidth(0, 120, false);
  pane.setColumnWidth(1, 90, false);
  const int rowHeight = pane.rowHeight(0);
  EXPECT_GT(rowHeight, 2 * 13) << "the row follows the wrapped text";
  const int width = 340;
  GridPicture picture(width, 160);
  picture.paint(pane, 5, 5);
  picture.save("grid-scene-cells.png");
  const std::vector<std::uint8_t> rgb = picture.pixels();
  // Text on the first and on the last line of the note.
  EXPECT_TRUE(inked(rgb, width, 7, 6, 123, 5 + 14));
  // Looks at the last 14 pixels of the row, so text cut off before its final line fails.
  EXPECT_TRUE(inked(rgb, width, 7, 5 + rowHeight - 14, 123, 5 + rowHeight));
  // Stops at x 201, 14 short of the column's end, so that ink from the arrow there is less likely
  // to count as text.
  EXPECT_TRUE(inked(rgb, width, 127, 6, 5 + 120 + 90 - 14, 5 + rowHeight)) << "the inner cell's text";
}
