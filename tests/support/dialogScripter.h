#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/text/HWideText.h"
#include "tests/support/pngFile.h"

// Acts on the modal dialogs a test runs, from a thread timer that their
// modal loops dispatch: each step waits for a dialog of its caption on this
// thread and then acts on it. After the bound every dialog still open is
// closed and the scripter reports itself stuck, so a failing test ends.
// Thread timers only arrive when the queue is empty: a loop that never lets
// it empty is caught by a watchdog thread that, a little after the bound,
// posts the closing messages itself.
class DialogScripter {
 public:
  using Action = std::function<void(HWND dialog)>;

  explicit DialogScripter(int boundMilliseconds = 8000) : bound_(boundMilliseconds) {
    current() = this;
    started_ = GetTickCount();
    timer_ = SetTimer(nullptr, 0, 20, tick);
    done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    watchdog_ = std::thread([this, thread = GetCurrentThreadId()] { watch(thread); });
  }
  ~DialogScripter() {
    SetEvent(done_);
    watchdog_.join();
    CloseHandle(done_);
    KillTimer(nullptr, timer_);
    current() = nullptr;
  }

  // When a dialog with this exact caption is open, act on it.
  DialogScripter& on(const std::string& caption, Action action) {
    steps_.push_back({caption, std::move(action)});
    return *this;
  }

  bool stuck() const { return stuck_; }
  // Steps that never found their dialog.
  int stepsLeft() const { return static_cast<int>(steps_.size() - next_); }
  // The captions of the dialogs the steps found, in order.
  const std::vector<std::string>& seen() const { return seen_; }

  // The window's text as the window holds it: the letters themselves.
  static std::wstring wideTextOf(HWND window) {
    wchar_t buffer[512] = {};
    GetWindowTextW(window, buffer, 512);
    return buffer;
  }
  // The same in the program's Windows-1251, to compare with its literals; a
  // letter that reached the window as something else stays something else.
  static std::string textOf(HWND window) {
    const HString text = HWideText::narrow(wideTextOf(window).c_str());
    return text.text() ? text.text() : "";
  }
  static std::string classOf(HWND window) {
    char buffer[64] = {};
    GetClassNameA(window, buffer, sizeof buffer);
    return buffer;
  }
  // The child windows of the dialog in z order (creation order).
  static std::vector<HWND> children(HWND dialog) {
    std::vector<HWND> found;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) found.push_back(child);
    return found;
  }
  static HWND childWithText(HWND dialog, const std::string& text) {
    for (HWND child : children(dialog))
      if (textOf(child) == text) return child;
    return nullptr;
  }
  // The texts of the push buttons, in creation order.
  static std::vector<std::string> buttons(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND child : children(dialog))
      if (classOf(child) == "Button" && (GetWindowLongA(child, GWL_STYLE) & 0x0F) <= BS_DEFPUSHBUTTON)
        texts.push_back(textOf(child));
    return texts;
  }
  static std::vector<HWND> editors(HWND dialog) {
    std::vector<HWND> found;
    for (HWND child : children(dialog))
      if (classOf(child) == "Edit") found.push_back(child);
    return found;
  }
  static bool click(HWND dialog, const std::string& caption) {
    HWND button = childWithText(dialog, caption);
    if (!button) return false;
    SendMessageA(button, BM_CLICK, 0, 0);
    return true;
  }
  // Saves what the screen shows of the window into the PNG file.
  static bool saveScreenPng(HWND window, const std::string& file) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    int width = bounds.right - bounds.left;
    int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        COLORREF color = GetPixel(memory, x, y);
        rgb.push_back(GetRValue(color));
        rgb.push_back(GetGValue(color));
        rgb.push_back(GetBValue(color));
      }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pngFile::write(file, width, height, rgb);
  }
  // Saves what the screen shows of the window beside the test program.
  static bool savePng(HWND window, const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file = path;
    return saveScreenPng(window, file.substr(0, file.find_last_of("\\/") + 1) + name);
  }

 private:
  struct Step {
    std::string caption;
    Action action;
  };

  static DialogScripter*& current() {
    static DialogScripter* scripter = nullptr;
    return scripter;
  }

  static BOOL CALLBACK collect(HWND window, LPARAM list) {
    if (classOf(window) == "#32770" && IsWindowVisible(window))
      reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  }
  static std::vector<HWND> openDialogs() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&found));
    return found;
  }
  // Also those not shown yet: a modal dialog appears only once its queue
  // has emptied.
  static BOOL CALLBACK collectAll(HWND window, LPARAM list) {
    if (classOf(window) == "#32770") reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  }

  void watch(DWORD thread) {
    constexpr DWORD kGrace = 2000;
    constexpr DWORD kRetry = 250;
    // Long enough for work that runs without a modal loop (a copy that
    // only pumps its paint messages) to end by itself.
    constexpr int kRetriesBeforeEnd = 120;
    if (WaitForSingleObject(done_, static_cast<DWORD>(bound_) + kGrace) != WAIT_TIMEOUT) return;
    int retries = 0;
    do {
      std::vector<HWND> dialogs;
      EnumThreadWindows(thread, collectAll, reinterpret_cast<LPARAM>(&dialogs));
      if (dialogs.empty()) {
        retries = 0;
        continue;
      }
      // Past the bound the scripter's own tick would have closed them, had
      // it come. Work that pumps only its paint messages (a copy showing
      // its progress) drops these and may still end by itself.
      for (HWND dialog : dialogs) PostMessageA(dialog, WM_CLOSE, 0, 0);
      if (++retries < kRetriesBeforeEnd) continue;
      // A loop inside one message never reads the queue: only ending the
      // program ends the test.
      stuck_ = true;
      std::fputs("DialogScripter: the dialog thread never came back to its queue; ending the program\n", stderr);
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    } while (WaitForSingleObject(done_, kRetry) == WAIT_TIMEOUT);
  }

  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogScripter* self = current();
    if (!self || self->busy_) return;
    self->busy_ = true;
    self->step();
    self->busy_ = false;
  }

  void step() {
    std::vector<HWND> dialogs = openDialogs();
    if (GetTickCount() - started_ > static_cast<DWORD>(bound_)) {
      stuck_ = !dialogs.empty() || stepsLeft() > 0;
      for (HWND dialog : dialogs) PostMessageA(dialog, WM_CLOSE, 0, 0);
      return;
    }
    if (next_ >= steps_.size()) return;
    for (HWND dialog : dialogs) {
      if (textOf(dialog) != steps_[next_].caption) continue;
      // A step may end the dialog; the next waits for the next tick.
      Step& now = steps_[next_++];
      seen_.push_back(now.caption);
      now.action(dialog);
      return;
    }
  }

  int bound_;
  DWORD started_ = 0;
  UINT_PTR timer_ = 0;
  bool busy_ = false;
  std::atomic<bool> stuck_{false};
  HANDLE done_ = nullptr;
  std::thread watchdog_;
  std::size_t next_ = 0;
  std::vector<Step> steps_;
  std::vector<std::string> seen_;
};
