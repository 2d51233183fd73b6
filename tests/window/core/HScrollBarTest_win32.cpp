/*
 * The tests drive the two scroll bars that are part of a child window's own frame. Each puts a
 * ScrolledWindow into a RecordingFrame, sets a range on a bar and then steps it, either by a
 * direct call or by a scroll message sent to the window. Results are read from both ends: the
 * position the bar keeps and the numbers GetScrollInfo returns. Steps made by messages also come
 * back through onCommand, which records the bar they came from.
 */
#include "window/core/HScrollBar.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "tests/window/controls/controlHarness.h"

namespace {
// A child window that records the scroll commands it hears.
class ScrolledWindow : public HChildWindow {
 public:
  explicit ScrolledWindow(HWindow* parent) : HChildWindow(parent, 0, 0, 200, 150, 0) {}
  int onCommand(HWindow* source, HMessage* message) override {
    if (message->type == kChangeMessageType) sources.push_back(source);
    return 1;
  }
  // The cast is unchecked and relies on the window creating its bars as HScrollBar.
  HScrollBar* vertical() const { return static_cast<HScrollBar*>(verticalBar()); }
  HScrollBar* horizontal() const { return static_cast<HScrollBar*>(horizontalBar()); }
  std::vector<HWindow*> sources;
};

SCROLLINFO shownInfo(HWND window, int bar) {
  // GetScrollInfo needs the size and the mask filled in beforehand; if the call fails, the numbers
  // stay zero.
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &info);
  return info;
}
}  // namespace

TEST(HScrollBar, ChildWindowsOwnTwoBarsOnTheirOwnWindow) {
  RecordingFrame frame;
  ScrolledWindow window(&frame);
  ASSERT_TRUE(window.hwnd());
  ASSERT_TRUE(window.vertical());
  ASSERT_TRUE(window.horizontal());
  // A bar has no window of its own: its handle is the scrolled window's, and controlId tells the
  // two bars apart.
  EXPECT_EQ(window.vertical()->hwnd(), window.hwnd());
  EXPECT_EQ(window.vertical()->handle()->controlId, SB_VERT);
  EXPECT_EQ(window.horizontal()->handle()->controlId, SB_HORZ);
  EXPECT_EQ(std::strcmp(window.vertical()->kindName(), "SCROLLBAR"), 0);
  // The bars are no child controls of the window.
  EXPECT_EQ(window.children().count(), 0);
  EXPECT_EQ(window.vertical()->parent(), &window);
}

TEST(HScrollBar, NumbersAreShownOnTheWindowsBar) {
  RecordingFrame frame;
  ScrolledWindow window(&frame);
  HScrollBar* bar = window.vertical();
  // The bottom is the last position where a full page still fits: 99 - 10 + 1 = 90.
  bar->setRange(0, 99, 10);
  bar->toBottom();
  SCROLLINFO info = shownInfo(window.hwnd(), SB_VERT);
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 99);
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(info.nPos, 90);

  // The range 0..9 has 10 positions, so the page of 20 is cut to 10. Windows is given zeros, while
  // the model keeps the real page.
  window.horizontal()->setRange(0, 9, 20);  // everything visible: shown disabled
  info = shownInfo(window.hwnd(), SB_HORZ);
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 0);
  EXPECT_EQ(info.nPage, 0u);
  EXPECT_EQ(info.nPos, 0);
  EXPECT_EQ(window.horizontal()->model().page(), 10);
}

TEST(HScrollBar, EveryStepIsBroadcastEvenWhenNothingMoves) {
  RecordingFrame frame;
  ScrolledWindow window(&frame);
  EventLog log;
  window.vertical()->link(&log);
  window.vertical()->setRange(0, 99, 10);
  // The position is already 0 and cannot move, yet the two calls leave two changes in the log.
  window.vertical()->lineUp();
  EXPECT_EQ(window.vertical()->position(), 0);
  EXPECT_EQ(log.events, (std::vector<std::string>{"change", "change"}));
}

TEST(HScrollBar, ScrollMessagesStepTheModelAndReachTheWindow) {
  RecordingFrame frame;
  ScrolledWindow window(&frame);
  HScrollBar* bar = window.vertical();
  bar->setRange(0, 99, 10);
  struct Case {
    int request;
    int position;
  };
  // The cases build on each other, each starting where the last one ended. A page step is the page
  // less one, so 1 + 9 gives 10 and going back gives 1.
  const Case cases[] = {{SB_LINEDOWN, 1}, {SB_PAGEDOWN, 10}, {SB_PAGEUP, 1}, {SB_LINEUP, 0}};
  for (const Case& c : cases) {
    SendMessageA(window.hwnd(), WM_VSCROLL, MAKEWPARAM(c.request, 0), 0);
    EXPECT_EQ(bar->position(), c.position) << c.request;
  }
  // One source for each message sent; the setRange above adds none.
  EXPECT_EQ(window.sources.size(), 4u);
  EXPECT_EQ(window.sources.back(), bar);
  // Dragging scrolls only on release.
  SendMessageA(window.hwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), 0);
  // SB_BOTTOM is not acted on either: the position stays 0 instead of going to 90.
  SendMessageA(window.hwnd(), WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  EXPECT_EQ(bar->position(), 0);
  EXPECT_EQ(window.sources.size(), 4u);

  // A page of 50 steps by 49. The horizontal message leaves the vertical bar where it was.
  window.horizontal()->setRange(0, 500, 50);
  SendMessageA(window.hwnd(), WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  EXPECT_EQ(window.horizontal()->position(), 49);
  EXPECT_EQ(bar->position(), 0);
}

TEST(HScrollBar, ThumbPositionsPastSixteenBitsAreKept) {
  RecordingFrame frame;
  ScrolledWindow window(&frame);
  HScrollBar* bar = window.vertical();
  bar->setRange(0, 200000, 100);
  bar->setPosition(70000);
  // The message carries only the low 16 bits of the thumb position.
  SendMessageA(window.hwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 70000 & 0xFFFF), 0);
  // The low 16 bits of 70000 are 4464, and a position taken from the message alone would jump
  // there. The full number has to come from the window's bar, where setPosition put it.
  EXPECT_EQ(bar->position(), 70000);
  EXPECT_EQ(shownInfo(window.hwnd(), SB_VERT).nPos, 70000);
}
