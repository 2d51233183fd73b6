/*
 * The tests run timers on real WM_TIMER messages. A timer takes its id from the shared
 * HTimerTable; ticks that reach the main window are led by that id to the timer's callback. The
 * callback made by countTicks counts into the shared ticks and ends the message loop at the third.
 * mainWindowHandle is global, so each test sets it before making timers and leaves it null.
 */
#include "window/core/HTimer.h"

#include <gtest/gtest.h>

#include "foundation/notify/HCallback.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/core/HTimerTable.h"

namespace {
int ticks = 0;

HCallback* countTicks() {
  return new HMethodCallback(nullptr, [](void*) {
    // Testing for exactly 3 posts a single quit, even if more ticks follow.
    if (++ticks == 3) PostQuitMessage(0);
    return 0;
  });
}

bool timerMessageWithin(DWORD ms) {
  DWORD start = GetTickCount();
  MSG message;
  // The unsigned difference stays right when the tick count wraps around to 0.
  while (GetTickCount() - start < ms) {
    // The message is taken but not dispatched, so waiting for a tick runs no callback.
    if (PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) return true;
    Sleep(5);
  }
  return false;
}
}  // namespace

TEST(HTimer, FiresOnTheMainWindowUnderItsTableId) {
  settleThread();
  HostWindow host("timers");
  mainWindowHandle = host.hwnd();
  ticks = 0;
  HTimer* first = new HTimer(1000, new HNullCall);
  HTimer* second = new HTimer(1000, new HNullCall);
  HTimer* third = new HTimer(1000, new HNullCall);
  EXPECT_EQ(first->id(), 1);
  EXPECT_EQ(second->id(), 2);
  EXPECT_EQ(third->id(), 3);
  // This frees id 2, the lowest free one, so the next timer takes it over.
  delete second;
  HTimer* ticking = new HTimer(10, countTicks());
  EXPECT_EQ(ticking->id(), 2);
  EXPECT_EQ(HTimerTable::instance().at(2), ticking);
  {
    DialogGuard guard(5000);
    EXPECT_EQ(runMessageLoop(), 0);
    EXPECT_FALSE(DialogGuard::expired);
  }
  EXPECT_GE(ticks, 3);
  delete ticking;
  delete first;
  delete third;
  // A tick already queued for a destroyed timer does nothing.
  SendMessageA(host.hwnd(), WM_TIMER, 2, 0);
  EXPECT_GE(ticks, 3);
  mainWindowHandle = nullptr;
  settleThread();
}

TEST(HTimer, WithoutMainWindowItIsKilledUnderItsOwnId) {
  settleThread();
  mainWindowHandle = nullptr;
  ticks = 0;
  // Without a window, Windows picks the timer's id itself and ignores the one asked for. Killing
  // it under table id 1 would leave it running.
  HTimer* timer = new HTimer(1, countTicks());
  ASSERT_TRUE(timerMessageWithin(2000));
  delete timer;
  settleThread();
  // Once deleted, the timer Windows made for it is gone too.
  EXPECT_FALSE(timerMessageWithin(200));
  // Its callback never ran: a timer needs the main window.
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(HTimerTable::instance().at(1), nullptr);
  settleThread();
}
