// Messages sent to framework windows reach the right virtual operations and
// notifications.
#include "window/core/frameWindowProc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HNotifyMessage.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HMouseEvent.h"

using Log = std::vector<std::string>;

namespace {
// Counts equal entries, since control ids repeat under different parents and one entry can stand
// for several windows.
int countOf(const Log& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}
}  // namespace

TEST(frameWindowProc, RefusedCloseKeepsTheWindowAndItsDeferredCalls) {
  settleThread();
  // Kept outside the host, because the host no longer exists when the flag is read.
  bool destroyed = false;
  HostWindow* host = new HostWindow("close", &destroyed);
  HWND window = host->hwnd();
  ASSERT_NE(window, nullptr);
  // Static, so the lambda can reach it without a capture. It is set to 0 separately because a
  // static initialiser runs once, even if the test is repeated in one process.
  static int deferredRuns = 0;
  deferredRuns = 0;
  HDeferredCalls::instance().add(new HMethodCallback(nullptr, [](void*) { return ++deferredRuns; }));

  // A refusal must have no side effects: the deferred call stays queued and runs with the accepted
  // close below.
  host->allowClose = 0;
  EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(deferredRuns, 0);

  host->allowClose = 1;
  SendMessageA(window, WM_CLOSE, 0, 0);
  // The accepted close runs what was deferred, then Windows destroys the
  // window, which deletes its object.
  EXPECT_EQ(deferredRuns, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(destroyed);
  settleThread();
}

TEST(frameWindowProc, KeysPassThroughTheKeyTable) {
  settleThread();
  HostWindow host("keys");
  // Of these eight codes, 13, 123 and 48 arrive as sent, 108 arrives although it was not sent, and
  // 65, 124 and 0 do not arrive. The reply is 0 for each of them, so the recorded keys are what
  // shows the difference.
  const int sent[] = {109, 113, 13, 65, 123, 124, 48, 0};
  for (int key : sent) EXPECT_EQ(SendMessageA(host.hwnd(), WM_KEYDOWN, key, 0), 0) << key;
  EXPECT_EQ(host.keys, std::vector<int>({108, 13, 123, 48}));
  settleThread();
}

TEST(frameWindowProc, ControlNotificationsReachButtonsAndContainer) {
  settleThread();
  HostWindow host("controls");
  Log& log = host.log;
  // Declared after the host, so these are destroyed first and leave its child list before it
  // deletes what remains there. Their ids are 1 to 4 in this order.
  RecordingChild push(&host, &log, "PUSHBUTTON");
  RecordingChild radio(&host, &log, "RADIOBUTTON");
  RecordingChild label(&host, &log, "LABEL");
  RecordingChild plain(&host, &log);
  struct Case {
    HWND control;
    int code;
    Log expected;
  };
  // A push button's click runs its own handler and then tells the container with type 1, although
  // BN_CLICKED is 0. The radio button keeps its click to itself, and the label's is dropped. The
  // child without a kind name passes a nonzero code on as the type. The last handle belongs to
  // none of these windows and must be ignored.
  const Case cases[] = {
      {push.hwnd(), BN_CLICKED, {"clicked 1", "command 1 1"}},
      {push.hwnd(), 5, {}},
      {radio.hwnd(), BN_CLICKED, {"clicked 2"}},
      {radio.hwnd(), 5, {}},
      {label.hwnd(), BN_CLICKED, {}},
      {plain.hwnd(), 5, {"command 4 5"}},
      {plain.hwnd(), 0, {}},
      {reinterpret_cast<HWND>(0x7777), BN_CLICKED, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    // The id half of wParam is 0 for every case, so the control has to be found by the handle in
    // lParam.
    SendMessageA(host.hwnd(), WM_COMMAND, MAKEWPARAM(0, c.code), reinterpret_cast<LPARAM>(c.control));
    EXPECT_EQ(log, c.expected) << c.code;
  }
  // WM_NOTIFY takes the same route without the button handling.
  log.clear();
  NMHDR header = {plain.hwnd(), 4, 7};
  SendMessageA(host.hwnd(), WM_NOTIFY, 4, reinterpret_cast<LPARAM>(&header));
  // Code 0 from the push button again reaches the container as type 1, but "clicked 1" must not
  // appear this time.
  header.hwndFrom = push.hwnd();
  header.code = 0;
  SendMessageA(host.hwnd(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(log, Log({"command 4 7", "command 1 1"}));
  log.clear();
  settleThread();
}

TEST(frameWindowProc, MinimiseCanBeRefused) {
  settleThread();
  HostWindow host("minimise");
  ShowWindow(host.hwnd(), SW_SHOWNOACTIVATE);
  // A nonzero result from minimise() means refused, so the window must not become an icon.
  host.refuseMinimise = 1;
  EXPECT_EQ(SendMessageA(host.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0), 0);
  EXPECT_FALSE(IsIconic(host.hwnd()));
  EXPECT_EQ(host.log, Log({"minimise"}));
  // The system close of a window is told to its listeners as a key.
  MessageLog listener;
  host.link(&listener);
  // The close that follows is refused: the window is on the stack.
  host.allowClose = 0;
  SendMessageA(host.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(host.log, Log({"minimise", "close"}));
  ASSERT_EQ(listener.messages.size(), 1u);
  ASSERT_EQ(listener.messages[0]->type, kKeyEventType);
  EXPECT_EQ(static_cast<HKeyEvent*>(listener.messages[0])->key, kKeyClose);
  // The listener is declared after the host and is destroyed first, so it is unlinked while both
  // exist.
  host.unlink(&listener);
  settleThread();
}

TEST(frameWindowProc, ChildMouseAndKeyEventsReachListeners) {
  settleThread();
  HostWindow host("events");
  RecordingChild child(&host, nullptr, nullptr, 100);
  MessageLog listener;
  child.link(&listener);
  // The WORD cast packs -5 as 0xFFFB; the event must sign-extend it back to -5 rather than report
  // 65531. Such coordinates occur when the pointer is left of the client area.
  SendMessageA(child.hwnd(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(static_cast<WORD>(-5), 7));
  ASSERT_EQ(listener.messages.size(), 1u);
  ASSERT_EQ(listener.messages[0]->type, kMouseEventType);
  const HMouseEvent* mouse = static_cast<HMouseEvent*>(listener.messages[0]);
  EXPECT_EQ(mouse->code, HMouseEvent::kDoubleClick);
  EXPECT_EQ(mouse->point.x, -5);
  EXPECT_EQ(mouse->point.y, 7);
  // The cast compares the addresses as HNotifier pointers. The listener holds clones, so the
  // sender must survive cloning too.
  EXPECT_EQ(mouse->sender, static_cast<HNotifier*>(&child));

  // Escape is told at once, and as a cancel key once posted messages run.
  SendMessageA(child.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_EQ(listener.messages.size(), 2u);
  EXPECT_EQ(static_cast<HKeyEvent*>(listener.messages[1])->key, VK_ESCAPE);
  HDeferredCalls::instance().runAll();
  ASSERT_EQ(listener.messages.size(), 3u);
  EXPECT_EQ(static_cast<HKeyEvent*>(listener.messages[2])->key, kKeyCancel);
  child.unlink(&listener);
  settleThread();
}

TEST(HChildWindow, ControlIdsFollowTheGreatestAmongSiblings) {
  settleThread();
  // Declared before the host, because the host's destructor deletes the remaining children and
  // they still write here.
  Log log;
  HostWindow host("ids");
  RecordingChild* a = new RecordingChild(&host, &log);
  RecordingChild* b = new RecordingChild(&host, &log);
  RecordingChild* c = new RecordingChild(&host, &log);
  EXPECT_EQ(a->handle()->controlId, 1);
  EXPECT_EQ(b->handle()->controlId, 2);
  EXPECT_EQ(c->handle()->controlId, 3);
  EXPECT_EQ(GetDlgCtrlID(c->hwnd()), 3);
  delete b;
  EXPECT_EQ(host.children().count(), 2);
  // With ids 1 and 3 left, the next is 3 + 1 = 4. Numbering by count would give 3 again and clash
  // with c.
  RecordingChild* d = new RecordingChild(&host, &log);
  EXPECT_EQ(d->handle()->controlId, 4);
  // The sentinel width gives a record without a window.
  RecordingChild* geometry = new RecordingChild(&host, &log, nullptr, kNoWindowWidth);
  ASSERT_NE(geometry->handle(), nullptr);
  EXPECT_EQ(geometry->handle()->window, nullptr);
  EXPECT_EQ(geometry->kind(), static_cast<int>(kChildKind));
  EXPECT_EQ(geometry->handle()->controlId, 5);
  settleThread();
}

TEST(HWindow, DeletingOrDestroyingAParentDeletesEachDescendantOnce) {
  // Both routes must end alike: deleting the object has to destroy the window, and destroying the
  // window has to delete the object, without either happening twice.
  for (bool byWindows : {false, true}) {
    settleThread();
    bool hostGone = false;
    HostWindow* host = new HostWindow("tree", &hostGone);
    Log log;
    // Ids start again under each parent: the panel is 1 and its children are 1 and 2, while the
    // host's second child is 2. That gives two entries for each id, and a total of four shows that
    // nothing was deleted twice.
    RecordingChild* panel = new RecordingChild(host, &log, nullptr, 200);
    new RecordingChild(panel, &log);
    new RecordingChild(panel, &log);
    new RecordingChild(host, &log);
    HWND window = host->hwnd();
    if (byWindows) {
      DestroyWindow(window);
    } else {
      delete host;
    }
    EXPECT_TRUE(hostGone) << byWindows;
    EXPECT_FALSE(IsWindow(window)) << byWindows;
    for (const char* entry : {"deleted 1", "deleted 2"}) EXPECT_EQ(countOf(log, entry), 2) << entry;
    EXPECT_EQ(log.size(), 4u) << byWindows;
  }
  settleThread();
}

TEST(HWindow, DeletingAChildTakesItOutOfItsParent) {
  settleThread();
  Log log;
  HostWindow host("leave");
  RecordingChild* first = new RecordingChild(&host, &log);
  RecordingChild* second = new RecordingChild(&host, &log);
  HWND firstWindow = first->hwnd();
  delete first;
  EXPECT_FALSE(IsWindow(firstWindow));
  ASSERT_EQ(host.children().count(), 1);
  // The list closes up after the removal, so the second child moves to index 0.
  EXPECT_EQ(host.children().at(0), second);
  settleThread();
}

TEST(frameWindowProc, MainWindowHandleIsClearedWhenTheMainWindowGoes) {
  for (bool byWindows : {false, true}) {
    settleThread();
    HostWindow* host = new HostWindow("main");
    // Set by hand, as creating a HostWindow is not what this test relies on to make it the main
    // window.
    mainWindowHandle = host->hwnd();
    if (byWindows) {
      DestroyWindow(host->hwnd());
    } else {
      delete host;
    }
    EXPECT_EQ(mainWindowHandle, nullptr) << byWindows;
    // Reset even if the check above failed, so that a stale handle does not reach the next pass.
    mainWindowHandle = nullptr;
  }
  settleThread();
}

TEST(frameWindowProc, FrameCreatedGivesTheFirstSizeAndTheOnlyChildTheFocus) {
  settleThread();
  HostWindow host("created");
  ShowWindow(host.hwnd(), SW_SHOW);
  RecordingChild child(&host, nullptr, nullptr, 120);
  MessageLog listener;
  child.link(&listener);
  // settleThread would discard posted messages other than paint. This loop dispatches them, so the
  // work that follows creation takes place before the size is read.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(child.client().cx, 120);
  EXPECT_EQ(child.client().cy, 20);
  // Other notifications may arrive as well, so the test looks for one resize among them and does
  // not fix their number or order.
  bool sized = false;
  for (HMessage* m : listener.messages) {
    if (m->type == kNotifyMessageType && static_cast<HNotifyMessage*>(m)->code == kNotifyResized) sized = true;
  }
  EXPECT_TRUE(sized);
  child.unlink(&listener);
  settleThread();
}

TEST(notifyFocusLoss, AncestorsUpToTheCommonOneHearTheFocusLeft) {
  settleThread();
  HostWindow host("focus");
  Log& log = host.log;
  RecordingChild* panel = new RecordingChild(&host, &log, nullptr, 200);  // id 1
  RecordingChild* inner = new RecordingChild(panel, &log);                // id 1 in the panel
  RecordingChild* other = new RecordingChild(&host, &log);                // id 2
  RecordingChild* sibling = new RecordingChild(panel, &log);              // id 2 in the panel
  struct Case {
    HWND losing;
    HWND gaining;
    Log expected;
  };
  // The window losing the focus is not told itself: inner to sibling logs nothing, as the panel is
  // their common ancestor. In the first case "focusLost 1" therefore comes from the panel, which
  // shares id 1 with inner. With no gaining window there is no common ancestor, so the report
  // climbs to the host, which logs without an id.
  const Case cases[] = {
      {inner->hwnd(), other->hwnd(), {"focusLost 1"}},
      {inner->hwnd(), sibling->hwnd(), {}},
      {inner->hwnd(), nullptr, {"focusLost 1", "focusLost"}},
      {inner->hwnd(), panel->hwnd(), {}},
      {panel->hwnd(), inner->hwnd(), {}},
      {other->hwnd(), inner->hwnd(), {}},
  };
  for (const Case& c : cases) {
    log.clear();
    // Called directly with both handles, so the result does not depend on where the real focus is.
    notifyFocusLoss(c.losing, c.gaining);
    EXPECT_EQ(log, c.expected);
  }
  log.clear();
  settleThread();
}

TEST(frameWindowProc, AnMdiFrameMakesItsClientAndLaysItOutItself) {
  settleThread();
  // This handle is global, so it is cleared before the frame is made, and again after the frame
  // has gone, to keep one test's client out of another.
  mdiClientHandle = nullptr;
  {
    HostWindow frame("mdi", nullptr, kMdiFrameKind);
    ASSERT_NE(mdiClientHandle, nullptr);
    EXPECT_EQ(GetParent(mdiClientHandle), frame.hwnd());
    char name[32] = {};
    GetClassNameA(mdiClientHandle, name, sizeof name);
    EXPECT_STRCASEEQ(name, "MDICLIENT");
    // Masking before the comparison requires these bits and leaves the other style bits free.
    EXPECT_EQ(GetWindowLongA(mdiClientHandle, GWL_STYLE) & 0x52300000, 0x52300000);
    // The frame lays its client out itself: WM_SIZE is not passed on.
    SetWindowPos(mdiClientHandle, nullptr, 0, 0, 10, 10, SWP_NOZORDER);
    // The default frame procedure would stretch the client to the new size. A width still at 10
    // after a message saying 300 shows that it was not called.
    SendMessageA(frame.hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    RECT rect;
    GetWindowRect(mdiClientHandle, &rect);
    EXPECT_EQ(rect.right - rect.left, 10);
  }
  mdiClientHandle = nullptr;
  settleThread();
}

TEST(frameWindowProc, FocusActivatesAChildAndItsLossIsToldAtOnce) {
  settleThread();
  HostWindow host("focus");
  // The host is shown and made active first, so that the focus can really move to its children.
  ShowWindow(host.hwnd(), SW_SHOW);
  SetForegroundWindow(host.hwnd());
  SetActiveWindow(host.hwnd());
  RecordingChild first(&host, nullptr);
  RecordingChild second(&host, nullptr);
  MessageLog listener;
  first.link(&listener);
  SetFocus(first.hwnd());
  ASSERT_EQ(GetFocus(), first.hwnd());
  EXPECT_TRUE(first.hasFocus());
  HDeferredCalls::instance().runAll();
  // Reads the listener afresh at each call, so the second use also sees what came after the first.
  // Messages that are not notifications are skipped.
  auto codes = [&] {
    std::vector<int> result;
    for (HMessage* m : listener.messages) {
      if (m->type == kNotifyMessageType) result.push_back(static_cast<HNotifyMessage*>(m)->code);
    }
    return result;
  };
  EXPECT_EQ(codes(), std::vector<int>({kNotifyActivated}));
  // No deferred calls are run after this, unlike after the first focus change, so a loss that was
  // merely queued would be absent from the codes below.
  second.setFocus();
  // The loss is broadcast before SetFocus returns.
  EXPECT_EQ(codes(), std::vector<int>({kNotifyActivated, kNotifyDeactivated}));
  EXPECT_TRUE(second.hasFocus());
  first.unlink(&listener);
  settleThread();
}
