/*
 * Runs the application object through start, language choice, shutdown and the whole of WinMain
 * against the real registry. Helpers read and write the current user's keys directly through
 * Windows calls, and regQuery asks a separate process, so the application's own registry code is
 * not its own witness. Guards delete the test program's key and put English back, since both would
 * otherwise carry over into later tests. For WinMain, a derived application and main window append
 * to a shared log, and the last test compares the order of its entries.
 */
#include "window/core/HApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/io/HFileName.h"
#include "foundation/io/HRegistry.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/text/HLanguage.h"
#include "foundation/text/langText.h"
#include "tests/support/registryTestArea.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/core/HAppSettings.h"
#include "window/core/HDialogWindow.h"

// Declared here so that a test can call the program's entry point like an ordinary function.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

namespace {
constexpr const char* kProgram = "MorvantaAppTest";
constexpr const char* kProgramKey = "software\\Pelorin\\MorvantaAppTest";
constexpr const char* kGuiKey = "software\\Pelorin\\MorvantaAppTest\\gui";

struct QueryResult {
  // Stays 99 when the process cannot be started, so a check for exit code 0 fails instead of
  // passing by accident.
  DWORD exitCode = 99;
  std::string output;
};

// What Wine's own registry tool says about a key of the current user.
QueryResult regQuery(const char* key) {
  QueryResult result;
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  char file[MAX_PATH];
  // With 0 as its number, the call picks an unused name and also creates the file, so there is a
  // file to open below even if the command never runs.
  GetTempFileNameA(folder, "reg", 0, file);
  // The shell redirects, as a person would type it.
  std::string command = std::string("cmd.exe /c reg.exe query \"HKCU\\") + key + "\" > \"" + file + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                     &process)) {
    // The wait gives up after 30 seconds. A process still running then reports STILL_ACTIVE, which
    // is 259 and so not a success.
    WaitForSingleObject(process.hProcess, 30000);
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  HANDLE input = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0) result.output.append(buffer, read);
  CloseHandle(input);
  DeleteFileA(file);
  return result;
}

bool keyExists(const char* path) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// A key that cannot be opened also counts as 0 values, so a test that expects an empty key has to
// check keyExists as well. Values in subkeys are not counted.
DWORD valueCount(const char* path) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD values = 0;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(key);
  return values;
}

void storeString(const char* keyPath, const char* name, const char* value) {
  HKEY key;
  // A failed ASSERT in a void helper returns from the helper alone; the calling test records the
  // failure and runs on.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The length includes the terminating zero, as REG_SZ data should: "RUSSIAN" is stored with 8
  // bytes.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
  RegCloseKey(key);
}

void storeNumber(const char* keyPath, const char* name, DWORD value) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// The test program's key, gone before and after each test even when the
// maker key was there before the tests.
struct ProgramKeyArea {
  // As a member, the area is set up before the constructor body deletes the key and is torn down
  // after the destructor body has deleted it again.
  RegistryTestArea area;
  ProgramKeyArea() { RegistryTestArea::deleteCurrentUserTree(kProgramKey); }
  ~ProgramKeyArea() { RegistryTestArea::deleteCurrentUserTree(kProgramKey); }
};

// The languages are process-wide: every test leaves English behind.
struct EnglishAfterwards {
  ~EnglishAfterwards() { setCurrentLanguage(findLanguage("ENGLISH")); }
};

class ClosingListener : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    // Messages of other types are left out, so codes holds notification codes in the order they
    // arrived.
    if (message->type == kNotifyMessageType) codes.push_back(static_cast<HNotifyMessage*>(message)->code);
    return 1;
  }
  std::vector<int> codes;
};
}  // namespace

TEST(HApplication, FirstStartMakesTheKeysAndKeepsEnglish) {
  EnglishAfterwards english;
  HApplication application(kProgram);
  // Declared after the application, so the key is deleted while the application object still
  // exists.
  ProgramKeyArea area;
  // Starts from Russian, so that English afterwards proves that start set the language and did not
  // just leave it alone.
  setCurrentLanguage(findLanguage("RUSSIAN"));
  HPtrArray<char> arguments(HPtrArrayBase::kOwning, 10, 10);
  application.start(arguments);
  ASSERT_NE(application.settings(), nullptr);
  EXPECT_EQ(application.language(), findLanguage("ENGLISH"));
  EXPECT_EQ(currentLanguage(), findLanguage("ENGLISH"));
  EXPECT_STREQ(langText("Yes", "Да"), "Yes");
  EXPECT_TRUE(keyExists(kGuiKey));
  EXPECT_EQ(valueCount(kProgramKey), 0u);
  EXPECT_EQ(valueCount(kGuiKey), 0u);
  QueryResult gui = regQuery(kGuiKey);
  EXPECT_EQ(gui.exitCode, 0u) << gui.output;
  EXPECT_NE(regQuery("software\\Pelorin\\MorvantaAppTest\\none").exitCode, 0u);
  // The tool prints a type such as REG_SZ beside a value, so output without "REG_" means that the
  // key is there but empty.
  EXPECT_EQ(gui.output.find("REG_"), std::string::npos) << gui.output;
}

