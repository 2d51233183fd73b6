// Steers the setup program like a user who takes the defaults: English (or
// Russian with --russian), the licence accepted (after trying Forward
// without it), the proposed folder (or the one given with --folder). Saves a
// picture of every page it meets into the folder given, prints every message
// and, at the end, the folder the product went to, all in UTF-8.
//
//   setupDriver [--russian] [--folder <folder>] <setup program> <picture folder>
//
// Exit code 0 when the program said the installation finished and ended.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/text/HWideText.h"
#include "tests/setup/remoteDialogs.h"
#include "tests/support/dialogScripter.h"

namespace {
// What the pages say in one language; the texts are the program's own.
struct Language {
  const char* licenceCaption;
  const char* folderCaption;
  const char* installerCaption;
  const char* transferCaption;
  const char* forward;
  const char* finish;
};
const Language kEnglish = {"Morvanta Setup - Step 1 of 2 - ",
                           "Morvanta Setup - Step 2 of 2 - ",
                           "Morvanta installion",
                           "File transfer",
                           "Forward    >>",
                           "Finish"};
const Language kRussian = {"Установка Morvanta - Шаг 1 из 2 - ",
                           "Установка Morvanta - Шаг 2 из 2 - ",
                           "Установка Morvanta",
                           "Копирование файлов",
                           "Далее    >>",
                           "Готово"};
const char* const kLanguageCaption = "Select language";
const char* const kProgramCaption = "Installer";

std::string pictures;

// The program's Windows-1251 text in UTF-8, for the terminal.
std::string utf8(const std::string& text) {
  const HWideText wide(text.c_str());
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.text(), wide.length(), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide.text(), wide.length(), out.data(), size, nullptr, nullptr);
  return out;
}

void picture(HWND window, const char* name) {
  // The first paint of a page may still be on its way.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Sleep(300);
  std::string file = pictures + "\\" + name;
  if (DialogScripter::saveScreenPng(window, file)) std::printf("picture: %s\n", utf8(file).c_str());
}

std::string answer(HWND box, const char* name) {
  picture(box, name);
  std::string text = remoteDialogs::messageText(box);
  std::printf("message \"%s\": %s\n", utf8(remoteDialogs::textOf(box)).c_str(), utf8(text).c_str());
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return text;
}

int fail(const char* step) {
  std::printf("driver: no %s\n", step);
  return 1;
}

int usage() {
  std::printf("usage: setupDriver [--russian] [--folder <folder>] <setup program> <picture folder>\n");
  return 2;
}
}  // namespace

int main() {
  // The arguments as the system holds them: a folder in Cyrillic survives
  // whatever the code page.
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments(words, words + count);
  LocalFree(words);
  const Language* language = &kEnglish;
  std::wstring folderTyped;
  std::vector<std::wstring> rest;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == L"--russian") {
      language = &kRussian;
    } else if (arguments[i] == L"--folder" && i + 1 < arguments.size()) {
      folderTyped = arguments[++i];
    } else {
      rest.push_back(arguments[i]);
    }
  }
  if (rest.size() != 2) return usage();
  pictures = HWideText::narrow(rest[1].c_str()).text();
  CreateDirectoryW(rest[1].c_str(), nullptr);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  remoteDialogs::Process setup(HWideText::narrow(rest[0].c_str()).text());
  if (!setup.started()) return fail("setup program started");

  HWND list = setup.waitFor(kLanguageCaption);
  if (!list) return fail("language dialog");
  // The list starts at English; Russian is the next entry.
  if (language == &kRussian) {
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(GetWindowThreadProcessId(list, nullptr), &gui);
    remoteDialogs::pressKey(gui.hwndFocus, VK_DOWN);
    Sleep(200);
  }
  picture(list, "setup-1-language.png");
  remoteDialogs::click(list, "&Ok");

  HWND licence = setup.waitFor(language->licenceCaption);
  if (!licence) return fail("licence page");
  picture(licence, "setup-2-licence.png");
  remoteDialogs::click(licence, language->forward);
  HWND refusal = setup.waitFor(language->installerCaption);
  if (!refusal) return fail("message about the agreement");
  answer(refusal, "setup-3-agreement-message.png");
  remoteDialogs::tickCheckBoxes(licence);
  remoteDialogs::click(licence, language->forward);

  HWND page = setup.waitFor(language->folderCaption);
  if (!page) return fail("folder page");
  std::vector<HWND> edits = remoteDialogs::editors(page);
  if (!folderTyped.empty() && !edits.empty())
    SendMessageW(edits[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folderTyped.c_str()));
  picture(page, "setup-4-folder.png");
  std::string folder = edits.empty() ? std::string() : remoteDialogs::controlText(edits[0]);
  remoteDialogs::click(page, language->finish);

  // The transfer page may come and go faster than it is seen.
  int which = -1;
  HWND next = setup.waitForAny({language->transferCaption, kProgramCaption, language->installerCaption}, &which);
  if (next && which == 0) {
    picture(next, "setup-5-file-transfer.png");
    next = setup.waitForAny({kProgramCaption, language->installerCaption}, &which);
    ++which;
  }
  if (!next) return fail("closing message");
  answer(next, "setup-6-finished.png");
  const long code = setup.exitCode();
  std::printf("setup ended with exit code %ld\n", code);
  if (which != 1 || code != 0) return 1;
  std::printf("installed into: %s\n", utf8(folder).c_str());
  return 0;
}
