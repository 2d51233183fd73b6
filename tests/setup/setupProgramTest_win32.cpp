/*
 * Drives the built setup program as a separate process and checks what it shows and what it leaves
 * on disk and in the registry. The tests start setup.exe from the folder of the test program, wait
 * for a dialog by its exact caption and post a click to it before they wait for the next one. They
 * wait for the exit code before they look at files and registry, so the program has finished
 * writing by then. ShellLeftovers clears the product's registry entries and links before and
 * after, so a key found in between comes from the run under test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/io/HFile.h"
#include "foundation/text/HLanguage.h"
#include "foundation/text/HWideText.h"
#include "setup/payload/payloadFiles.h"
#include "tests/setup/remoteDialogs.h"
#include "tests/setup/shellLeftovers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/shellTestReads.h"
#include "window/forms/HWizard.h"

namespace {
using SetupProcess = remoteDialogs::Process;

std::string besideThisProgram(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file = path;
  return file.substr(0, file.find_last_of("\\/") + 1) + name;
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The folder the setup program is expected to propose, built from the machine's own setting
// because Program Files may lie on another drive or bear another name. If the key cannot be
// opened, the buffer stays empty and the result starts with the backslash.
std::string defaultFolder() {
  char folder[MAX_PATH] = {};
  DWORD size = sizeof folder;
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ, &key) ==
      ERROR_SUCCESS) {
    RegQueryValueExA(key, "ProgramFilesDir", nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &size);
    RegCloseKey(key);
  }
  return std::string(folder) + "\\Pelorin\\Morvanta";
}
}  // namespace

TEST(SetupProgram, CancelInTheLanguageDialogEndsTheProgramAndInstallsNothing) {
  ShellLeftovers leftovers;
  // The product may really be installed on this machine, and ShellLeftovers does not remove its
  // folder. So the test compares before with after instead of demanding that the folder be absent.
  const bool installedBefore = exists(defaultFolder());
  SetupProcess setup(besideThisProgram("setup.exe"));
  ASSERT_TRUE(setup.started());
  HWND dialog = setup.waitFor("Select language");
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(remoteDialogs::childWithText(dialog, "&Ok"), nullptr);
  remoteDialogs::click(dialog, "&Cancel");
  EXPECT_EQ(setup.exitCode(), 0);
  // The setup object still holds the process handle, so Windows cannot have given the id to
  // another process whose dialogs would be counted here.
  EXPECT_TRUE(remoteDialogs::dialogsOf(setup.id()).empty());
  EXPECT_EQ(exists(defaultFolder()), installedBefore);
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta"));
}

namespace {
// What one language must show. The narrow captions and button texts double as search keys, so a
// single differing space, as in "Forward    >>", makes a wait or a click find nothing.
struct LanguageRun {
  const char* language;
  bool down;  // the list starts at the current language, ENGLISH
  const char* step1;
  const char* step2;
  const char* caption;
  const char* refusal;
  const char* finished;
  const char* forward;
  const char* finish;
  // The same texts as the windows must hold them, and the folder typed.
  const wchar_t* wideStep1;
  const wchar_t* wideAgreement;
  const wchar_t* wideRefusal;
  const wchar_t* wideFinished;
  const wchar_t* folderName;
};

// GetFocus would tell only the focus of the calling thread, so the dialog's thread is asked for
// its own. The size must be set before the call, and the result is null when the call fails.
HWND focusOf(HWND dialog) {
  GUITHREADINFO gui = {};
  gui.cbSize = sizeof gui;
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui);
  return gui.hwndFocus;
}

// Notes the text of the message box of that caption and closes it with OK.
std::string answerMessage(remoteDialogs::Process& setup, const char* caption) {
  // The text is read before OK is posted, because the box is gone afterwards. A box that never
  // comes gives a text in brackets, which shows up in the failed comparison. The function does not
  // wait for the box to close.
  HWND box = setup.waitFor(caption);
  if (!box) return "(no message box " + std::string(caption) + ")";
  std::string text = remoteDialogs::messageText(box);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return text;
}

// The size as text, so that a missing file differs from an empty one: "(missing)" against "0". The
// path is wide because the folder may have letters outside the ANSI code page. Only the low 32
// bits of the size are used.
std::string fileSizeText(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return "(missing)";
  return std::to_string(data.nFileSizeLow);
}

// The child of the dialog whose own text is exactly the text, or null.
HWND childWithWideText(HWND dialog, const std::wstring& text) {
  for (HWND child : remoteDialogs::children(dialog))
    if (remoteDialogs::wideControlText(child) == text) return child;
  return nullptr;
}
}  // namespace

// The program steered like a user in each language: the list, Forward with
// the box unticked, the box, the folder, Finish and the closing message.
TEST(SetupProgram, InstallsInTheChosenLanguage) {
  const LanguageRun runs[] = {
      {"ENGLISH", false, "Morvanta Setup - Step 1 of 2 - ", "Morvanta Setup - Step 2 of 2 - ", "Morvanta installion",
       "Before install Morvanta You should agree to terms of the license or quit the installaion.",
       "Installation of Morvanta successfully finished.\nPrior to use Morvanta You should restart Your computer.",
       "Forward    >>", "Finish", L"Morvanta Setup - Step 1 of 2 - ",
       L"I have read and agree to the terms of this license agreement",
       L"Before install Morvanta You should agree to terms of the license or quit the installaion.",
       L"Installation of Morvanta successfully finished.\nPrior to use Morvanta You should restart Your computer.",
       L"Product"},
      {"RUSSIAN", true, "Установка Morvanta - Шаг 1 из 2 - ", "Установка Morvanta - Шаг 2 из 2 - ",
       "Установка Morvanta",
       "Перед установкой Morvanta Вы должны согласиться с условиями лицензии или не устанавливать этот программный "
       "продукт",
       "Установка Morvanta успешно завершена.\nПеред первым запуском Morvanta необходимо перезагрузить Ваш "
       "компьютер.",
       "Далее    >>", "Готово", L"Установка Morvanta - Шаг 1 из 2 - ",
       L"Я прочитал и согласен с условиями лицензионного соглашения",
       L"Перед установкой Morvanta Вы должны согласиться с условиями лицензии или не устанавливать этот программный "
       L"продукт",
       L"Установка Morvanta успешно завершена.\nПеред первым запуском Morvanta необходимо перезагрузить Ваш "
       L"компьютер.",
       L"Программы"},
  };
  for (const LanguageRun& run : runs) {
    SCOPED_TRACE(run.language);
    // The order of these objects matters: they go in reverse, so the process ends first, then its
    // folder is deleted, then the registry is cleared. A program still running could hold files in
    // the folder or write keys again.
    ShellLeftovers leftovers;
    TempFolder temp;
    // Typed by the user in the letters of the language; on disk by the same name.
    const std::wstring folder = std::wstring(HWideText(temp.path().c_str()).text()) + L"\\" + run.folderName;
    SetupProcess setup(besideThisProgram("setup.exe"));
    ASSERT_TRUE(setup.started());

    HWND list = setup.waitFor("Select language");
    ASSERT_NE(list, nullptr);
    // The key goes to the control with the focus, not to the dialog. Key and click are both posted
    // to the queue of one thread, which keeps their order, so the selection has moved before Ok is
    // handled.
    if (run.down) remoteDialogs::pressKey(focusOf(list), VK_DOWN);
    remoteDialogs::click(list, "&Ok");

    HWND licence = setup.waitFor(run.step1);
    ASSERT_NE(licence, nullptr);
    EXPECT_EQ(DialogScripter::wideTextOf(licence), run.wideStep1);
    EXPECT_NE(childWithWideText(licence, run.wideAgreement), nullptr);
    remoteDialogs::click(licence, run.forward);
    // The box stays open while its wide text is compared, and answerMessage then finds the same
    // box again by its caption, compares the narrow text and closes it.
    HWND refusal = setup.waitFor(run.caption);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(remoteDialogs::wideMessageText(refusal), run.wideRefusal);
    EXPECT_EQ(answerMessage(setup, run.caption), run.refusal);
    // Sent, not posted: the box is ticked when the call returns, so the second Forward meets it
    // ticked.
    remoteDialogs::tickCheckBoxes(licence);
    remoteDialogs::click(licence, run.forward);

    HWND page = setup.waitFor(run.step2);
    ASSERT_NE(page, nullptr);
    std::vector<HWND> edits = remoteDialogs::editors(page);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(remoteDialogs::controlText(edits[0]), defaultFolder());
    // Sent through the wide call, so that the Cyrillic folder name arrives intact whatever the
    // ANSI code page. Windows copies the text of WM_SETTEXT into the other process.
    SendMessageW(edits[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    remoteDialogs::click(page, run.finish);

    HWND finished = setup.waitFor("Installer");
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(remoteDialogs::wideMessageText(finished), run.wideFinished);
    EXPECT_EQ(answerMessage(setup, "Installer"), run.finished);
    EXPECT_EQ(setup.exitCode(), 0);
    // The expected names and sizes come from the embedded payload itself, so a changed payload
    // file needs no change here. Sizes are compared, not contents.
    for (HEmbeddedFile* file : {&payloadMainProgram, &payloadHelp, &payloadDictionary, &payloadLicense, &payloadProject,
                                &payloadUninstaller}) {
      HString name;
      file->name(name);
      EXPECT_EQ(fileSizeText(folder + L"\\" + HWideText(name).text()), std::to_string(file->size())) << name.text();
    }
    // This file is not among the payload files compared above, so only its existence is checked.
    EXPECT_NE(GetFileAttributesW((folder + L"\\uninstall.dat").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(stringValue(HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta", "language"), run.language);
  }
}

namespace {
// Runs the program in English up to Finish with the folder typed, and
// gives the texts of the message boxes that followed, up to the end.
std::vector<std::string> installInto(const std::string& folder, long* exitCode) {
  std::vector<std::string> texts;
  // An early return below destroys this object, which ends the program, and leaves exitCode as the
  // caller set it. A failed start also ends in "(no language dialog)", since waiting on the null
  // handle fails at once.
  SetupProcess setup(besideThisProgram("setup.exe"));
  HWND list = setup.waitFor("Select language");
  if (!list) return {"(no language dialog)"};
  remoteDialogs::click(list, "&Ok");
  HWND licence = setup.waitFor("Morvanta Setup - Step 1 of 2 - ");
  if (!licence) return {"(no licence page)"};
  remoteDialogs::tickCheckBoxes(licence);
  remoteDialogs::click(licence, "Forward    >>");
  HWND page = setup.waitFor("Morvanta Setup - Step 2 of 2 - ");
  if (!page) return {"(no folder page)"};
  std::vector<HWND> edits = remoteDialogs::editors(page);
  if (edits.empty()) return {"(no folder field)"};
  SendMessageA(edits[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
  remoteDialogs::click(page, "Finish");
  int which = -1;
  // Ends when the process has ended, or when no box appears within kDialogWait. Both captions are
  // awaited because the program uses one for refusals and the other for its closing message.
  while (HWND box = setup.waitForAny({"Morvanta installion", "Installer"}, &which)) {
    texts.push_back(remoteDialogs::messageText(box));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    // Until the box has gone, it would be found again.
    for (int tries = 0; tries < 100 && IsWindow(box); ++tries) Sleep(20);
  }
  *exitCode = setup.exitCode();
  return texts;
}
}  // namespace

// A failure is told once and nothing follows it: no closing message, no
// registry value of the product.
TEST(SetupProgram, AFailureIsToldOnceAndEndsTheInstallation) {
  ShellLeftovers leftovers;
  TempFolder temp;
  const std::string locked = temp.path() + "\\Locked";
  CreateDirectoryA(locked.c_str(), nullptr);
  // Open elsewhere without sharing.
  HANDLE busy = CreateFileA((locked + "\\morvanta.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without this hold the first case would install successfully and prove nothing.
  ASSERT_NE(busy, INVALID_HANDLE_VALUE);
  // A folder below a file cannot be made.
  const std::string blocked = temp.path() + "\\plain.txt";
  // Closed at once: here the mere existence of the file is the obstacle, not a lock.
  CloseHandle(CreateFileA(blocked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  struct Case {
    std::string folder;
    std::string message;
  };
  const Case cases[] = {
      {locked, "Unable to create file " + locked + "\\morvanta.exe."},
      {blocked + "\\Morvanta", "Unable to create folder " + blocked + "\\Morvanta\\."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // Starts at -1 so that a run that stops early cannot pass for exit code 0. The program is
    // expected to end with 0 even after a failure, which it tells only in the message box.
    long code = -1;
    // Comparing the whole list catches a missing message as well as a second one.
    EXPECT_EQ(installInto(c.folder, &code), std::vector<std::string>{c.message});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(stringValue(HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta", "language"), "(missing)");
    EXPECT_EQ(stringValue(HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta", "defaultfile"), "(missing)");
  }
  // Must come before temp goes: the file was opened without sharing, so the folder could not be
  // deleted while the handle is open.
  CloseHandle(busy);
}

TEST(SetupProgram, CancelOnTheLicencePageInstallsNothing) {
  ShellLeftovers leftovers;
  const bool installedBefore = exists(defaultFolder());
  SetupProcess setup(besideThisProgram("setup.exe"));
  HWND list = setup.waitFor("Select language");
  ASSERT_NE(list, nullptr);
  remoteDialogs::click(list, "&Ok");
  HWND licence = setup.waitFor("Morvanta Setup - Step 1 of 2 - ");
  ASSERT_NE(licence, nullptr);
  // Cancel stands where Back stands on the later pages.
  EXPECT_EQ(remoteDialogs::childWithText(licence, "<<    Back"), nullptr);
  // The agreement is still unticked, so leaving must not depend on it. A box asking for
  // confirmation would keep the program running and turn the exit code into -1.
  remoteDialogs::click(licence, "&Cancel");
  EXPECT_EQ(setup.exitCode(), 0);
  EXPECT_EQ(exists(defaultFolder()), installedBefore);
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta"));
}
