/*
 * Drives a real grid window with mouse messages and checks column dragging, scrolling and
 * painting. SendMessage returns only after the window has handled the message, so the state can be
 * checked right after each one. A drag starts with a press on a column border, holds the mouse
 * capture while moves set the width, and ends on release or when the capture is lost. A linked
 * listener writes down what the pane tells others, which shows which mouse events were used up by
 * the drag and which were passed on.
 */
#include "window/views/grid/HGridPane.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/window/controls/controlHarness.h"
#include "tests/window/views/gridPicture_win32.h"
#include "window/core/HImage.h"
#include "window/core/HScrollBar.h"
#include "window/views/grid/HGridCell.h"

namespace {
// The pane's table-change messages as "code/column", its mouse events as
// "mouse N".
class PaneLog : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    if (message->type == kCellTableChangedType) {
      const auto* change = static_cast<HCellTableChanged*>(message);
      events.push_back(std::to_string(change->code) + "/" + std::to_string(change->column));
    }
    if (message->type == kMouseEventType)
      events.push_back("mouse " + std::to_string(static_cast<HMouseEvent*>(message)->code));
    return 0;
  }
  std::vector<std::string> events;
};

// Packs client coordinates as Windows does, 16 bits each. A negative x survives because the
// receiver reads it back as a signed number.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// Three columns of 60 pixels and the given rows of text.
void fill(HGridPane& pane, int rows) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 3; ++c) pane.putCell(c, r, new HTextGridCell(("r" + std::to_string(r)).c_str(), 0), false);
  }
  // The widths come after the cells, because a table has no columns until a cell is put in them.
  for (int c = 0; c < 3; ++c) pane.setColumnWidth(c, 60, false);
}
}  // namespace

TEST(HGridPane, DraggingABorderResizesTheColumn) {
  RecordingFrame frame;
  // The frame is declared first so that the pane, which is its child, is destroyed before it.
  HGridPane pane(&frame, 0, 0, 300, 150, 0);
  ASSERT_TRUE(pane.hwnd());
  fill(pane, 3);
  PaneLog log;
  pane.link(&log);
  // 2 pixels right of the first border still takes it.
  SendMessageA(pane.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at(62, 5));
  EXPECT_TRUE(pane.isResizing());
  EXPECT_TRUE(pane.hasCapture());
  SendMessageA(pane.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, at(90, 5));
  // The border jumps to the pointer: the press was at 62, yet the width becomes 90 and not 60 + 28
  // = 88.
  EXPECT_EQ(pane.columnWidth(0), 90);
  EXPECT_EQ(pane.columnWidth(1), 60);
  // Left of the column's own left edge the width stays positive.
  SendMessageA(pane.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, at(-30, 5));
  EXPECT_EQ(pane.columnWidth(0), HCellTable::kMinColumnWidth);
  SendMessageA(pane.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, at(70, 5));
  SendMessageA(pane.hwnd(), WM_LBUTTONUP, 0, at(70, 5));
  EXPECT_FALSE(pane.isResizing());
  EXPECT_FALSE(pane.hasCapture());
  EXPECT_EQ(pane.columnWidth(0), 70);
  // Each of the three moves is told as a width change and not as a mouse event. The release is
  // passed on first, and then code 1 closes the drag.
  EXPECT_EQ(log.events, (std::vector<std::string>{"2/0", "2/0", "2/0", "mouse 3", "1/0"}));
  pane.unlink(&log);
}

TEST(HGridPane, PlainClickPassesThePressOnAndStillReportsTheRelease) {
  RecordingFrame frame;
  HGridPane pane(&frame, 0, 0, 300, 150, 0);
  fill(pane, 3);
  PaneLog log;
  pane.link(&log);
  SendMessageA(pane.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at(30, 5));
  EXPECT_FALSE(pane.isResizing());
  // The button is down, but the press at 30 was not on a border, so this move leaves the widths
  // alone.
  SendMessageA(pane.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, at(100, 5));
  EXPECT_EQ(pane.columnWidth(0), 60);
  SendMessageA(pane.hwnd(), WM_LBUTTONUP, 0, at(100, 5));
  // The press is posted, the move and release are told at once.
  std::vector<std::string> told(log.events.begin(), log.events.end());
  // Only the presence of the entry is checked, since mouse events may stand around it. Code 1
  // comes with every release, drag or not, so a listener cannot take it as proof of a resize.
  EXPECT_NE(std::find(told.begin(), told.end(), "1/0"), told.end());
  EXPECT_EQ(std::find(told.begin(), told.end(), "2/0"), told.end());
  pane.unlink(&log);
}

TEST(HGridPane, LosingTheCaptureEndsTheDrag) {
  RecordingFrame frame;
  HGridPane pane(&frame, 0, 0, 300, 150, 0);
  fill(pane, 3);
  PaneLog log;
  pane.link(&log);
  // The second border lies at 60 + 60 = 120 and belongs to column 1.
  SendMessageA(pane.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at(120, 5));
  ASSERT_TRUE(pane.isResizing());
  SendMessageA(pane.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, at(100, 5));
  // Windows sends WM_CAPTURECHANGED to the losing window before this call returns, so the drag is
  // already over on the next line.
  ReleaseCapture();
  EXPECT_FALSE(pane.isResizing());
  EXPECT_FALSE(pane.hasCapture());
  // Later moves no longer drag; the width reached is kept.
  SendMessageA(pane.hwnd(), WM_MOUSEMOVE, 0, at(150, 5));
  // Column 1 starts at 60, so the move to 100 made it 100 - 60 = 40. The later move to 150 would
  // have made it 90.
  EXPECT_EQ(pane.columnWidth(1), 40);
  // The lost capture ends the drag with the same code 1 as a release. The last move then arrives
  // as an ordinary mouse event, as nothing is being dragged.
  EXPECT_EQ(log.events, (std::vector<std::string>{"2/1", "1/0", "mouse 0"}));
  pane.unlink(&log);
}

