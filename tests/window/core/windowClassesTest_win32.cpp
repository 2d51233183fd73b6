// Painting, popups, the hover tracker and character requests of the window
// class tree.
#include <gtest/gtest.h>

#include "foundation/notify/HMessage.h"
#include "foundation/notify/HNotifyMessage.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/controls/HLabel.h"
#include "window/core/HApplication.h"
#include "window/core/HBrushCache.h"
#include "window/core/HCanvas.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HHoverTracker.h"
#include "window/core/HPaintEvent.h"
#include "window/core/HPopupWindow.h"

namespace {
// Remembers the canvas it was painted on and counts mouse-leave calls. The canvas pointer is kept
// for comparing addresses only; whether it had a device context is noted during the paint itself,
// while the canvas is certainly alive.
class PaintingChild : public RecordingChild {
 public:
  explicit PaintingChild(HWindow* parent) : RecordingChild(parent, nullptr, nullptr, 60) {}
  void paint(HCanvas& canvas) override {
    painted = &canvas;
    paintedOnDc = canvas.context() && canvas.context()->dc;
    HChildWindow::paint(canvas);
  }
  void mouseLeft() override { ++left; }
  HCanvas* painted = nullptr;
  bool paintedOnDc = false;
  int left = 0;
};

class TypingChild : public RecordingChild {
 public:
  explicit TypingChild(HWindow* parent) : RecordingChild(parent, nullptr) {}
};

// Takes the place of a window's procedure to catch WM_CHAR, which it swallows by returning 0, and
// hands the other messages to the procedure it replaced. A window procedure cannot carry captured
// state, so the result and the replaced procedure live in globals, and framePrevious must be set
// for forwarding to work.
LRESULT CALLBACK recordChar(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC framePrevious = nullptr;
WPARAM typed = 0;
LPARAM typedBits = 0;
LRESULT CALLBACK recordChar(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) {
    typed = wParam;
    typedBits = lParam;
    return 0;
  }
  return CallWindowProcW(framePrevious, window, message, wParam, lParam);
}
}  // namespace

TEST(HChildWindow, PaintsOnTheCanvasItsListenersThenHearOf) {
  settleThread();
  HostWindow host("paint");
  PaintingChild child(&host);
  ShowWindow(host.hwnd(), SW_SHOWNOACTIVATE);
  MessageLog listener;
  child.link(&listener);
  InvalidateRect(child.hwnd(), nullptr, TRUE);
  // UpdateWindow sends WM_PAINT straight to the window procedure, so the painting is finished on
  // return without a message loop.
  UpdateWindow(child.hwnd());
  ASSERT_NE(child.painted, nullptr);
  EXPECT_TRUE(child.paintedOnDc);
  HPaintEvent* event = nullptr;
  // The log holds other messages too, so the type is checked before the cast. The last paint event
  // wins.
  for (HMessage* m : listener.messages) {
    if (m->type == kPaintEventType) event = static_cast<HPaintEvent*>(m);
  }
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->code, 0);
  EXPECT_EQ(event->window, &child);
  EXPECT_EQ(event->canvas, child.painted);
  // Nothing may be left to update, or Windows would go on asking for the same paint.
  EXPECT_FALSE(GetUpdateRect(child.hwnd(), nullptr, FALSE));
  // The listener is declared after the child and so is destroyed before it; the link is cut while
  // both still exist.
  child.unlink(&listener);
  settleThread();
}

