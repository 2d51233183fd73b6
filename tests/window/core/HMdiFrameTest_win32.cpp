/*
 * Checks how an MDI frame and its document windows keep in step: cascade, window lists,
 * activation, menus, bars, and named holders that live as long as their windows. FrameFixture must
 * come first, since document windows are made without naming a frame and are placed inside the
 * shared mdiClientHandle. A new window joins the frame's list from the message loop, so the tests
 * pump before they count or compare. Activation decides which set of bars and which menu the frame
 * shows, and closing or deleting a window takes it out of the lists again.
 */
#include "window/core/HMdiFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/dialogScripter.h"
#include "tests/window/core/framesTestKit_win32.h"
#include "window/core/HAppSettings.h"
#include "window/core/HChildWindow.h"
#include "window/core/HFrameBars.h"
#include "window/core/HMdiDocumentWindow.h"
#include "window/core/HMenu.h"
#include "window/core/HNamedDocumentWindow.h"
#include "window/core/HStatusBar.h"
#include "window/core/windowGlobals.h"
#include "window/views/panels/HToolBar.h"

using namespace framesTest;

namespace {
// The window's place inside the MDI client.
POINT placeOf(const HMdiDocumentWindow* window) {
  // GetWindowRect answers in screen coordinates, so the corner is converted: a window at 60, 105
  // in a client that starts at 40, 90 is at 20, 15.
  RECT bounds = {};
  GetWindowRect(window->hwnd(), &bounds);
  POINT corner = {bounds.left, bounds.top};
  ScreenToClient(mdiClientHandle, &corner);
  return corner;
}

// A missing list gives an empty vector, so a comparison fails instead of the test crashing.
std::vector<std::string> titlesOf(const HPtrArray<HMenuCommandItem>* items) {
  std::vector<std::string> titles;
  for (int i = 0; items && i < items->count(); ++i) titles.push_back(items->at(i)->title());
  return titles;
}

// Finds the popup by its text, because its position depends on which other popups the bar has.
// Null when the bar has none of that name.
HMENU windowPopupOf(HMENU bar) {
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char text[64] = {};
    GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (std::string(text) == "&Window") return GetSubMenu(bar, i);
  }
  return nullptr;
}

// Windows calls a window visible only if its parents are too, so the frame itself has to be
// showing. False means that at least one of the two bars is hidden.
bool barsShown(HMdiDocumentWindow* window) {
  HFrameBars* bars = window->frameBars();
  return IsWindowVisible(bars->toolBar()->hwnd()) && IsWindowVisible(bars->statusBar()->hwnd());
}

// An MDI frame with its menu, ready for document windows.
struct FrameFixture {
  FrameFixture() {
    settleThread();
    frame = new HMdiFrame;
    frame->installMenu();
    pumpFor(50);
  }
  ~FrameFixture() {
    // The frame goes here, in the destructor's body, while the application and the key area are
    // still alive; members are destroyed only after the body has run.
    delete frame;
    pumpFor(1000);
    settleThread();
  }
  // The order of these members matters: the key area is built before the application and outlives
  // it.
  ProgramKeyArea area;
  FrameApplication application;
  HMdiFrame* frame;
};
}  // namespace