TEST(HApplication, StoredLanguageIsTheCurrentOneAfterLoading) {
  EnglishAfterwards english;
  HApplication application(kProgram);
  ProgramKeyArea area;
  struct Case {
    const char* stored;
    const char* expected;  // null: no language, texts in English
  };
  // An unknown name stays in the settings as stored but gives a null language, and langText then
  // falls back to English.
  const Case cases[] = {{"RUSSIAN", "RUSSIAN"}, {"ENGLISH", "ENGLISH"}, {"KLINGON", nullptr}};
  for (const Case& c : cases) {
    storeString(kProgramKey, "language", c.stored);
    application.loadSettings();
    EXPECT_STREQ(application.settings()->languageName(), c.stored);
    EXPECT_EQ(application.language(), c.expected ? findLanguage(c.expected) : nullptr) << c.stored;
    EXPECT_EQ(currentLanguage(), application.language()) << c.stored;
    bool russian = c.expected && std::string(c.expected) == "RUSSIAN";
    // The two bytes are the Russian word in Windows-1251, spelled out so that the comparison does
    // not depend on the encoding of this literal.
    EXPECT_STREQ(langText("Yes", "Да"), russian ? "\xc4\xe0" : "Yes") << c.stored;
  }
}

TEST(HApplication, ShutdownSavesTheSettingsAndTellsTheProgramsListeners) {
  settleThread();
  HApplication application(kProgram);
  ProgramKeyArea area;
  // Stored before start, so 640 in the saved output shows that a loaded number survives the round
  // trip and is not replaced by its default of 750.
  storeNumber(kGuiKey, "mainW", 640);
  HPtrArray<char> arguments(HPtrArrayBase::kOwning, 10, 10);
  application.start(arguments);
  application.settings()->mainX = 77;
  HostWindow main("main");
  application.setMainWindow(&main);
  ClosingListener listener;
  application.link(&listener);
  application.shutdown();
  EXPECT_EQ(application.mainWindow(), nullptr);
  EXPECT_EQ(listener.codes, std::vector<int>({kNotifyClosing}));
  // The listener is destroyed before the application, so it has to be unlinked while both still
  // exist.
  application.unlink(&listener);
  EXPECT_EQ(valueCount(kGuiKey), 11u);
  EXPECT_EQ(valueCount(kProgramKey), 1u);
  QueryResult gui = regQuery(kGuiKey);
  // The tool prints numbers in hexadecimal: 77 is 0x4d, 640 is 0x280, 520 is 0x208 and 20 is 0x14.
  // The first was changed in memory, the second came from the registry and the others are
  // defaults.
  for (const char* expected :
       {"mainX    REG_DWORD    0x4d", "mainW    REG_DWORD    0x280", "mainH    REG_DWORD    0x208",
        "workDX    REG_DWORD    0x14", "trayminimize    REG_DWORD    0x0", "autostart    REG_DWORD    0x0"}) {
    EXPECT_NE(gui.output.find(expected), std::string::npos) << expected << "\n" << gui.output;
  }
  QueryResult program = regQuery(kProgramKey);
  EXPECT_NE(program.output.find("language    REG_SZ    ENGLISH"), std::string::npos) << program.output;
  settleThread();
}

TEST(HApplication, HelpFileSitsBesideTheProgram) {
  HApplication application(kProgram);
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string expected(path, length);
  // Drops the last three characters, the "exe" of the program's name, and keeps the dot, so a name
  // ending in "test.exe" becomes "test.chm".
  expected = expected.substr(0, expected.size() - 3) + "chm";
  EXPECT_EQ(application.helpFile()->path(), expected);
}

TEST(HApplication, TopWindowIsTheLastDialogElseTheMainWindow) {
  settleThread();
  HApplication application(kProgram);
  EXPECT_EQ(application.topWindow(), nullptr);
  HostWindow main("main");
  application.setMainWindow(&main);
  EXPECT_EQ(application.topWindow(), &main);
  HDialogWindow dialog(nullptr, "top", 0, 0, 100, 60);
  ASSERT_EQ(dialog.showModeless(), 1);
  EXPECT_EQ(application.topWindow(), &dialog);
  dialog.closeModeless();
  EXPECT_EQ(application.topWindow(), &main);
  // The window is destroyed before the application, which must not be left with a pointer to it.
  application.setMainWindow(nullptr);
  settleThread();
}