TEST(frameWindowProc, NoBackgroundColourIsNotErased) {
  settleThread();
  HostWindow host("erase");
  RecordingChild child(&host, nullptr);
  HDC dc = GetDC(child.hwnd());
  child.setBackground(colorNone);
  // A non-zero answer tells Windows that the erasing has been dealt with, so it does not leave the
  // background marked for erasing.
  EXPECT_EQ(SendMessageA(child.hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  ReleaseDC(child.hwnd(), dc);
  settleThread();
}

TEST(HWindow, CharacterRequestsAreTypedIntoTheWindow) {
  settleThread();
  HostWindow host("chars");
  TypingChild child(&host);
  // The wide-character call makes this a Unicode window procedure, so WM_CHAR arrives as UTF-16.
  // That is why recordChar forwards through CallWindowProcW.
  framePrevious =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(child.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordChar)));
  // The framework's character is the Windows-1251 byte 0xE9, whatever lies
  // above it; the window receives the letter itself.
  HCharRequest request(0x1E9);
  EXPECT_EQ(child.handleMessage(&request), 1);
  EXPECT_EQ(typed, static_cast<WPARAM>(L'й'));
  // Only the low byte of 0x1E9 is used: 0xE9 becomes the letter in wParam and is repeated in
  // lParam from bit 16 up, giving 0xE90000.
  EXPECT_EQ(typedBits, 0xE9 << 16);
  // A character event is a different message from a request and is answered with 0, meaning not
  // handled.
  HCharEvent other('x');
  EXPECT_EQ(child.handleMessage(&other), 0);
  SetWindowLongPtrW(child.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(framePrevious));
  settleThread();
}

