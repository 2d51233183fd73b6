/*
 * Drives a real grid window with posted-in mouse and key messages and checks the selection, the
 * stored data and the events it sends. The fixture owns four sites, a list of pointers to them and
 * a three-column mapping; make() builds a grid over these and links the log. Much of the grid's
 * work finishes in deferred calls, so a test runs them, directly or through taken(), before it
 * looks at the results. Each test deletes its grid while the frame, rows and settings it was given
 * still exist.
 */
#include "window/views/grid/HGridView.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HTableMapping.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/text/heapStrings.h"
#include "tests/window/controls/controlHarness.h"
#include "tests/window/views/gridPicture_win32.h"
#include "window/core/HDragManager.h"
#include "window/core/HDragOffer.h"
#include "window/core/HWindowTypeViews.h"

namespace {
// The name is a heap string that editing may replace, so it has to be one that delete[] can free
// at any time.
struct Site {
  char* name;
  std::int32_t visits;
  std::int32_t starred;
};

// The grid's events as "code row column", accept and cancel keys as
// "key 257"; refuses row changes while refuse is set.
class GridLog : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    if (message->type == kChangeMessageType) {
      auto* event = static_cast<HGridEvent*>(message);
      // The listener answers through the event itself: a row of 0 refuses the change. The entry is
      // logged afterwards, so a refused change reads "6 0 0" and an allowed one "6 1 0".
      if (event->code == HGridEvent::kRowChanging && refuse) event->row = 0;
      events.push_back(std::to_string(event->code) + " " + std::to_string(event->row) + " " +
                       std::to_string(event->column));
    }
    if (message->type == kKeyEventType)
      events.push_back("key " + std::to_string(static_cast<HKeyEvent*>(message)->key));
    return 0;
  }
  // Runs the pending deferred calls first so that events they send are included, then empties the
  // log. Each check therefore sees only what happened since the previous one.
  std::vector<std::string> taken() {
    HDeferredCalls::instance().runAll();
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  bool refuse = false;
  std::vector<std::string> events;
};

class GridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    installWindowTypeViews();
    const char* names[] = {"delta", "alpha", "charlie", "bravo"};
    const std::int32_t visits[] = {4, 10, 7, 10};
    // All sites are added before any address is taken, because a growing vector would move them
    // and leave the pointers in rows dangling. The starred values come out as 0, 1, 0, 1.
    for (int i = 0; i < 4; ++i) sites.push_back({strDup(names[i]), visits[i], i % 2});
    for (Site& site : sites) rows.add(&site);
    mapping.addColumn("Name", offsetof(Site, name), kBindingString);
    mapping.addColumn("Visits", offsetof(Site, visits), 1);
    mapping.addColumn("Starred", offsetof(Site, starred), kBindingFlag);
  }
  void TearDown() override {
    // Frees whatever name each site holds at the end, which after an edit is the stored text and
    // not the one from SetUp.
    for (Site& site : sites) delete[] site.name;
  }
  HGridView* make(HWindow* parent, HGridSettings* settings) {
    auto* grid = new HGridView(parent, &rows, &mapping, settings, 0, 0, 360, 160);
    grid->link(&log);
    // Events from building the grid are let through and dropped, so a test starts with an empty
    // log.
    HDeferredCalls::instance().runAll();
    log.events.clear();
    return grid;
  }
  void key(HGridView& grid, int virtualKey) { SendMessageA(grid.body().hwnd(), WM_KEYDOWN, virtualKey, 0); }
  // The middle of a body cell, in body coordinates.
  LPARAM cellPoint(HGridView& grid, int column, int position) {
    // The position counts rows as displayed; with a sort it differs from the index in rows.
    const HBox box = grid.body().visibleCellBox(column, position);
    return MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }

  std::vector<Site> sites;
  HPtrArray<void> rows;
  HTableMapping mapping;
  GridLog log;
};
}  // namespace

