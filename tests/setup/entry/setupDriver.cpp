// Steers the setup program like a user who takes every default: English,
// the licence accepted (after trying Forward without it), the proposed
// folder. Saves a picture of every page it meets into the folder given,
// prints every message and, at the end, the folder the product went to.
//
//   setupDriver <setup program> <picture folder>
//
// Exit code 0 when the program said the installation finished and ended.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/setup/remoteDialogs.h"
#include "tests/support/dialogScripter.h"

namespace {
const char* const kLanguageCaption = "Select language";
const char* const kLicenceCaption = "Morvanta Setup - Step 1 of 2 - ";
const char* const kFolderCaption = "Morvanta Setup - Step 2 of 2 - ";
const char* const kInstallerCaption = "Morvanta installion";
const char* const kTransferCaption = "File transfer";
const char* const kProgramCaption = "Installer";

std::string pictures;

void picture(HWND window, const char* name) {
  // The first paint of a page may still be on its way.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Sleep(300);
  std::string file = pictures + "\\" + name;
  if (DialogScripter::saveScreenPng(window, file)) std::printf("picture: %s\n", file.c_str());
}

std::string answer(HWND box, const char* name) {
  picture(box, name);
  std::string text = remoteDialogs::messageText(box);
  std::printf("message \"%s\": %s\n", remoteDialogs::textOf(box).c_str(), text.c_str());
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return text;
}

int fail(const char* step) {
  std::printf("driver: no %s\n", step);
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::printf("usage: setupDriver <setup program> <picture folder>\n");
    return 2;
  }
  pictures = argv[2];
  CreateDirectoryA(pictures.c_str(), nullptr);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  remoteDialogs::Process setup(argv[1]);
  if (!setup.started()) return fail("setup program started");

  HWND list = setup.waitFor(kLanguageCaption);
  if (!list) return fail("language dialog");
  picture(list, "setup-1-language.png");
  remoteDialogs::click(list, "&Ok");

  HWND licence = setup.waitFor(kLicenceCaption);
  if (!licence) return fail("licence page");
  picture(licence, "setup-2-licence.png");
  remoteDialogs::click(licence, "Forward    >>");
  HWND refusal = setup.waitFor(kInstallerCaption);
  if (!refusal) return fail("message about the agreement");
  answer(refusal, "setup-3-agreement-message.png");
  remoteDialogs::tickCheckBoxes(licence);
  remoteDialogs::click(licence, "Forward    >>");

  HWND page = setup.waitFor(kFolderCaption);
  if (!page) return fail("folder page");
  picture(page, "setup-4-folder.png");
  std::vector<HWND> edits = remoteDialogs::editors(page);
  std::string folder = edits.empty() ? std::string() : remoteDialogs::controlText(edits[0]);
  remoteDialogs::click(page, "Finish");

  // The transfer page may come and go faster than it is seen.
  int which = -1;
  HWND next = setup.waitForAny({kTransferCaption, kProgramCaption, kInstallerCaption}, &which);
  if (next && which == 0) {
    picture(next, "setup-5-file-transfer.png");
    next = setup.waitForAny({kProgramCaption, kInstallerCaption}, &which);
    ++which;
  }
  if (!next) return fail("closing message");
  answer(next, "setup-6-finished.png");
  const long code = setup.exitCode();
  std::printf("setup ended with exit code %ld\n", code);
  if (which != 1 || code != 0) return 1;
  std::printf("installed into: %s\n", folder.c_str());
  return 0;
}