TEST(HPopupWindow, ClosesItselfWhenItLosesActivation) {
  settleThread();
  HApplication application("PopupTest");
  HostWindow main("main");
  application.setMainWindow(&main);
  mainWindowHandle = main.hwnd();
  // Made on the heap and not deleted here, since losing activation makes the popup destroy itself.
  // It gets no parent argument; the application's main window becomes its parent, so that has to
  // be set first.
  HPopupWindow* popup = new HPopupWindow(10, 10, 100, 80, 1);
  EXPECT_EQ(popup->parent(), &main);
  EXPECT_EQ(popup->kind(), static_cast<int>(kPopupKind));
  EXPECT_EQ(GetWindow(popup->hwnd(), GW_OWNER), main.hwnd());
  ASSERT_EQ(popupWindows().count(), 1);
  // While a popup is open the owner's caption stays active.
  EXPECT_EQ(SendMessageA(main.hwnd(), WM_NCACTIVATE, FALSE, 0), 1);
  // The handle is read before the message is sent, because the popup object must not be touched
  // afterwards.
  HWND popupWindow = popup->hwnd();
  SendMessageA(popupWindow, WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(popupWindows().count(), 0);
  EXPECT_FALSE(IsWindow(popupWindow));
  EXPECT_EQ(main.children().count(), 0);
  // The main window is destroyed before the application, being declared later, so both references
  // to it are cleared first.
  application.setMainWindow(nullptr);
  mainWindowHandle = nullptr;
  settleThread();
}

TEST(HPopupWindow, AnOnlyChildFillsIt) {
  settleThread();
  HApplication application("PopupTest");
  HostWindow main("main");
  application.setMainWindow(&main);
  HPopupWindow popup(10, 10, 150, 90, 0);
  RecordingChild* only = new RecordingChild(&popup, nullptr);
  popup.setClient(HRect(0, 0, 150, 90));
  popup.notifySized();
  // As the single child it is stretched to the whole client area when the popup is told of its
  // size.
  EXPECT_EQ(only->width(), 150);
  EXPECT_EQ(only->height(), 90);
  RecordingChild* second = new RecordingChild(&popup, nullptr);
  popup.setClient(HRect(0, 0, 120, 70));
  popup.notifySized();
  // With two children nothing is stretched: the first keeps the 150 it got earlier although the
  // client is now 120 wide, and the second keeps its own 40.
  EXPECT_EQ(only->width(), 150);
  EXPECT_EQ(second->width(), 40);
  application.setMainWindow(nullptr);
  settleThread();
}

TEST(HHoverTracker, TellsWindowsTheMouseLeftAndStopsWhenNoneIsLeft) {
  settleThread();
  HostWindow host("hover");
  mainWindowHandle = host.hwnd();
  PaintingChild* tracked = new PaintingChild(&host);
  PaintingChild* gone = new PaintingChild(&host);
  HHoverTracker& tracker = HHoverTracker::instance();
  tracked->trackMouseLeave();
  gone->trackMouseLeave();
  // Asking twice must not register the window twice: later a single tick reports one leave, not
  // two.
  tracked->trackMouseLeave();
  EXPECT_TRUE(tracker.hasTimer());
  // A tracked window that is destroyed is dropped. Only its address is
  // compared, read back through a volatile copy since the window is gone.
  const HWindow* volatile goneAddress = gone;
  delete gone;
  EXPECT_FALSE(tracker.isTracking(goneAddress));
  EXPECT_TRUE(tracker.isTracking(tracked));
  // The cursor is far from every window.
  SetCursorPos(1200, 1000);
  // Called directly rather than waiting for the timer. The window is told once and dropped, and as
  // it was the last one tracked, the timer stops as well.
  tracker.tick();
  EXPECT_EQ(tracked->left, 1);
  EXPECT_FALSE(tracker.isTracking(tracked));
  EXPECT_FALSE(tracker.hasTimer());
  tracker.tick();
  EXPECT_EQ(tracked->left, 1);
  mainWindowHandle = nullptr;
  settleThread();
}

TEST(frameWindowProc, LabelsOfOneColourShareOneCachedBrush) {
  settleThread();
  HostWindow host("labels");
  HLabel* first = new HLabel(&host, 0, "one", 0, 0, 50, 20);
  HLabel* second = new HLabel(&host, 0, "two", 0, 30, 50, 20);
  HLabel* third = new HLabel(&host, 0, "three", 0, 60, 50, 20);
  third->setBackground(HColor(1, 2, 3));
  HDC dc = GetDC(host.hwnd());
  // Sends the host the message a static control sends its parent before drawing; the answer is the
  // brush handle.
  auto brushOf = [&](HLabel* label) {
    return SendMessageA(host.hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(label->hwnd()));
  };
  LRESULT shared = brushOf(first);
  EXPECT_NE(shared, 0);
  // Counted once the shared colour is in the cache, so the second label must add nothing and the
  // third, with its own colour, exactly one brush.
  int afterFirst = HBrushCache::instance().count();
  EXPECT_EQ(brushOf(second), shared);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  LRESULT own = brushOf(third);
  EXPECT_NE(own, shared);
  EXPECT_EQ(brushOf(third), own);
  LOGBRUSH made = {};
  GetObjectA(reinterpret_cast<HBRUSH>(own), sizeof made, &made);
  EXPECT_EQ(made.lbColor, RGB(1, 2, 3));
  // The new colour added exactly one brush.
  EXPECT_EQ(HBrushCache::instance().count(), afterFirst + 1);
  ReleaseDC(host.hwnd(), dc);
  settleThread();
}

TEST(HWindow, PointsMapBetweenClientAreasAndAncestorsAreFound) {
  settleThread();
  HApplication application("MapTest");
  HostWindow host("map");
  application.setMainWindow(&host);
  RecordingChild* panel = new RecordingChild(&host, nullptr, nullptr, 200);
  RecordingChild* inner = new RecordingChild(panel, nullptr);
  panel->move(10, 20, 200, 100);
  inner->move(5, 6, 40, 20);
  HPoint point(1, 2);
  // The offsets of both levels add up: 1 + 5 + 10 = 16 across and 2 + 6 + 20 = 28 down.
  inner->mapPoint(&host, point);
  EXPECT_EQ(point.x, 16);
  EXPECT_EQ(point.y, 28);
  HPoint onScreen(0, 0);
  // A null target means screen coordinates.
  inner->mapPoint(nullptr, onScreen);
  POINT expected = {0, 0};
  ClientToScreen(inner->hwnd(), &expected);
  EXPECT_EQ(onScreen.x, expected.x);
  EXPECT_EQ(onScreen.y, expected.y);
  // The ancestor right under the main window.
  EXPECT_EQ(inner->topLevelAncestor(), panel);
  EXPECT_EQ(panel->topLevelAncestor(), &host);
  EXPECT_EQ(host.topLevelAncestor(), nullptr);
  EXPECT_EQ(inner->isInDialog(), 0);
  application.setMainWindow(nullptr);
  settleThread();
}
