/*
 * Runs real dialogs and checks the order in which a click, the container's command, the close and
 * the deletion of child windows happen. Each scripted dialog posts one message to itself while it
 * is being initialised; the modal loop picks it up later and that ends the dialog, so no user is
 * needed. The order is read from a log that the dialog and its buttons share. A guard timer bounds
 * each modal run, and the thread's queue is emptied before and after each test so that no message
 * leaks into the next.
 */
#include "window/core/frameDialogProc.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/window/core/frameTestKit_win32.h"
#include "window/core/HDialogWindow.h"

namespace {
class ScriptedDialog : public HDialogWindow {
 public:
  ScriptedDialog() : HDialogWindow(nullptr, "Scripted", 20, 20, 200, 120) { ensureFrameClass(); }
  // The children write to log when they are deleted, and log is gone by the time the base
  // destructor runs, so they have to go here.
  ~ScriptedDialog() override { destroyChildren(); }
  void onInit() override {
    char text[100] = {};
    GetWindowTextA(hwnd(), text, sizeof text);
    titleAtInit = text;
    push = new RecordingChild(this, &log, "PUSHBUTTON");
    // Posted, not sent: the message is handled after onInit has returned, when the dialog is fully
    // open.
    PostMessageA(hwnd(), closeWith, 0, 0);
  }
  int onCommand(HWindow* source, HMessage* message) override {
    log.push_back("command " + std::to_string(source->handle()->controlId) + " " + std::to_string(message->type));
    return 1;
  }
  void beforeClose() override { log.push_back("beforeClose"); }

  UINT closeWith = WM_CLOSE;
  std::string titleAtInit;
  std::vector<std::string> log;
  RecordingChild* push = nullptr;
};
}  // namespace

TEST(frameDialogProc, CloseBoxCancelsTheModalDialog) {
  settleThread();
  DialogGuard guard;
  ScriptedDialog dialog;
  EXPECT_EQ(dialog.runModal(), 0);
  EXPECT_FALSE(DialogGuard::expired);
  EXPECT_EQ(dialog.titleAtInit, "Scripted");
  // The dialog's end destroys its child windows, which deletes their objects.
  EXPECT_EQ(dialog.log, std::vector<std::string>({"beforeClose", "deleted 1"}));
  EXPECT_EQ(dialog.children().count(), 0);
  EXPECT_EQ(dialogList().count(), 0);
  EXPECT_EQ(dialog.handle(), nullptr);
  settleThread();
}

namespace {
// A private message that closes nothing by itself; it marks the moment at which clickHook acts.
constexpr UINT kClickPush = WM_USER + 20;

class ClickingDialog : public ScriptedDialog {
 public:
  ClickingDialog() { closeWith = kClickPush; }
};

// Sees messages as this thread takes them from its queue, which lets the test act inside a modal
// loop it does not run itself. The cast to ClickingDialog holds because kClickPush is posted by
// that class alone.
LRESULT CALLBACK clickHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && message->message == kClickPush) {
    ClickingDialog* dialog = static_cast<ClickingDialog*>(findDialogObject(message->hwnd));
    if (dialog) {
      // The button's click ends the dialog before the container hears of it.
      SendMessageA(message->hwnd, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dialog->push->hwnd()));
      dialog->accept();
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

TEST(frameDialogProc, PushButtonClickReachesTheDialog) {
  settleThread();
  DialogGuard guard;
  // A hook limited to the current thread, with its procedure in this process, needs no module
  // handle.
  HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, clickHook, nullptr, GetCurrentThreadId());
  ClickingDialog dialog;
  EXPECT_EQ(dialog.runModal(), 1);
  UnhookWindowsHookEx(hook);
  EXPECT_FALSE(DialogGuard::expired);
  EXPECT_EQ(dialog.log, std::vector<std::string>({"clicked 1", "command 1 1", "beforeClose", "deleted 1"}));
  settleThread();
}

TEST(HDialogWindow, DeletedWhileOpenItLeavesTheDialogList) {
  settleThread();
  // On the heap, because the test deletes the object while its window is still open.
  HDialogWindow* dialog = new HDialogWindow(nullptr, "open", 0, 0, 100, 60);
  ASSERT_EQ(dialog->showModeless(), 1);
  HWND window = dialog->hwnd();
  ASSERT_EQ(dialogList().count(), 1);
  delete dialog;
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialogList().count(), 0);
  EXPECT_EQ(findDialogObject(window), nullptr);
  // Work posted now waits instead of going to the dead window.
  postToMainWindow(WM_USER + 9);
  MSG message;
  // Equal bounds restrict the search to this one message, and the null window covers both the
  // thread's windows and messages posted to the thread itself.
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_USER + 9, WM_USER + 9, PM_REMOVE));
  settleThread();
}

namespace {
// A push button whose own call ends the dialog it sits in.
class ClosingButton : public RecordingChild {
 public:
  ClosingButton(HDialogWindow* dialog, std::vector<std::string>* log)
      : RecordingChild(dialog, log, "PUSHBUTTON"), dialog_(dialog) {}

 protected:
  void clicked() override {
    RecordingChild::clicked();
    dialog_->accept();
  }

 private:
  HDialogWindow* dialog_;
};

class ClosingClickDialog : public ScriptedDialog {
 public:
  // Replaces the base version without calling it, so closeWith is not posted and push stays null.
  // The button is the first child and gets id 1.
  void onInit() override {
    button = new ClosingButton(this, &log);
    PostMessageA(hwnd(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(button->hwnd()));
  }
  ClosingButton* button = nullptr;
};
}  // namespace

TEST(frameDialogProc, ContainerHearsOfAClickThatClosedTheDialog) {
  settleThread();
  DialogGuard guard;
  ClosingClickDialog dialog;
  EXPECT_EQ(dialog.runModal(), 1);
  EXPECT_FALSE(DialogGuard::expired);
  // The click closes the dialog before the container is told, yet "deleted 1" comes last: the
  // button still exists while onCommand reads its control id.
  EXPECT_EQ(dialog.log, std::vector<std::string>({"clicked 1", "beforeClose", "command 1 1", "deleted 1"}));
  settleThread();
}
