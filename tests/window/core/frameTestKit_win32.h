#pragma once

// Windows for the framework's Wine tests: a top-level host and child
// windows that record what reaches their virtual operations, and a guard
// that ends any modal loop a failing test would leave running.
#include <windows.h>

#include <string>
#include <vector>

#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HListener.h"
#include "foundation/notify/HMessage.h"
#include "window/core/HChildWindow.h"
#include "window/core/HTitledWindow.h"
#include "window/core/frameDialogProc.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"

inline void ensureFrameClass() {
  instanceHandle = GetModuleHandleA(nullptr);
  WNDCLASSA info;
  if (!GetClassInfoA(instanceHandle, kFrameClassName, &info)) registerFrameClass(instanceHandle);
}

// Takes every message waiting for this thread, dispatching only paint
// (which Windows sends again until a window is painted), and runs what is
// deferred, so that one test starts where the last ended.
inline void settleThread() {
  MSG message;
  for (int i = 0; i < 10000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (message.message == WM_PAINT) DispatchMessageA(&message);
  }
  HDeferredCalls::instance().runAll();
}

// A top-level framework window (kind 4).
class HostWindow : public HTitledWindow {
 public:
  explicit HostWindow(const char* title = "host", bool* destroyed = nullptr)
      : HTitledWindow(nullptr, 40, 40, 320, 240), destroyed_(destroyed) {
    ensureFrameClass();
    handle_ = new HWindowHandle;
    handle_->flags = kTopLevelKind;
    handle_->window = CreateWindowExA(0, kFrameClassName, title, WS_OVERLAPPEDWINDOW, x(), y(), width(), height(),
                                      nullptr, nullptr, instanceHandle, static_cast<HWindow*>(this));
    announceCreated();
  }
  ~HostWindow() override {
    // Children may write to this window's log as they go.
    destroyChildren();
    if (destroyed_) *destroyed_ = true;
    if (quitCode >= 0) PostQuitMessage(quitCode);
  }

  int close() override {
    log.push_back("close");
    return allowClose;
  }
  int onCommand(HWindow* source, HMessage* message) override {
    int id = source && source->handle() ? source->handle()->controlId : -1;
    log.push_back("command " + std::to_string(id) + " " + std::to_string(message->type));
    return 1;
  }
  void onKey(int key) override { keys.push_back(key); }
  int minimise() override {
    log.push_back("minimise");
    return refuseMinimise;
  }
  void focusLost() override { log.push_back("focusLost"); }
  HMenu* menuBar() override { return menu; }

  std::vector<std::string> log;
  std::vector<int> keys;
  int allowClose = 1;
  int refuseMinimise = 1;
  int quitCode = -1;  // posted by the destructor when not negative
  HMenu* menu = nullptr;

 private:
  bool* destroyed_;
};

// A child window that says when its click runs and when it goes.
class RecordingChild : public HChildWindow {
 public:
  RecordingChild(HWindow* parent, std::vector<std::string>* log, const char* kind = nullptr, int width = 40)
      : HChildWindow(parent, 0, 0, width, 20, 0), log_(log) {
    if (kind) setKindName(kind);
  }
  ~RecordingChild() override {
    if (log_) log_->push_back("deleted " + std::to_string(handle() ? handle()->controlId : -1));
  }
  void focusLost() override {
    if (log_) log_->push_back("focusLost " + std::to_string(handle()->controlId));
  }

 protected:
  void clicked() override {
    if (log_) log_->push_back("clicked " + std::to_string(handle()->controlId));
  }

 private:
  std::vector<std::string>* log_;
};

// Keeps every message it hears, as copies.
class MessageLog : public HListener {
 public:
  ~MessageLog() override {
    for (HMessage* message : messages) delete message;
  }
  int handleMessage(HMessage* message) override {
    messages.push_back(message->clone());
    return 1;
  }
  std::vector<HMessage*> messages;
};

// Ends every open framework dialog after a bound, so a test whose dialog
// would never close fails instead of hanging.
class DialogGuard {
 public:
  explicit DialogGuard(UINT limitMs = 10000) { timer_ = SetTimer(nullptr, 0, limitMs, &DialogGuard::expire); }
  ~DialogGuard() { KillTimer(nullptr, timer_); }
  static inline bool expired = false;

 private:
  static void CALLBACK expire(HWND, UINT, UINT_PTR, DWORD) {
    expired = true;
    HPtrArray<HDialogEntry>& dialogs = dialogList();
    for (int i = dialogs.count() - 1; i >= 0; --i) EndDialog(dialogs.at(i)->window, -1);
    PostQuitMessage(-1);
  }
  UINT_PTR timer_;
};
