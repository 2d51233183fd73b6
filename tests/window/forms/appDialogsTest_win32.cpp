/*
 * Opens the program's modal dialogs for real and checks what they show and return: message boxes,
 * the folder chooser, the file chooser and the about box. Such a call blocks until its dialog
 * ends, so the actions are set up beforehand and run from inside the dialog's own message loop.
 * Message boxes and the about box are driven by DialogScripter, the two choosers by thread timers
 * that look for the dialog and act on it. What the actions saw is written to objects the test
 * reads after the call returns.
 */
#include "window/core/appDialogs.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/HValueArray.h"
#include "foundation/io/HDocType.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/HLanguage.h"
#include "foundation/text/langText.h"
#include "tests/support/dialogScripter.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/core/HApplication.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/startup.h"
#include "window/forms/fileDialogFilter.h"

namespace {
constexpr const char* kProgram = "MorvantaDialogsTest";
constexpr const char* kCaption = "Dialogs test";

// Leaving the scope selects English, not the language that was current before, so nested scopes
// would not restore the outer one.
struct LanguageScope {
  explicit LanguageScope(const char* name) { setCurrentLanguage(findLanguage(name)); }
  ~LanguageScope() { setCurrentLanguage(findLanguage("ENGLISH")); }
};

// What a message box showed and how it was ended.
struct Seen {
  std::string text;
  HWND owner = nullptr;
};

// Ends the box with one of its buttons, or with the close box for 0.
DialogScripter::Action endWith(int buttonId, Seen& seen, const std::string& expectedText) {
  // The button and the text are captured by value, since the action runs after endWith has
  // returned. The Seen object is captured by reference and has to outlive the script.
  return [buttonId, &seen, expectedText](HWND box) {
    // The text is recorded only if the box has a child window showing it; otherwise it stays empty
    // and the caller's comparison fails.
    if (DialogScripter::childWithText(box, expectedText)) seen.text = expectedText;
    seen.owner = GetWindow(box, GW_OWNER);
    if (buttonId == 0) {
      PostMessageA(box, WM_CLOSE, 0, 0);
      return;
    }
    HWND button = GetDlgItem(box, buttonId);
    if (button) SendMessageA(button, BM_CLICK, 0, 0);
  };
}

// Makes two spellings of one path comparable: "C:\Temp\" and "c:\temp" both become "c:\temp".
std::string lowerFolder(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  for (char& c : path) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return path;
}
}  // namespace

TEST(messageBox, ShowsTheTextAndMapsEveryWayOfEndingIt) {
  HApplication application(kProgram);
  struct Case {
    const char* language;
    bool yesNoCancel;
    int buttonId;  // 0: the close box
    int expected;
  };
  // Cancel and the close box must give the same -1, while No gives 0; a caller can thus tell "no"
  // from "stop".
  const Case cases[] = {
      {"ENGLISH", false, IDOK, 1},     {"RUSSIAN", false, IDOK, 1}, {"ENGLISH", true, IDYES, 1},
      {"RUSSIAN", true, IDYES, 1},     {"ENGLISH", true, IDNO, 0},  {"RUSSIAN", true, IDNO, 0},
      {"ENGLISH", true, IDCANCEL, -1}, {"RUSSIAN", true, 0, -1},
  };
  for (const Case& c : cases) {
    LanguageScope language(c.language);
    // langText picks by the current language, so the language scope has to be in place before the
    // format and the expected text are chosen.
    const char* format = langText("%d files copied to %s", "Скопировано файлов: %d в %s");
    std::string expected = langText("3 files copied to C:\\Morvanta", "Скопировано файлов: 3 в C:\\Morvanta");
    Seen seen;
    DialogScripter scripter;
    scripter.on(kCaption, endWith(c.buttonId, seen, expected));
    int result = c.yesNoCancel ? messageBoxYesNoCancel(kCaption, format, 3, "C:\\Morvanta")
                               : messageBox(kCaption, format, 3, "C:\\Morvanta");
    SCOPED_TRACE(std::string(c.language) + (c.yesNoCancel ? " yes/no/cancel " : " ok ") + std::to_string(c.buttonId));
    EXPECT_FALSE(scripter.stuck());
    EXPECT_EQ(scripter.stepsLeft(), 0);
    EXPECT_EQ(seen.text, expected);
    EXPECT_EQ(result, c.expected);
  }
}