TEST(HMdiFrame, DocumentWindowsCascadeAndListEachOther) {
  FrameFixture fixture;
  HMdiFrame* frame = fixture.frame;
  EXPECT_EQ(frame->kind(), kMdiFrameKind);
  ASSERT_NE(mdiClientHandle, nullptr);
  EXPECT_EQ(menuTexts(GetMenu(frame->hwnd())), std::vector<std::string>({"&File", "&Options", "&Window", "&Help"}));

  // Each opens with a view inside, as a document does.
  HMdiDocumentWindow* one = new HMdiDocumentWindow("one", nullptr);
  new HChildWindow(one, 0, 0, 100, 100, 0);
  HMdiDocumentWindow* two = new HMdiDocumentWindow("two", nullptr);
  new HChildWindow(two, 0, 0, 100, 100, 0);
  // Listed from the message loop, once made.
  EXPECT_EQ(frame->documentCount(), 0);
  pumpFor(100);
  ASSERT_EQ(frame->documentCount(), 2);
  EXPECT_EQ(one->kind(), kMdiChildKind);
  EXPECT_EQ(placeOf(one).x, 0);
  EXPECT_EQ(placeOf(one).y, 0);
  // Each window is offset from the one before by 20 across and 15 down. Without a size record it
  // opens at 500 by 300.
  EXPECT_EQ(placeOf(two).x, 20);
  EXPECT_EQ(placeOf(two).y, 15);
  RECT size = {};
  GetWindowRect(one->hwnd(), &size);
  EXPECT_EQ(size.right - size.left, 500);
  EXPECT_EQ(size.bottom - size.top, 300);

  const std::vector<std::string> both = {"&1 one", "&2 two"};
  EXPECT_EQ(titlesOf(frame->windowListOf(one)), both);
  EXPECT_EQ(titlesOf(frame->windowListOf(two)), both);
  EXPECT_EQ(menuTexts(windowPopupOf(one->frameBars()->menuBar()->handle())), both);

  // The newest is active and on top of the other: its bars and menu show,
  // the other's are hidden.
  EXPECT_EQ(frame->activeDocument(), two);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(mdiClientHandle, WM_MDIGETACTIVE, 0, 0)), two->hwnd());
  // GW_CHILD gives the child at the top of the z-order, and GW_HWNDNEXT the one just below it.
  EXPECT_EQ(GetWindow(mdiClientHandle, GW_CHILD), two->hwnd());
  EXPECT_EQ(GetWindow(two->hwnd(), GW_HWNDNEXT), one->hwnd());
  EXPECT_TRUE(barsShown(two));
  EXPECT_FALSE(barsShown(one));
  // The qualified call reaches the bars the frame owns as a main window; menuBar() on the frame
  // answers with the active document's menu.
  EXPECT_FALSE(IsWindowVisible(frame->HMainWindow::frameBars()->toolBar()->hwnd()));
  EXPECT_EQ(GetMenu(frame->hwnd()), two->frameBars()->menuBar()->handle());
  EXPECT_EQ(frame->menuBar(), two->frameBars()->menuBar());
  DialogScripter::savePng(frame->hwnd(), "mdiFrame-opened.png");

  // Choosing the first from the list activates it.
  HMenuCommandItem* first = frame->windowListOf(two)->at(0);
  SendMessageA(frame->hwnd(), WM_COMMAND, static_cast<WPARAM>(first->id()), 0);
  pumpFor(50);
  EXPECT_EQ(frame->activeDocument(), one);
  EXPECT_TRUE(barsShown(one));
  EXPECT_FALSE(barsShown(two));
  EXPECT_EQ(GetMenu(frame->hwnd()), one->frameBars()->menuBar()->handle());
  DialogScripter::savePng(frame->hwnd(), "mdiFrame-first-chosen.png");

  // A new menu (after a change of language) gives every window a fresh
  // copy with its list, and the active one's still shows.
  HMenu* oldMenu = one->frameBars()->menuBar();
  // Taking "&Options" out marks the old copy: finding it again below proves that the menu was
  // built anew. The old pointer is not used after installMenu().
  oldMenu->remove(oldMenu->findItem(nullptr, "&Options"));
  frame->installMenu();
  pumpFor(50);
  EXPECT_EQ(menuTexts(one->frameBars()->menuBar()->handle()),
            std::vector<std::string>({"&File", "&Options", "&Window", "&Help"}));
  EXPECT_EQ(menuTexts(windowPopupOf(two->frameBars()->menuBar()->handle())), both);
  EXPECT_EQ(titlesOf(frame->windowListOf(one)), both);
  EXPECT_EQ(GetMenu(frame->hwnd()), one->frameBars()->menuBar()->handle());
  EXPECT_TRUE(barsShown(one));
  EXPECT_FALSE(barsShown(two));

  // A window that goes leaves every list; the frame shows its own bars when
  // none is left.
  delete one;
  pumpFor(50);
  EXPECT_EQ(frame->documentCount(), 1);
  // The numbers follow the place in the list, so "&2 two" turns into "&1 two".
  EXPECT_EQ(titlesOf(frame->windowListOf(two)), std::vector<std::string>({"&1 two"}));
  EXPECT_EQ(frame->activeDocument(), two);
  delete two;
  pumpFor(50);
  EXPECT_EQ(frame->documentCount(), 0);
  EXPECT_EQ(frame->activeDocument(), nullptr);
  EXPECT_EQ(GetMenu(frame->hwnd()), frame->HMainWindow::frameBars()->menuBar()->handle());
  EXPECT_TRUE(IsWindowVisible(frame->HMainWindow::frameBars()->toolBar()->hwnd()));
}

TEST(HMdiFrame, TheCascadeRestartsAtTheClientsEdgeAndTheEleventhHasNoAccelerator) {
  FrameFixture fixture;
  HMdiFrame* frame = fixture.frame;
  RECT client = {};
  GetClientRect(mdiClientHandle, &client);
  std::vector<HMdiDocumentWindow*> windows;
  // Eleven windows, one more than the entries that get an accelerator.
  for (int i = 1; i <= 11; ++i) {
    windows.push_back(new HMdiDocumentWindow(("w" + std::to_string(i)).c_str(), nullptr));
  }
  pumpFor(200);
  ASSERT_EQ(frame->documentCount(), 11);
  int expectedX = 0;
  int expectedY = 0;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (i > 0) {
      expectedX += 20;
      expectedY += 15;
      // Reaching either edge sends both coordinates back to zero. In a client of 700 by 400, the
      // window at index 7 would start at 140, 105 and end at 405 down, so it goes to 0, 0 and
      // index 8 to 20, 15.
      if (expectedX + 500 >= client.right || expectedY + 300 >= client.bottom) expectedX = expectedY = 0;
    }
    EXPECT_EQ(placeOf(windows[i]).x, expectedX) << i;
    EXPECT_EQ(placeOf(windows[i]).y, expectedY) << i;
  }
  std::vector<std::string> titles = titlesOf(frame->windowListOf(windows[0]));
  ASSERT_EQ(titles.size(), 11u);
  // The tenth entry still has its ampersand, in front of the 1; the eleventh has a plain number.
  EXPECT_EQ(titles[9], "&10 w10");
  EXPECT_EQ(titles[10], "11 w11");
  frame->closeDocuments();
  pumpFor(100);
  EXPECT_EQ(frame->documentCount(), 0);
}

