#pragma once

// An application and a registry corner for the tests of the main window and
// its MDI documents, and a pump that stops at the quit message.
#include <windows.h>

#include <string>
#include <vector>

#include "foundation/notify/HDeferredCalls.h"
#include "foundation/text/HWideText.h"
#include "tests/support/registryTestArea.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "web/document/HDocument.h"
#include "window/core/HApplication.h"

namespace framesTest {
constexpr const char* kProgram = "MorvantaFrameTest";
constexpr const char* kProgramKey = "software\\Pelorin\\MorvantaFrameTest";
constexpr const char* kGuiKey = "software\\Pelorin\\MorvantaFrameTest\\gui";

// The program's key, gone before and after each test.
struct ProgramKeyArea {
  RegistryTestArea area;
  ProgramKeyArea() { RegistryTestArea::deleteCurrentUserTree(kProgramKey); }
  ~ProgramKeyArea() { RegistryTestArea::deleteCurrentUserTree(kProgramKey); }
};

inline void storeNumber(const char* keyPath, const char* name, DWORD value) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// -1 when the value is missing.
inline long long storedNumber(const char* keyPath, const char* name) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_DWORD ? static_cast<long long>(value) : -1;
}

class FrameApplication : public HApplication {
 public:
  FrameApplication() : HApplication(kProgram) {
    ensureFrameClass();
    HPtrArray<char> arguments(HPtrArrayBase::kOwning, 10, 10);
    start(arguments);
  }
  int queryClose() override {
    log.push_back("queryClose");
    return allowClose;
  }
  void beforeMainWindowClose() override { log.push_back("beforeMainWindowClose"); }
  HForm* optionsDialog() override { return withOptions ? HApplication::optionsDialog() : nullptr; }

  int allowClose = 1;
  bool withOptions = true;
  std::vector<std::string> log;
};

class TestDocument : public HDocument {
 public:
  HCharStream* textStream() override { return nullptr; }
};

// Dispatches what is queued and runs the deferred calls, for at most the
// time given; true when the quit message came (it is taken).
inline bool pumpFor(DWORD milliseconds) {
  DWORD end = GetTickCount() + milliseconds;
  MSG message;
  do {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return true;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    HDeferredCalls::instance().runAll();
    Sleep(5);
  } while (static_cast<LONG>(GetTickCount() - end) < 0);
  return false;
}

// Read as the window holds it, then in the program's Windows-1251.
inline std::string windowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  const HString narrow = HWideText::narrow(text);
  return narrow.text() ? narrow.text() : "";
}

inline std::vector<std::string> menuTexts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    const HString narrow = HWideText::narrow(text);
    texts.push_back(narrow.text() ? narrow.text() : "");
  }
  return texts;
}
}  // namespace framesTest