TEST_F(GridFixture, KeysMoveTheCurrentCellAndAnnounceRows) {
  RecordingFrame frame;
  HGridView* grid = make(&frame, nullptr);
  ASSERT_TRUE(grid->body().hwnd());
  EXPECT_EQ(grid->currentPosition(), 0);
  EXPECT_EQ(grid->announcedRow(), 0);
  // Left in column 0 and Up in row 0 change nothing.
  key(*grid, VK_LEFT);
  key(*grid, VK_UP);
  EXPECT_TRUE(log.taken().empty());
  key(*grid, VK_DOWN);
  // A row move is asked about first with code 6 and announced with code 0 only after that.
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"6 1 0", "0 0 0"}));
  EXPECT_EQ(grid->currentPosition(), 1);
  key(*grid, VK_RIGHT);
  key(*grid, VK_RIGHT);
  // The third Right finds column 2 already current and stays there. Moves between columns send no
  // events.
  key(*grid, VK_RIGHT);
  EXPECT_EQ(grid->currentColumn(), 2);
  EXPECT_TRUE(log.taken().empty());
  key(*grid, VK_DOWN);
  key(*grid, VK_DOWN);
  key(*grid, VK_DOWN);  // past the last row: no auto-append
  EXPECT_EQ(grid->currentPosition(), 3);
  // Only two of the three presses move, from position 1 to 3, and each move logs two events.
  EXPECT_EQ(log.taken().size(), 4u);
  // With autoAppend set, Down in the last row sends the same request, code 5, as Insert does. The
  // grid adds or deletes nothing itself: the listener ignores the requests and the position is
  // still 3 below.
  grid->autoAppend = 1;
  key(*grid, VK_DOWN);
  key(*grid, VK_INSERT);
  key(*grid, VK_DELETE);
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"5 0 0", "5 0 0", "4 3 0"}));
  // A listener that refuses the move keeps the current cell.
  log.refuse = true;
  key(*grid, VK_UP);
  EXPECT_EQ(grid->currentPosition(), 3);
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"6 0 0"}));
  log.refuse = false;
  key(*grid, VK_F12);
  const std::vector<std::string> accepted = log.taken();
  EXPECT_NE(std::find(accepted.begin(), accepted.end(), "key 257"), accepted.end());
  delete grid;
}

TEST_F(GridFixture, MouseSelectsAndDoubleClickOrEnterAccepts) {
  RecordingFrame frame;
  HGridView* grid = make(&frame, nullptr);
  // Read-only, so that a double click accepts the row and does not open an editor.
  grid->setReadOnly(1);
  SendMessageA(grid->body().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(*grid, 1, 2));
  SendMessageA(grid->body().hwnd(), WM_LBUTTONUP, 0, cellPoint(*grid, 1, 2));
  std::vector<std::string> events = log.taken();
  EXPECT_EQ(grid->currentPosition(), 2);
  EXPECT_EQ(grid->currentColumn(), 1);
  EXPECT_NE(std::find(events.begin(), events.end(), "0 0 0"), events.end());
  // A single click selects the cell but must not count as accepting it.
  EXPECT_EQ(std::find(events.begin(), events.end(), "key 257"), events.end());
  SendMessageA(grid->body().hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, cellPoint(*grid, 1, 2));
  events = log.taken();
  // A read-only grid asks for editing (code 7), opens nothing and accepts.
  EXPECT_NE(std::find(events.begin(), events.end(), "7 2 1"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "key 257"), events.end());
  EXPECT_EQ(grid->editor(), nullptr);
  key(*grid, VK_RETURN);
  events = log.taken();
  EXPECT_NE(std::find(events.begin(), events.end(), "key 257"), events.end());
  // A click on the yes/no cell of an editable grid turns the member over.
  grid->setReadOnly(0);
  // The grid is unsorted, so position 3 is sites[3], whose flag starts at 1 and must become 0. The
  // press alone is enough; no button release is sent before the check.
  const std::int32_t before = sites[3].starred;
  SendMessageA(grid->body().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(*grid, 2, 3));
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(sites[3].starred, before ? 0 : 1);
  delete grid;
}