TEST(messageBox, TextPassedThroughPercentSIsShownAsItIs) {
  HApplication application(kProgram);
  // A path or a server's answer may hold conversions; as an argument they
  // are text, not instructions to read arguments that were never passed.
  const std::string made = "C:\\100%s\\%d%n%x done";
  Seen seen;
  DialogScripter scripter;
  scripter.on(kCaption, endWith(IDOK, seen, made));
  EXPECT_EQ(messageBox(kCaption, "%s", made.c_str()), 1);
  EXPECT_EQ(seen.text, made);
}

TEST(messageBox, WithoutCaptionShowsTheProgramNameAndIsOwnedByTheTopWindow) {
  HApplication application(kProgram);
  Seen alone;
  {
    DialogScripter scripter;
    scripter.on(kProgram, endWith(IDOK, alone, "no window"));
    EXPECT_EQ(messageBox(nullptr, "no window"), 1);
    EXPECT_EQ(scripter.stepsLeft(), 0);
    EXPECT_EQ(alone.text, "no window");
    // With no main window set the box has no owner; the second half of the test sets one and
    // expects it as the owner.
    EXPECT_EQ(alone.owner, nullptr);
  }
  HostWindow main("main");
  application.setMainWindow(&main);
  Seen owned;
  {
    DialogScripter scripter;
    scripter.on(kProgram, endWith(IDNO, owned, "owned"));
    EXPECT_EQ(messageBoxYesNoCancel(nullptr, "owned"), 0);
    EXPECT_EQ(scripter.stepsLeft(), 0);
  }
  // Cleared while the window still exists, as it is destroyed before the application.
  application.setMainWindow(nullptr);
  EXPECT_EQ(owned.text, "owned");
  EXPECT_EQ(owned.owner, main.hwnd());
  settleThread();
}