TEST(HMdiFrame, MaximisingOneOpensTheNextMaximisedAndASizeRecordFollows) {
  FrameFixture fixture;
  HWindowSizeRecord record;
  record.width = 320;
  record.height = 200;
  // The window goes on writing its size into the record after opening, so the record has to
  // outlive it. Here closeDocuments() closes the window while the record still exists.
  HMdiDocumentWindow* sized = new HMdiDocumentWindow("sized", &record);
  pumpFor(50);
  RECT bounds = {};
  GetWindowRect(sized->hwnd(), &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 320);
  EXPECT_EQ(bounds.bottom - bounds.top, 200);
  MoveWindow(sized->hwnd(), 0, 0, 350, 210, TRUE);
  pumpFor(50);
  EXPECT_EQ(record.width, 350);
  EXPECT_EQ(record.height, 210);

  SendMessageA(sized->hwnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  pumpFor(50);
  // Maximising one document is remembered in the settings, which is how the next one opens
  // maximised though it has no record; restoring clears the value.
  EXPECT_EQ(fixture.application.settings()->panelMaximized, 1);
  HMdiDocumentWindow* next = new HMdiDocumentWindow("next", nullptr);
  pumpFor(50);
  EXPECT_TRUE(IsZoomed(next->hwnd()));
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(mdiClientHandle, WM_MDIGETACTIVE, 0, 0)), next->hwnd());
  EXPECT_EQ(GetWindow(mdiClientHandle, GW_CHILD), next->hwnd());
  SendMessageA(next->hwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  pumpFor(50);
  EXPECT_EQ(fixture.application.settings()->panelMaximized, 0);

  // A kept window stays when the frame closes its documents.
  next->setKeep(1);
  fixture.frame->closeDocuments();
  pumpFor(50);
  // The kept window leaves the frame's list although it stays open, so the test has to delete it
  // itself.
  EXPECT_EQ(fixture.frame->documentCount(), 0);
  EXPECT_TRUE(IsWindow(next->hwnd()));
  delete next;
}

namespace {
// Reports to variables of the test through pointers, so that its end can still be seen once the
// object is gone. The log and the flag must therefore outlive the holder.
class RecordingHolder : public HNamedDocumentWindow {
 public:
  RecordingHolder(const char* title, const char* name, std::vector<std::string>* log, bool* gone)
      : HNamedDocumentWindow(title, name, nullptr), log_(log), gone_(gone) {}
  ~RecordingHolder() override { *gone_ = true; }
  void onWindowSized() override { log_->push_back("sized"); }
  void onWindowClosing() override { log_->push_back("closing"); }

 private:
  std::vector<std::string>* log_;
  bool* gone_;
};
}  // namespace

TEST(HNamedDocumentWindow, IsFoundByNameAndGoesWithItsWindow) {
  FrameFixture fixture;
  std::vector<std::string> log;
  bool firstGone = false;
  bool secondGone = false;
  RecordingHolder* first = new RecordingHolder("First", "doc:first", &log, &firstGone);
  RecordingHolder* second = new RecordingHolder("Second", "doc:second", &log, &secondGone);
  pumpFor(100);
  EXPECT_EQ(fixture.frame->activeDocument(), second->window());
  // The lookup returns the holder and also activates its window, which the next check sees after
  // pumping.
  EXPECT_EQ(activateDocumentWindow("doc:first"), first);
  pumpFor(50);
  EXPECT_EQ(fixture.frame->activeDocument(), first->window());
  EXPECT_EQ(activateDocumentWindow("doc:none"), nullptr);
  // Names are compared with case, and a name that is not found leaves the active window as it was.
  EXPECT_EQ(activateDocumentWindow("DOC:FIRST"), nullptr);
  EXPECT_EQ(fixture.frame->activeDocument(), first->window());
  // The log is searched rather than compared whole, since both holders write to it and the number
  // of sizings is not fixed.
  EXPECT_NE(std::find(log.begin(), log.end(), "sized"), log.end());

  // Closed by the user: the holder hears it and goes with the window.
  HWND window = second->window()->hwnd();
  SendMessageA(window, WM_CLOSE, 0, 0);
  pumpFor(100);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(secondGone);
  EXPECT_NE(std::find(log.begin(), log.end(), "closing"), log.end());
  EXPECT_EQ(HNamedDocumentWindow::all().count(), 1);
  EXPECT_EQ(activateDocumentWindow("doc:second"), nullptr);
  // Deleting the window from the program takes its holder along too, so first must not be used
  // after this.
  delete first->window();
  EXPECT_TRUE(firstGone);
  EXPECT_EQ(HNamedDocumentWindow::all().count(), 0);
}
