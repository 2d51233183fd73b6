#pragma once

#include <windows.h>

// The platform's HTML Help viewer, loaded on first use. Without it the
// calls do nothing.
class HHtmlHelp {
 public:
  static constexpr UINT kDisplayTopic = 0;     // HH_DISPLAY_TOPIC
  static constexpr UINT kDisplayContents = 1;  // HH_DISPLAY_TOC

  static HHtmlHelp& instance();
  ~HHtmlHelp();
  HHtmlHelp(const HHtmlHelp&) = delete;
  HHtmlHelp& operator=(const HHtmlHelp&) = delete;

  bool isAvailable() const { return show_ != nullptr; }
  void show(HWND owner, const char* file, UINT command);

 private:
  HHtmlHelp();
  using Show = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
  HMODULE library_ = nullptr;
  Show show_ = nullptr;
};