TEST(HGridPane, ScrollBarsCountRowsAndFollowTheCurrentCell) {
  RecordingFrame frame;
  HGridPane pane(&frame, 0, 0, 200, 100, 0);
  fill(pane, 30);
  pane.updateScrollBars();
  const HScrollModel& vertical = pane.verticalScrollBar()->model();
  // The range runs over row indexes, so 30 rows give 0..29.
  EXPECT_EQ(vertical.max(), 29);
  EXPECT_GT(vertical.page(), 0);
  EXPECT_EQ(pane.firstRow(), 0);
  pane.scrollIntoView(0, 29);
  // The pane scrolls just far enough for the last row to be the lowest visible one. With a page of
  // 6 rows the first would be 24.
  EXPECT_EQ(pane.firstRow(), 30 - vertical.page());
  // Hit tests and boxes count from the first visible row.
  const HGridPlace place = pane.hitTest(HPoint(70, 1));
  // Columns are 60 wide, so x 70 falls in column 1, which covers 60..119.
  EXPECT_EQ(place.column, 1);
  EXPECT_EQ(place.row, pane.firstRow());
  const HBox box = pane.visibleCellBox(1, pane.firstRow());
  EXPECT_EQ(box.left, 60);
  EXPECT_EQ(box.top, 0);
  // Column 3 does not exist, and its box comes back empty.
  const HBox none = pane.cellBox(3, 0);
  EXPECT_EQ(none.right, 0);
  EXPECT_EQ(none.bottom, 0);
  pane.scrollIntoView(0, 0);
  EXPECT_EQ(pane.firstRow(), 0);
  // A pane whose columns all fit has no horizontal range.
  EXPECT_EQ(pane.horizontalScrollBar()->model().max(), 0);
  EXPECT_EQ(pane.firstColumn(), 0);
}

TEST(HGridPane, PictureOfSeveralColumns) {
  RecordingFrame frame;
  HGridPane pane(&frame, 0, 0, 330, 120, 0);
  const char* titles[] = {"Name", "Count", "Done", "Kind", "Mark"};
  for (int c = 0; c < 5; ++c) {
    // Titles take row 0, so the data below goes in at r + 1.
    auto* title = new HTextGridCell(titles[c], kCellRaised | kCellHeightFollows | kCellAlignCentre);
    title->setColors(HColor(212, 208, 200), HColor(0, 0, 0));
    pane.putCell(c, 0, title, false);
  }
  const char* names[] = {"alpha", "beta", "gamma", "delta"};
  for (int r = 0; r < 4; ++r) {
    pane.putCell(0, r + 1, new HTextGridCell(names[r], 0), false);
    pane.putCell(1, r + 1, new HIntegerGridCell(r * 250 - 100, kCellAlignRight), false);
    pane.putCell(2, r + 1, new HYesNoGridCell(r % 2), false);
    pane.putCell(3, r + 1, new HDropGridCell(new HTextGridCell(r % 2 ? "link" : "folder", 0)), false);
    pane.putCell(4, r + 1, new HImageGridCell(&imageCheck), false);
  }
  // Row 2 is the one named "beta". Its colours are changed through the table, straight on the
  // cell.
  auto* current = pane.table().cellAt(0, 2);
  current->setColors(HColor(10, 36, 106), HColor(255, 255, 255));
  // The widths add up to 320, which fits in the pane's 330, so all columns are in the picture
  // without scrolling.
  const int widths[] = {80, 60, 50, 80, 50};
  for (int c = 0; c < 5; ++c) pane.setColumnWidth(c, widths[c], false);
  GridPicture picture(340, 130);
  picture.paint(pane, 5, 5);
  picture.save("grid-pane.png");
  // Something other than the background was drawn in every column.
  const std::vector<std::uint8_t> rgb = picture.pixels();
  int left = 5;
  for (int c = 0; c < 5; ++c) {
    bool inked = false;
    // The search starts 20 pixels below the pane's top to look under the titles, and stays 2
    // pixels inside each column so that grid lines do not count as content.
    for (int y = 5 + 20; y < 120 && !inked; ++y) {
      for (int x = left + 2; x < left + widths[c] - 2 && !inked; ++x) {
        // Pixels are 3 bytes each in rows of 340 without padding: x 7, y 25 starts at byte (25 *
        // 340 + 7) * 3 = 25521.
        const std::size_t i = (static_cast<std::size_t>(y) * 340 + x) * 3;
        // All three channels must be dark, so white and the light grey of the titles do not count.
        inked = rgb[i] < 128 && rgb[i + 1] < 128 && rgb[i + 2] < 128;
      }
    }
    EXPECT_TRUE(inked) << titles[c];
    left += widths[c];
  }
}
