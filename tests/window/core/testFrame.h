#pragma once

#include <windows.h>

#include "window/core/HChildWindow.h"
#include "window/core/HWindow.h"
#include "window/core/startup.h"

// A top-level framework window for tests that need real framework windows:
// a topmost popup of the frame class whose object is this one, so that
// children can be made on it. The frame class is registered when missing.
class TestFrame : public HWindow {
 public:
  TestFrame(int x, int y, int width, int height) : HWindow(nullptr, x, y, width, height) {
    if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
    WNDCLASSA info = {};
    if (!GetClassInfoA(instanceHandle, kFrameClassName, &info)) registerFrameClass(instanceHandle);
    handle_ = new HWindowHandle;
    handle_->flags = kTopLevelKind;
    // Never activated: Wine takes seconds to destroy a window that took the
    // activation, and tests must not take the focus from each other.
    handle_->window =
        CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kFrameClassName, "test frame", WS_POPUP, x,
                        y, width, height, nullptr, nullptr, instanceHandle, static_cast<HWindow*>(this));
    if (handle_->window) ShowWindow(handle_->window, SW_SHOWNOACTIVATE);
  }
  ~TestFrame() override {
    // The children's creation notices would give them the focus, and with
    // it the activation; they go with the windows.
    MSG message;
    while (PeekMessageA(&message, nullptr, MSG_FRAME_CREATED, MSG_FRAME_CREATED, PM_REMOVE)) {
    }
  }
};
