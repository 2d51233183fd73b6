// Work posted on this thread and from other threads runs from the message
// loop, from a modal dialog's loop and from the busy pump, in posting
// order; the pump drops user input and keeps painting.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HUiCallQueue.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/core/HDialogWindow.h"
#include "window/core/busyPump.h"

namespace {
std::vector<std::string> ran;

// A call that notes its name when it runs; the name lives in static
// storage, so clones share it.
HCallback* note(const char* name) {
  return new HMethodCallback(const_cast<char*>(name), [](void* n) {
    ran.push_back(static_cast<const char*>(n));
    return 0;
  });
}

void postFromWorker(std::vector<const char*> names) {
  std::thread worker([names] {
    for (const char* name : names) HUiCallQueue::instance().post(note(name));
  });
  worker.join();
}

using Names = std::vector<std::string>;

class PostingDialog : public HDialogWindow {
 public:
  PostingDialog() : HDialogWindow(nullptr, "posting", 10, 10, 200, 100) {}
  void onInit() override {
    // The dialog is the only window: work goes to it.
    HDeferredCalls::instance().add(note("d1"));
    HDeferredCalls::instance().add(note("d2"));
    postFromWorker({"t1", "t2"});
    HUiCallQueue::instance().post(new HMethodCallback(this, [](void* dialog) {
      ran.push_back("end");
      static_cast<PostingDialog*>(dialog)->accept();
      return 0;
    }));
  }
};
}  // namespace

TEST(postToMainWindow, WorkRunsFromTheMessageLoopInPostingOrder) {
  settleThread();
  installCallQueuePoster();
  ran.clear();
  HostWindow host("loop");
  mainWindowHandle = host.hwnd();
  HDeferredCalls::instance().add(note("d1"));
  HDeferredCalls::instance().add(note("d2"));
  postFromWorker({"t1", "t2", "t3"});
  EXPECT_TRUE(ran.empty());
  // WM_QUIT is taken only once the queue is empty.
  PostQuitMessage(3);
  EXPECT_EQ(runMessageLoop(), 3);
  EXPECT_EQ(ran, Names({"d1", "d2", "t1", "t2", "t3"}));
  mainWindowHandle = nullptr;
  settleThread();
}

TEST(postToMainWindow, WithoutMainWindowWorkRunsInTheModalDialog) {
  settleThread();
  installCallQueuePoster();
  ran.clear();
  DialogGuard guard;
  PostingDialog dialog;
  EXPECT_EQ(dialog.runModal(), 1);
  EXPECT_EQ(ran, Names({"d1", "d2", "t1", "t2", "end"}));
  EXPECT_EQ(dialogList().count(), 0);
  settleThread();
}

TEST(postToMainWindow, NestedDialogsTakeTheWorkInnermostFirst) {
  settleThread();
  installCallQueuePoster();
  HDialogWindow outer(nullptr, "outer", 0, 0, 200, 100);
  HDialogWindow inner(nullptr, "inner", 20, 20, 150, 80);
  ASSERT_EQ(outer.showModeless(), 1);
  ASSERT_EQ(inner.showModeless(), 1);
  ASSERT_EQ(dialogList().count(), 2);
  HWND innerWindow = inner.hwnd();
  HWND outerWindow = outer.hwnd();
  postToMainWindow(WM_USER + 7);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  EXPECT_EQ(message.hwnd, innerWindow);
  inner.closeModeless();
  EXPECT_FALSE(IsWindow(innerWindow));
  EXPECT_EQ(dialogList().count(), 1);
  EXPECT_EQ(GetActiveWindow(), outerWindow);
  postToMainWindow(WM_USER + 7);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  EXPECT_EQ(message.hwnd, outerWindow);
  outer.closeModeless();
  // With no window at all nothing is posted.
  postToMainWindow(WM_USER + 7);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  settleThread();
}

TEST(pumpMessages, RunsPostedWorkAndPaintsButDropsInput) {
  settleThread();
  installCallQueuePoster();
  ran.clear();
  HostWindow host("pump");
  ShowWindow(host.hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(host.hwnd());
  mainWindowHandle = host.hwnd();
  HDeferredCalls::instance().add(note("d1"));
  postFromWorker({"t1"});
  HDeferredCalls::instance().add(note("d2"));
  PostMessageA(host.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  PostMessageA(host.hwnd(), WM_LBUTTONDOWN, 0, 0);
  InvalidateRect(host.hwnd(), nullptr, TRUE);
  ASSERT_TRUE(GetUpdateRect(host.hwnd(), nullptr, FALSE));

  EXPECT_EQ(pumpMessages(), 0);
  EXPECT_EQ(ran, Names({"d1", "d2", "t1"}));
  EXPECT_TRUE(host.keys.empty());
  EXPECT_FALSE(GetUpdateRect(host.hwnd(), nullptr, FALSE));
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_MOUSELAST, PM_NOREMOVE));
  mainWindowHandle = nullptr;
  settleThread();
}

TEST(pumpMessages, KeepsQuitForTheOuterLoop) {
  settleThread();
  HostWindow host("quit");
  PostMessageA(host.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  PostQuitMessage(9);
  processPendingMessages();
  // The outer loop still ends, with the code that was asked for.
  EXPECT_EQ(runMessageLoop(), 9);
  EXPECT_TRUE(host.keys.empty());
  settleThread();
}