TEST_F(GridFixture, EditingStoresOnAcceptAndOnLeavingTheGridButNotOnCancel) {
  RecordingFrame frame;
  HGridView* grid = make(&frame, nullptr);
  struct Case {
    const char* how;
    const char* typed;
    const char* expected;
  };
  // The cases build on each other in the same cell: echo replaces delta, Escape drops foxtrot and
  // leaves echo, and losing the focus stores golf.
  const Case cases[] = {{"enter", "echo", "echo"}, {"escape", "foxtrot", "echo"}, {"focus", "golf", "golf"}};
  for (const Case& c : cases) {
    key(*grid, VK_RETURN);
    ASSERT_NE(grid->editor(), nullptr) << c.how;
    HWND editor = grid->editor()->owner()->hwnd();
    // WM_SETTEXT replaces the whole text of the editor, so the old name does not mix with the
    // typed one.
    SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
    if (std::string(c.how) == "enter") SendMessageA(editor, WM_CHAR, '\r', 0);
    if (std::string(c.how) == "escape") SendMessageA(editor, WM_CHAR, 27, 0);
    // What the focus moving to the dialog's OK button or the next control
    // tells the grid.
    if (std::string(c.how) == "focus") grid->focusLost();
    HDeferredCalls::instance().runAll();
    EXPECT_STREQ(sites[0].name, c.expected) << c.how;
    // Closes an editor that may still be open, so that Enter opens a new one in the next case.
    grid->endEditing(0);
    EXPECT_EQ(grid->editor(), nullptr);
  }
  // A digit starts editing with the digit typed in.
  key(*grid, VK_RIGHT);
  key(*grid, '7');
  ASSERT_NE(grid->editor(), nullptr);
  SendMessageA(grid->editor()->owner()->hwnd(), WM_CHAR, '\r', 0);
  HDeferredCalls::instance().runAll();
  // Typed after the value the editor was given.
  EXPECT_EQ(sites[0].visits, 74);
  grid->setColumnReadOnly(1, 1);
  // Empties the log, so that the next check sees just the digit's request.
  log.taken();
  key(*grid, '5');
  EXPECT_EQ(grid->editor(), nullptr);
  // The request with code 7 is sent even for a read-only column, but no editor follows it.
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"7 0 1"}));
  delete grid;
}

TEST_F(GridFixture, SettingsSortTheRowsAndKeepTheDraggedWidths) {
  RecordingFrame frame;
  HGridSettings settings;
  settings.items.add(new HColumnSetting("Visits", 1, 0, 70));
  settings.items.add(new HColumnSetting("Name", 2, 1, -1));
  settings.items.add(new HColumnSetting("Gone", 0, 1, 10));
  HGridView* grid = make(&frame, &settings);
  // Visits descending, then names ascending: alpha, bravo (10), charlie, delta.
  const int expected[] = {1, 3, 2, 0};
  // rowAt turns a displayed position into an index in rows. Alpha and bravo both have 10 visits,
  // so the second key, the name, puts index 1 before index 3.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(grid->order().rowAt(p), expected[p]) << p;
  EXPECT_EQ(settings.find("Gone"), nullptr);
  EXPECT_EQ(grid->header().columnWidth(1), 70);
  EXPECT_EQ(grid->body().columnWidth(1), 70);
  // A drag on the body's border between Name and Visits changes the header too.
  const int border = grid->body().columnWidth(0);
  SendMessageA(grid->body().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(border, 5));
  SendMessageA(grid->body().hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(border + 25, 5));
  SendMessageA(grid->body().hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(border + 25, 5));
  EXPECT_EQ(grid->body().columnWidth(0), border + 25);
  EXPECT_EQ(grid->header().columnWidth(0), border + 25);
  // The width was -1 until now; the drag writes the real one into the caller's settings object.
  EXPECT_EQ(settings.find("Name")->width, border + 25);
  const std::vector<std::string> events = log.taken();
  EXPECT_NE(std::find(events.begin(), events.end(), "8 0 0"), events.end());
  // And the other way round.
  const int headerBorder = grid->header().columnWidth(0) + grid->header().columnWidth(1);
  SendMessageA(grid->header().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(headerBorder, 3));
  SendMessageA(grid->header().hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(headerBorder - 20, 3));
  SendMessageA(grid->header().hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(headerBorder - 20, 3));
  EXPECT_EQ(grid->body().columnWidth(1), 50);
  EXPECT_EQ(settings.find("Visits")->width, 50);

  GridPicture picture(370, 170);
  // The grid, header and body are painted one by one, the two children shifted by their place in
  // the grid. The picture is saved without being compared.
  picture.paint(*grid, 5, 5);
  picture.paint(grid->header(), 5 + grid->header().x() + 1, 5 + grid->header().y() + 1);
  picture.paint(grid->body(), 5 + grid->body().x() + 1, 5 + grid->body().y() + 1);
  picture.save("grid-view.png");
  delete grid;
}