namespace {
// Shared by the window and application classes below; the WinMain test clears it before each case.
std::vector<std::string> runLog;

// A main window that ends the program the way a frame does: its
// destructor asks the loop to quit.
class MainWindow : public HostWindow {
 public:
  MainWindow() : HostWindow("program") { quitCode = 42; }
  ~MainWindow() override { runLog.push_back("main window deleted"); }
  void installMenu() override { runLog.push_back("installMenu"); }
  int minimise() override {
    runLog.push_back("minimise");
    return 1;
  }
};

void CALLBACK closeMainWindow(HWND window, UINT, UINT_PTR timer, DWORD) {
  // The timer would go on firing every 50 milliseconds, so it is stopped first and one close
  // request is posted.
  KillTimer(window, timer);
  PostMessageA(window, WM_CLOSE, 0, 0);
}

class WindowedApplication : public HApplication {
 public:
  WindowedApplication() : HApplication(kProgram) {}
  // The base class goes first, so the settings are loaded before the window is made. The logged
  // count includes the program's own name: an empty command line gives 1.
  void start(HPtrArray<char>& arguments) override {
    HApplication::start(arguments);
    runLog.push_back("start " + std::to_string(arguments.count()));
    MainWindow* main = new MainWindow;
    mainWindowHandle = main->hwnd();
    setMainWindow(main);
    startupCalls().add(new HMethodCallback(nullptr, [](void*) {
      runLog.push_back("startup call");
      return 0;
    }));
    // Ticks are dropped by the start-up pump, so the close comes from the
    // message loop.
    SetTimer(main->hwnd(), 1, 50, closeMainWindow);
  }
  void shutdown() override {
    // Logged before the base class does its work, so the entry marks the moment WinMain asks for
    // the shutdown, which comes after the main window is gone.
    runLog.push_back("shutdown");
    HApplication::shutdown();
  }
};
}  // namespace

TEST(WinMain, RunsAProgramWithAMainWindowToTheEndOfItsLoop) {
  struct Case {
    const char* commandLine;
    int tray;
    bool minimised;
  };
  // Minimising needs both the exact argument -autostart and a stored trayminimize of 1. Quotes
  // around the argument are removed before the comparison, while a slash, capitals or a second
  // dash make it a different argument.
  const Case cases[] = {
      {"", 0, false},           {"-autostart", 1, true},  {"-autostart", 0, false},  {"x \"-autostart\"", 1, true},
      {"/autostart", 1, false}, {"-AUTOSTART", 1, false}, {"--autostart", 1, false},
  };
  for (const Case& c : cases) {
    settleThread();
    runLog.clear();
    // WinMain is not handed the application, yet it drives its start and shutdown, so the object
    // must exist before the call.
    WindowedApplication application;
    ProgramKeyArea area;
    storeNumber(kGuiKey, "trayminimize", static_cast<DWORD>(c.tray));
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Removes a frame window class left by an earlier case, so that WinMain begins without one.
    // Windows refuses this while a window of the class still exists, which is why the thread is
    // settled first.
    UnregisterClassA(kFrameClassName, instance);
    std::string commandLine = c.commandLine;
    int exitCode;
    {
      DialogGuard guard(10000);
      exitCode = WinMain(instance, nullptr, commandLine.data(), SW_SHOWNORMAL);
      EXPECT_FALSE(DialogGuard::expired) << c.commandLine;
    }
    EXPECT_EQ(exitCode, 42) << c.commandLine;
    std::vector<std::string> expected = {"start " + std::to_string(commandLine.empty() ? 1 : 2), "installMenu",
                                         "startup call"};
    // The one command line with a space holds two arguments, x and -autostart, which makes 3 with
    // the program's name.
    if (!std::string(c.commandLine).empty() && std::string(c.commandLine).find(' ') != std::string::npos) {
      expected[0] = "start 3";
    }
    if (c.minimised) expected.push_back("minimise");
    expected.push_back("main window deleted");
    expected.push_back("shutdown");
    EXPECT_EQ(runLog, expected) << c.commandLine;
    // The window was deleted inside WinMain, so neither the global handle nor the application may
    // still refer to it.
    EXPECT_EQ(mainWindowHandle, nullptr);
    EXPECT_EQ(application.mainWindow(), nullptr);
    // The settings were saved on the way out.
    EXPECT_EQ(valueCount(kGuiKey), 11u);
  }
  settleThread();
}