namespace {
// The chooser's caption is the shell's own; it is found by the title the
// program put above the tree.
BOOL CALLBACK findBrowseDialog(HWND window, LPARAM found) {
  // Returning FALSE ends the enumeration at the first match. The result is stored through the
  // pointer in found, which refers to a local of browseDialog; that works because
  // EnumThreadWindows finishes before it returns.
  if (DialogScripter::classOf(window) == "#32770" && DialogScripter::childWithText(window, "Pick the target")) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

HWND browseDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findBrowseDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

struct BrowseScript {
  std::string select;  // empty: cancel
  bool done = false;
};

// A timer callback takes no argument of its own, so the running script is reached through this
// pointer. It is null when no chooser is running, and the tick then does nothing.
BrowseScript* browseScript = nullptr;

// The text of the tree's selected item.
std::string selectedFolderName(HWND dialog) {
  // Only the first tree view is asked. No tree or no selection gives an empty string, which does
  // not match a folder name, so the tick tries again.
  for (HWND child : DialogScripter::children(dialog)) {
    if (DialogScripter::classOf(child) != "SysTreeView32") continue;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(child, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return "";
    char text[MAX_PATH] = {};
    TVITEMA info = {};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = MAX_PATH;
    SendMessageA(child, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    return text;
  }
  return "";
}

// The chooser fills its tree as it opens, which may move the selection:
// the folder is selected until the tree shows it, then OK is pressed.
void CALLBACK browseTick(HWND, UINT, UINT_PTR, DWORD) {
  // After OK or Cancel has been posted the dialog may stay open for some more ticks; done keeps
  // them from posting again.
  if (!browseScript || browseScript->done) return;
  HWND dialog = browseDialog();
  if (!dialog) return;
  if (browseScript->select.empty()) {
    browseScript->done = true;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  const std::string& path = browseScript->select;
  // The tree shows bare folder names, so only the part after the last backslash is compared:
  // "MorvantaBrowseTest" from the full path.
  if (lowerFolder(selectedFolderName(dialog)) == lowerFolder(path.substr(path.find_last_of('\\') + 1))) {
    browseScript->done = true;
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return;
  }
  // TRUE says that the last argument is a path string and not an item list. The request is
  // repeated on later ticks until the selection has settled.
  SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
}

// Runs the chooser under a thread timer that acts on it once, and closes
// whatever is still open after the bound.
HString runBrowse(BrowseScript& script) {
  browseScript = &script;
  // The script pointer is set before the timer starts and cleared after it is stopped, so a tick
  // meanwhile finds a valid script. The chooser's message loop is what delivers the ticks.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, browseTick);
  DialogScripter bound(20000);
  HString chosen = browseForFolder("Pick the target");
  KillTimer(nullptr, timer);
  browseScript = nullptr;
  EXPECT_FALSE(bound.stuck());
  return chosen;
}
}  // namespace

TEST(browseForFolder, GivesTheChosenFolderAndNothingOnCancel) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp) + "MorvantaBrowseTest";
  // The result is not checked, so a folder left from an earlier run is simply used again.
  CreateDirectoryA(folder.c_str(), nullptr);

  BrowseScript choose{folder};
  HString chosen = runBrowse(choose);
  EXPECT_TRUE(choose.done);
  ASSERT_TRUE(chosen.notEmpty());
  EXPECT_EQ(lowerFolder(chosen.text()), lowerFolder(folder));

  BrowseScript cancel{""};
  HString none = runBrowse(cancel);
  EXPECT_TRUE(cancel.done);
  EXPECT_TRUE(none.isEmpty());
  RemoveDirectoryA(folder.c_str());
}

namespace {
// Drives the file chooser from a thread timer: types the name into the
// chooser's name field and presses OK, and answers a question box with Yes,
// remembering that it was asked. Whatever is still open after the bound is
// closed.
struct FileScript {
  std::string title;
  std::string name;
  bool typed = false;
  bool asked = false;
  DWORD started = 0;
};

// Reached by the timer callback, as with the folder chooser; set for the duration of runChooser
// only.
FileScript* fileScript = nullptr;
constexpr int kFileNameCombo = 0x47c;  // cmb13 of the explorer-style chooser
constexpr int kFileNameEdit = 0x480;   // edt1

BOOL CALLBACK driveFileDialog(HWND window, LPARAM) {
  // TRUE passes on to the thread's next window; only visible windows of the standard dialog class
  // are of interest.
  if (DialogScripter::classOf(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
  FileScript& script = *fileScript;
  // The unsigned difference stays right even when the tick count wraps round to zero.
  if (GetTickCount() - script.started > 8000) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
  }
  // Looked for before the chooser itself, because the question comes up while the chooser is still
  // open behind it. A Yes button is what marks a window as the question.
  if (GetDlgItem(window, IDYES)) {
    script.asked = true;
    SendMessageA(GetDlgItem(window, IDYES), BM_CLICK, 0, 0);
    return FALSE;
  }
  if (!script.typed && DialogScripter::textOf(window) == script.title) {
    // The name field is a combo box in some chooser layouts and a plain edit in others, so both
    // ids are tried. With neither present yet, typed stays false and a later tick tries again.
    HWND field = GetDlgItem(window, kFileNameCombo);
    if (!field) field = GetDlgItem(window, kFileNameEdit);
    if (!field) return TRUE;
    SetWindowTextA(field, script.name.c_str());
    script.typed = true;
    // Posted, so that this callback returns before the chooser handles OK; that may open the
    // question box, which a later tick has to answer.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return FALSE;
  }
  return TRUE;
}

void CALLBACK fileTick(HWND, UINT, UINT_PTR, DWORD) {
  if (fileScript) EnumThreadWindows(GetCurrentThreadId(), driveFileDialog, 0);
}

std::string runChooser(FileScript& script, int mode) {
  fileScript = &script;
  script.started = GetTickCount();
  UINT_PTR timer = SetTimer(nullptr, 0, 50, fileTick);
  HValueArray codes(4, 4);
  codes.addValue(HDocType::kDocuments);
  // The caller owns the returned name, and the unique_ptr frees it. A null result, meaning nothing
  // was chosen, becomes an empty string.
  std::unique_ptr<HFileName> chosen(chooseFile(mode, codes, script.title.c_str()));
  KillTimer(nullptr, timer);
  fileScript = nullptr;
  return chosen ? chosen->path() : "";
}

std::string tempFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return temp;
}

void writeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(file);
}
}  // namespace

TEST(chooseFile, SavingOverAnExistingFileAsksFirst) {
  std::string existing = tempFolder() + "MorvantaSaveTest.htm";
  // The file has to be there before the chooser runs, or there would be nothing to ask about.
  writeFile(existing);
  FileScript script{"Save report", existing};
  std::string chosen = runChooser(script, kFileSave);
  EXPECT_TRUE(script.typed);
  EXPECT_TRUE(script.asked);
  EXPECT_EQ(lowerFolder(chosen), lowerFolder(existing));
  DeleteFileA(existing.c_str());
}

TEST(chooseFile, NameLongerThanTwoHundredCharactersIsChosenNotCancelled) {
  std::string folder = tempFolder() + std::string(150, 'd');
  CreateDirectoryA(folder.c_str(), nullptr);
  // The folder's 150 characters, the backslash, 60 more and ".htm" make 215 even without the
  // temporary folder. The whole path still has to stay under MAX_PATH for the file to be created.
  std::string name = folder + "\\" + std::string(60, 'f') + ".htm";
  ASSERT_GT(name.size(), 200u);
  writeFile(name);
  FileScript script{"Open report", name};
  std::string chosen = runChooser(script, kFileOpen);
  EXPECT_TRUE(script.typed);
  EXPECT_EQ(lowerFolder(chosen), lowerFolder(name));
  DeleteFileA(name.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(chooseFile, ChosenNameWithoutExtensionTakesTheDocumentsFirstExtension) {
  std::string typed = tempFolder() + "MorvantaNewReport";
  FileScript script{"Save report", typed};
  std::string chosen = runChooser(script, kFileSave);
  EXPECT_TRUE(script.typed);
  // No file of that name is expected in the temporary folder, so there must be no question about
  // replacing one.
  EXPECT_FALSE(script.asked);
  ASSERT_FALSE(chosen.empty());
  // Searching backwards from position 0 can match only at the start, so this tests a prefix: the
  // typed path and a dot, with the extension itself left open.
  EXPECT_EQ(lowerFolder(chosen).rfind(lowerFolder(typed) + ".", 0), 0u) << chosen;
}

TEST(showAbout, ShowsTheProgramInformationAtItsPlaceWithOneButton) {
  if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
  installWindowTypeViews();
  HApplication application(kProgram);
  struct Case {
    const char* language;
    std::string caption;
    std::string version;
    std::string button;
  };
  // The caption and the version line follow the language, while the button reads the same in both.
  const Case cases[] = {{"ENGLISH", std::string("About ") + kProgram, "Version 0.1", "&Ok"},
                        {"RUSSIAN", std::string("О ") + kProgram, "Версия 0.1", "&Ok"}};
  for (const Case& c : cases) {
    LanguageScope language(c.language);
    std::vector<std::string> texts;
    std::vector<std::string> buttons;
    RECT bounds = {};
    DialogScripter scripter;
    // Runs while showAbout is blocking. Texts, buttons and bounds are copied out because the
    // windows are gone once the button is pressed.
    scripter.on(c.caption, [&](HWND dialog) {
      for (HWND edit : DialogScripter::editors(dialog)) {
        texts.push_back(DialogScripter::textOf(edit));
        // Read-only: what a user types does not land.
        EXPECT_NE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY, 0) << texts.back();
      }
      buttons = DialogScripter::buttons(dialog);
      GetWindowRect(dialog, &bounds);
      DialogScripter::click(dialog, c.button);
    });
    showAbout();
    SCOPED_TRACE(c.language);
    EXPECT_FALSE(scripter.stuck());
    EXPECT_EQ(buttons, std::vector<std::string>{c.button});
    // Stops the test here on a wrong count, as the lines below index into the vector.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].find("Pelorin") != std::string::npos, true) << texts[0];
    EXPECT_EQ(texts[1], "http://www.pelorin.com");
    EXPECT_EQ(texts[2], c.version);
    // The dialog's upper left corner is expected at 200, 200 on the screen.
    EXPECT_EQ(bounds.left, 200);
    EXPECT_EQ(bounds.top, 200);
  }
}