TEST_F(GridFixture, InsertedRowsGoBelowTheCurrentAndRemovedRowsMoveTheSelectionBack) {
  RecordingFrame frame;
  HGridSettings settings;
  settings.items.add(new HColumnSetting("Name", 1, 1, -1));
  HGridView* grid = make(&frame, &settings);  // alpha bravo charlie delta
  grid->selectRow(0);
  // The name would sort before alpha, so finding it at position 1 proves that inserting does not
  // sort again.
  Site echo{strDup("aaa"), 1, 0};
  rows.add(&echo);
  grid->insertRow(1);
  // Directly below alpha, whatever the sort says.
  EXPECT_EQ(grid->order().rowAt(1), 4);
  EXPECT_EQ(grid->currentPosition(), 1);
  EXPECT_EQ(grid->announcedRow(), 4);
  log.taken();
  // The list gives up the row first and the grid is told afterwards, by the index the row had.
  rows.removeAt(4);
  grid->removeRow(4);
  EXPECT_EQ(grid->currentPosition(), 0);
  EXPECT_EQ(grid->announcedRow(), 1);
  // The row in the event is not the announced row: it is 0 here while announcedRow() gives 1.
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"6 1 0", "0 0 0"}));
  // This site is not in the fixture's vector, so TearDown does not free its name.
  delete[] echo.name;
  // An empty list announces no row.
  HPtrArray<void> none;
  grid->setRows(&none);
  EXPECT_EQ(grid->announcedRow(), -1);
  grid->autoAppend = 1;
  log.taken();
  // Even without a current row, Down asks for a new one when autoAppend is set.
  key(*grid, VK_DOWN);
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"5 0 0"}));
  delete grid;
}

TEST_F(GridFixture, APressOnARowOffersItsObjectOnlyWithADragFormat) {
  RecordingFrame frame;
  HGridView* grid = make(&frame, nullptr);
  HDragManager& drags = HDragManager::instance();
  SendMessageA(grid->body().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(*grid, 1, 2));
  EXPECT_EQ(drags.source(), nullptr);
  SendMessageA(grid->body().hwnd(), WM_LBUTTONUP, 0, cellPoint(*grid, 1, 2));

  // One non-zero entry in the mapping's format is enough to make rows draggable. The mapping
  // belongs to the fixture, so the change ends with this test.
  mapping.dragFormat()[2] = 7;
  SendMessageA(grid->body().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(*grid, 1, 2));
  EXPECT_EQ(drags.source(), grid);
  ASSERT_NE(drags.offer(), nullptr);
  EXPECT_EQ(drags.offer()->format[2], 7u);
  ASSERT_EQ(drags.offer()->objects.count(), 1);
  // The offer carries the address of the row's own object, found by going from position 2 through
  // the order to the index.
  EXPECT_EQ(drags.offer()->objects.at(0), &sites[grid->order().rowAt(2)]);
  // The drag manager is shared by the whole process, so the release also keeps this offer from
  // reaching later tests.
  SendMessageA(grid->body().hwnd(), WM_LBUTTONUP, 0, cellPoint(*grid, 1, 2));
  EXPECT_EQ(drags.offer(), nullptr);
  // Below the last row there is nothing to drag.
  SendMessageA(grid->body().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, grid->body().client().cy - 2));
  EXPECT_EQ(drags.source(), nullptr);
  SendMessageA(grid->body().hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, grid->body().client().cy - 2));
  log.taken();
  delete grid;
}
