#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HListener.h"
#include "foundation/notify/HMessage.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/notify/postedMessageQueue.h"
#include "foundation/text/HWideText.h"
#include "tests/window/core/testFrame.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HMouseEvent.h"

// A test frame that records what its controls tell it.
class RecordingFrame : public TestFrame {
 public:
  RecordingFrame() : TestFrame(10, 10, 400, 300) {}
  int onCommand(HWindow* source, HMessage* message) override {
    commands.push_back(
        {source, message->type, message->type == kCharEventType ? static_cast<HCharEvent*>(message)->character : 0});
    return 1;
  }
  void help() override { ++helps; }

  struct Command {
    HWindow* source;
    std::uint32_t type;
    std::int32_t character;
  };
  std::vector<Command> commands;
  int helps = 0;
};

// Records the key, mouse and change events and notifications a window
// sends, as "key 13", "notify 5", "mouse 2 at 5,6", "change".
class EventLog : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    if (message->type == kKeyEventType)
      events.push_back("key " + std::to_string(static_cast<HKeyEvent*>(message)->key));
    if (message->type == kNotifyMessageType) {
      events.push_back("notify " + std::to_string(static_cast<HNotifyMessage*>(message)->code));
    }
    if (message->type == kChangeMessageType) events.push_back("change");
    if (message->type == kMouseEventType) {
      const HMouseEvent* mouse = static_cast<HMouseEvent*>(message);
      events.push_back("mouse " + std::to_string(mouse->code) + " at " + std::to_string(mouse->point.x) + "," +
                       std::to_string(mouse->point.y));
    }
    return 0;
  }
  std::vector<std::string> events;
};

// Read as the window holds it, then in the program's Windows-1251.
inline std::string windowText(HWND window) {
  wchar_t buffer[512] = {};
  GetWindowTextW(window, buffer, 512);
  const HString text = HWideText::narrow(buffer);
  return text.text() ? text.text() : "";
}

inline std::string taken(char* text) {
  std::string out = text ? text : "(null)";
  delete[] text;
  return out;
}

inline void typeChars(HWND window, const char* keys) {
  for (const char* p = keys; *p; ++p) SendMessageW(window, WM_CHAR, static_cast<WPARAM>(HWideText::wideOf(*p)), 0);
}

// Runs the deferred calls and dispatches what is queued, a few rounds, so
// that posted notices and the work they cause have all arrived.
inline void settleMessages() {
  for (int i = 0; i < 3; ++i) {
    HDeferredCalls::instance().runAll();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}
