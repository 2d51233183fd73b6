#pragma once

// Windows only: steers the dialogs of another process through the Windows
// API as a user would, for the tests and the driver of the setup program.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/dialogScripter.h"

namespace remoteDialogs {
constexpr DWORD kDialogWait = 30000;
constexpr DWORD kExitWait = 30000;

// Captions, classes and the texts of buttons: GetWindowText reads them
// across processes too.
inline std::string textOf(HWND window) { return DialogScripter::textOf(window); }
inline std::string classOf(HWND window) { return DialogScripter::classOf(window); }
inline std::vector<HWND> children(HWND dialog) { return DialogScripter::children(dialog); }
inline HWND childWithText(HWND dialog, const std::string& text) { return DialogScripter::childWithText(dialog, text); }
inline std::vector<HWND> editors(HWND dialog) { return DialogScripter::editors(dialog); }

// A control's own text: GetWindowText does not ask a control of another
// process for it.
inline std::wstring wideControlText(HWND control) {
  wchar_t buffer[1024] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, &ignored);
  return buffer;
}
inline std::string controlText(HWND control) {
  const HString text = HWideText::narrow(wideControlText(control).c_str());
  return text.text() ? text.text() : "";
}

struct Search {
  DWORD process;
  std::vector<HWND> found;
};

inline BOOL CALLBACK collectTop(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<Search*>(search);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == s->process && IsWindowVisible(window) && classOf(window) == "#32770") s->found.push_back(window);
  return TRUE;
}

// The process's visible dialogs, message boxes among them.
inline std::vector<HWND> dialogsOf(DWORD process) {
  Search search{process, {}};
  EnumWindows(collectTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits for a dialog of the process whose caption is one of the captions;
// null when the process ends or the time is up. The index of the caption
// found goes to which.
inline HWND waitForDialog(HANDLE process, DWORD processId, const std::vector<std::string>& captions, DWORD milliseconds,
                          int* which = nullptr) {
  const DWORD started = GetTickCount();
  for (;;) {
    for (HWND dialog : dialogsOf(processId)) {
      const std::string caption = textOf(dialog);
      for (std::size_t i = 0; i < captions.size(); ++i) {
        if (caption != captions[i]) continue;
        if (which) *which = static_cast<int>(i);
        return dialog;
      }
    }
    if (WaitForSingleObject(process, 50) != WAIT_TIMEOUT) return nullptr;
    if (GetTickCount() - started > milliseconds) return nullptr;
  }
}

inline bool isCheckBox(HWND child) {
  LONG kind = GetWindowLongA(child, GWL_STYLE) & 0x0F;
  return classOf(child) == "Button" && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX);
}

// Clicks through the dialog's own queue: a click that opens a message box
// must not hold the one who clicks until the box is closed.
inline bool click(HWND dialog, const std::string& caption) {
  HWND button = childWithText(dialog, caption);
  if (!button) return false;
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return true;
}

inline void tickCheckBoxes(HWND dialog) {
  for (HWND child : children(dialog))
    if (isCheckBox(child)) SendMessageA(child, BM_SETCHECK, BST_CHECKED, 0);
}

// The text of a message box: its static text control.
inline std::wstring wideMessageText(HWND box) {
  wchar_t text[1024] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 1024);
  return text;
}
inline std::string messageText(HWND box) {
  const HString text = HWideText::narrow(wideMessageText(box).c_str());
  return text.text() ? text.text() : "";
}

// A window of the dialog's tree with the class, depth first.
inline HWND descendantOfClass(HWND window, const std::string& name) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (classOf(child) == name) return child;
    if (HWND below = descendantOfClass(child, name)) return below;
  }
  return nullptr;
}

// Presses and releases a key in the window through its queue.
inline void pressKey(HWND window, UINT key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// A program started as a process of its own, ended when its object goes
// whatever happened.
class Process {
 public:
  explicit Process(const std::string& program) {
    std::string command = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
  }
  ~Process() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, kExitWait);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool started() const { return started_; }
  HWND waitFor(const std::string& caption) {
    return waitForDialog(info_.hProcess, info_.dwProcessId, {caption}, kDialogWait);
  }
  // A dialog with one of the captions; the index of its caption goes to
  // which.
  HWND waitForAny(const std::vector<std::string>& captions, int* which) {
    return waitForDialog(info_.hProcess, info_.dwProcessId, captions, kDialogWait, which);
  }
  // The exit code, or -1 when the program is still running after the wait.
  long exitCode() {
    if (WaitForSingleObject(info_.hProcess, kExitWait) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
  }
  DWORD id() const { return info_.dwProcessId; }

 private:
  PROCESS_INFORMATION info_ = {};
  bool started_ = false;
};

}  // namespace remoteDialogs
