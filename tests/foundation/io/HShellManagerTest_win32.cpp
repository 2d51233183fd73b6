/*
 * Drives HShellManager against the real shell, file system and registry, then checks the results
 * by other means: std::filesystem, the registry helpers, a shell link reader and, under Wine, the
 * host's lnkinfo. The manager is one instance shared by the whole process, so its folder list
 * grows from test to test and is compared with an earlier count. Names written to shared places
 * such as HKEY_LOCAL_MACHINE and the start menu mostly come from unique(), to keep clear of real
 * entries. Tests that register something take it out again.
 */
#include <windows.h>
// After windows.h, which they need.
#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "foundation/io/HShellManager.h"
#include "foundation/time/HDate.h"
#include "tests/support/TempFolder.h"
#include "tests/support/shellTestReads.h"

namespace fs = std::filesystem;

namespace {
// Ends in a backslash so that an entry's name can be appended directly. With an empty name the
// result stands for the parent key itself.
const char* kAppPaths = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const char* kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Creates the missing keys along the path. A null name sets the key's default value, and the size
// includes the NUL as REG_SZ expects. The ASSERT leaves only this helper, not the test that calls
// it.
void setValue(HKEY root, const std::string& path, const char* name, const char* text) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
  RegCloseKey(key);
}

// Lets the tests show that working with program groups leaves the process's current directory as
// it was.
std::string currentDirectory() {
  char buffer[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, buffer);
  return buffer;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Wine's name of a Windows path on the host, for host programs; empty when
// not running under Wine.
std::string hostPath(const std::string& path) {
  using Converter = char*(__cdecl*)(const WCHAR*);
  // Looked up at run time because only Wine's kernel32 exports this function. On Windows the
  // lookup gives null and the result is empty.
  auto convert = reinterpret_cast<Converter>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!convert) return "";
  WCHAR wide[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return "";
  char* converted = convert(wide);
  if (!converted) return "";
  std::string result(converted);
  // Wine allocates the converted name on the process heap, so it must be released there and not
  // with free or delete.
  HeapFree(GetProcessHeap(), 0, converted);
  return result;
}

// Runs the host's independent reader of the shortcut format on the file and
// returns what it printed. Wine starts host programs without a handle to
// wait on, so the output is renamed into place when complete and polled for.
bool runLnkinfo(const std::string& link, const std::string& outputFolder, std::string& output) {
  std::string hostLink = hostPath(link);
  std::string done = outputFolder + "\\lnkinfo.txt";
  std::string hostDone = hostPath(done);
  if (hostLink.empty() || hostDone.empty()) return false;
  // The rename follows a semicolon, so it runs even when lnkinfo fails; its error text is then the
  // report. The single quotes keep paths with blanks in one piece for the shell.
  std::string command = "Z:\\bin\\sh -c \"/usr/bin/lnkinfo '" + hostLink + "' > '" + hostDone + ".part' 2>&1; mv '" +
                        hostDone + ".part' '" + hostDone + "'\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  // Either handle may be null for a host program, as described above, and closing a null handle is
  // an error.
  if (process.hProcess) CloseHandle(process.hProcess);
  if (process.hThread) CloseHandle(process.hThread);
  // Waits at most 600 times 50 ms, about 30 seconds.
  for (int i = 0; i < 600 && GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
  // The loop also ends when the time is up, so the file is looked for once more.
  if (GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  output = readFile(done);
  return true;
}

// The text after "label:" on its line of lnkinfo's report, trimmed.
std::string reportField(const std::string& report, const std::string& label) {
  // The leading tab ties the label to the start of a field, so the same words inside a value don't
  // match.
  std::size_t at = report.find("\t" + label);
  if (at == std::string::npos) return "(absent)";
  // Takes the first colon after the label. Later ones belong to the value, as in
  // "C:\app\prog.exe".
  std::size_t colon = report.find(':', at);
  std::size_t end = report.find('\n', colon);
  std::string value = report.substr(colon + 1, end - colon - 1);
  std::size_t first = value.find_first_not_of(" \t");
  std::size_t last = value.find_last_not_of(" \t\r");
  // A field that is present but blank gives "", as opposed to "(absent)" for a missing one.
  return first == std::string::npos ? "" : value.substr(first, last - first + 1);
}

// A temporary folder with a program file to point shortcuts at and a
// program group for them.
struct ShortcutScene {
  TempFolder temp;
  std::string target;
  HShellFolder* group = nullptr;
  ShortcutScene() {
    fs::create_directory(temp.file("app"));
    target = temp.file("app") + "\\prog.exe";
    // The shortcuts only need an existing file to point at; it is never run. The unnamed stream
    // closes at the end of this statement.
    std::ofstream(target) << "MZ";
    HShellManager& shell = HShellManager::instance();
    // The group may be null on failure. A constructor can't use ASSERT, so each test checks the
    // group before using the scene.
    group = shell.createProgramGroup(shell.addFolder(temp.path().c_str()), "Group");
  }
  // The path where createShortcut is expected to save a shortcut with this title.
  std::string link(const char* title) const { return temp.file("Group") + "\\" + title + ".lnk"; }
};
}  // namespace

TEST(HShellManager, ProgramGroups) {
  TempFolder temp;
  HShellManager& shell = HShellManager::instance();
  // Other tests may have added folders to the shared manager already, so counts and positions
  // below are relative to this one.
  int before = shell.folders().count();
  std::string cwd = currentDirectory();
  HShellFolder* parent = shell.addFolder(temp.path().c_str());
  HShellFolder* group = shell.createProgramGroup(parent, "Morvanta Test");
  ASSERT_NE(group, nullptr);
  std::string groupPath = temp.file("Morvanta Test");
  EXPECT_TRUE(group->path().equals(groupPath.c_str()));
  EXPECT_TRUE(fs::is_directory(groupPath));
  // Serves twice: it shows that creating the group again doesn't clear it, and it makes the first
  // removal fail.
  std::ofstream(groupPath + "\\kept.txt") << "x";

  // An existing group is left alone and still gets a folder object.
  HShellFolder* again = shell.createProgramGroup(parent, "Morvanta Test");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, group);
  EXPECT_TRUE(fs::exists(groupPath + "\\kept.txt"));
  EXPECT_EQ(currentDirectory(), cwd);
  // Only the last folder of a path is created; here its parent "missing" doesn't exist.
  EXPECT_EQ(shell.createProgramGroup(parent, "missing\\deeper"), nullptr);
  // The parent, the group and the second object for the same group make three. The failed call
  // adds none.
  EXPECT_EQ(shell.folders().count(), before + 3);
  EXPECT_EQ(shell.folders().at(before + 1), group);

  // Only an empty group is removed.
  EXPECT_FALSE(shell.removeFolder(group));
  EXPECT_TRUE(fs::exists(groupPath + "\\kept.txt"));
  fs::remove(groupPath + "\\kept.txt");
  EXPECT_TRUE(shell.removeFolder(group));
  EXPECT_FALSE(fs::exists(groupPath));
  EXPECT_FALSE(shell.removeFolder(nullptr));
  EXPECT_EQ(currentDirectory(), cwd);
}

// A null parent stands for the user's Programs folder in the start menu.
TEST(HShellManager, ProgramGroupInTheStartMenu) {
  char programs[MAX_PATH];
  // The last argument has Windows create the folder if it isn't there yet.
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, TRUE));
  HShellManager& shell = HShellManager::instance();
  std::string name = unique("hshelltest-group-");
  HShellFolder* group = shell.createProgramGroup(nullptr, name.c_str());
  ASSERT_NE(group, nullptr);
  std::string expected = std::string(programs) + "\\" + name;
  EXPECT_TRUE(group->path().equals(expected.c_str()));
  EXPECT_TRUE(fs::is_directory(expected));
  EXPECT_TRUE(shell.removeFolder(group));
  EXPECT_FALSE(fs::exists(expected));
}

TEST(HShellManager, ShortcutsReadBackThroughTheShell) {
  ShortcutScene scene;
  ASSERT_NE(scene.group, nullptr);
  HShellManager& shell = HShellManager::instance();
  // The quotes inside the arguments must arrive unchanged, or the two words would be split when
  // the program starts.
  ASSERT_TRUE(shell.createShortcut(scene.group, "Morvanta", scene.target.c_str(), "-x \"two words\""));
  ASSERT_TRUE(shell.createShortcut(scene.group, "No arguments", scene.target.c_str(), nullptr));

  LinkContents with, without;
  ASSERT_TRUE(readShellLink(scene.link("Morvanta"), with));
  EXPECT_EQ(with.path, scene.target);
  EXPECT_EQ(with.arguments, "-x \"two words\"");
  // The working directory isn't passed in. It is the target's path up to and including the last
  // backslash.
  EXPECT_EQ(with.workingDirectory, scene.temp.file("app") + "\\");
  ASSERT_TRUE(readShellLink(scene.link("No arguments"), without));
  EXPECT_EQ(without.path, scene.target);
  EXPECT_EQ(without.arguments, "");
  EXPECT_EQ(without.workingDirectory, scene.temp.file("app") + "\\");

  EXPECT_FALSE(shell.createShortcut(nullptr, "Morvanta", scene.target.c_str(), nullptr));
  // The link's path must fit the shell's 260 characters.
  EXPECT_FALSE(shell.createShortcut(scene.group, std::string(300, 'a').c_str(), scene.target.c_str(), nullptr));

  EXPECT_TRUE(shell.deleteShortcut(scene.group, "Morvanta"));
  EXPECT_FALSE(fs::exists(scene.link("Morvanta")));
  // A name already ending in .lnk is taken as it is.
  EXPECT_TRUE(shell.deleteShortcut(scene.group, "No arguments.LNK"));
  EXPECT_FALSE(fs::exists(scene.link("No arguments")));
  // A title with a dot names the shortcut saved for it, not a file whose
  // last dot part was replaced.
  ASSERT_TRUE(shell.createShortcut(scene.group, "Morvanta 1.0", scene.target.c_str(), nullptr));
  // Replacing the part after the last dot of "Morvanta 1.0" would give "Morvanta 1.lnk". This file
  // has that name, so a deletion that went wrong would take it instead.
  std::ofstream(scene.link("Morvanta 1")) << "not a shortcut";
  EXPECT_TRUE(shell.deleteShortcut(scene.group, "Morvanta 1.0"));
  EXPECT_FALSE(fs::exists(scene.link("Morvanta 1.0")));
  EXPECT_TRUE(fs::exists(scene.link("Morvanta 1")));
  // This shortcut was deleted above, so a missing file counts as a failure, unlike a missing key
  // in deleteKeyTree.
  EXPECT_FALSE(shell.deleteShortcut(scene.group, "Morvanta"));
  EXPECT_FALSE(shell.deleteShortcut(nullptr, "Morvanta"));
}

// Reads the shortcut with a program that shares no code with the Windows shell, so an error common
// to writing and reading through the shell would show.
TEST(HShellManager, ShortcutsReadBackByAnIndependentReader) {
  // Z: is Wine's drive for the host's root folder. The second condition makes sure that paths can
  // be converted for the host program.
  if (GetFileAttributesA("Z:\\usr\\bin\\lnkinfo") == INVALID_FILE_ATTRIBUTES || hostPath("C:\\").empty())
    GTEST_SKIP() << "needs Wine and the host's lnkinfo";
  ShortcutScene scene;
  ASSERT_NE(scene.group, nullptr);
  ASSERT_TRUE(HShellManager::instance().createShortcut(scene.group, "Morvanta", scene.target.c_str(), "-autostart"));
  std::string report;
  ASSERT_TRUE(runLnkinfo(scene.link("Morvanta"), scene.temp.path(), report));
  EXPECT_EQ(reportField(report, "Local path"), scene.target) << report;
  EXPECT_EQ(reportField(report, "Command line arguments"), "-autostart") << report;
  EXPECT_EQ(reportField(report, "Working directory"), scene.temp.file("app") + "\\") << report;
}

// createShortcut needs COM, whose state belongs to the thread. Each case runs in a new thread to
// start from a known state, and join() comes before the outcome is read.
TEST(HShellManager, ShortcutsWhateverTheThreadsComState) {
  ShortcutScene scene;
  ASSERT_NE(scene.group, nullptr);
  HShellManager& shell = HShellManager::instance();
  struct Outcome {
    bool created = false;
    // Starts as a failure, so a thread that leaves early through its ASSERT fails the checks after
    // join().
    HRESULT afterwards = E_FAIL;
  };

  // A thread of the multi-threaded apartment: usable as it is, and left
  // initialised.
  Outcome multi;
  std::thread([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    multi.created = shell.createShortcut(scene.group, "Multi", scene.target.c_str(), nullptr);
    // Used as a probe: S_FALSE means COM was still initialised on this thread, S_OK that it was
    // not.
    multi.afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Two calls, since the probe counts as an initialisation even when it returns S_FALSE.
    CoUninitialize();
    CoUninitialize();
  }).join();
  EXPECT_TRUE(multi.created);
  EXPECT_EQ(multi.afterwards, S_FALSE);

  // Already initialised by the caller: still initialised afterwards.
  Outcome single;
  std::thread([&] {
    // CoInitialize joins a single-threaded apartment, the other kind from the case above.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    single.created = shell.createShortcut(scene.group, "Single", scene.target.c_str(), nullptr);
    single.afterwards = CoInitialize(nullptr);
    CoUninitialize();
    CoUninitialize();
  }).join();
  EXPECT_TRUE(single.created);
  EXPECT_EQ(single.afterwards, S_FALSE);

  // Not initialised: initialised for the call only.
  Outcome fresh;
  std::thread([&] {
    fresh.created = shell.createShortcut(scene.group, "Fresh", scene.target.c_str(), nullptr);
    // S_OK here shows that createShortcut undid its own initialisation. One left behind would give
    // S_FALSE.
    fresh.afterwards = CoInitialize(nullptr);
    CoUninitialize();
  }).join();
  EXPECT_TRUE(fresh.created);
  EXPECT_EQ(fresh.afterwards, S_OK);

  LinkContents read;
  // A true result alone doesn't prove a usable file, so the three shortcuts are read back as well.
  for (const char* title : {"Multi", "Single", "Fresh"}) {
    ASSERT_TRUE(readShellLink(scene.link(title), read)) << title;
    EXPECT_EQ(read.path, scene.target) << title;
  }
}

TEST(HShellManager, RegisterApplication) {
  std::string file = unique("hshelltest") + ".exe";
  std::string folder = "C:\\Program Files\\" + unique("HShellTest") + "\\";
  std::string program = folder + file;
  std::string name = unique("HShellTest App ");
  // The command carries its own quotes because the folder has a blank in it; they must be stored
  // as they are.
  std::string uninstall = "\"" + folder + "uninstall.exe\"";
  std::string appKey = kAppPaths + file;
  std::string uninstallKey = kUninstall + name;
  HShellManager& shell = HShellManager::instance();

  // The day is taken before and after the call, since midnight may pass in between. Either one is
  // then accepted as the install date.
  HString dayBefore;
  HDate().toText(dayBefore);
  ASSERT_TRUE(shell.registerApplication(name.c_str(), program.c_str(), uninstall.c_str()));
  HString dayAfter;
  HDate().toText(dayAfter);
  EXPECT_EQ(stringValue(HKEY_LOCAL_MACHINE, appKey, nullptr), program);
  // "Path" holds the program's folder with its closing backslash, and the key's default value
  // holds the full program path.
  EXPECT_EQ(stringValue(HKEY_LOCAL_MACHINE, appKey, "Path"), folder);
  EXPECT_EQ(stringValue(HKEY_LOCAL_MACHINE, uninstallKey, "DisplayName"), name);
  EXPECT_EQ(stringValue(HKEY_LOCAL_MACHINE, uninstallKey, "UninstallString"), uninstall);
  std::string installDate = stringValue(HKEY_LOCAL_MACHINE, uninstallKey, "InstallDate");
  EXPECT_TRUE(installDate == dayBefore.text() || installDate == dayAfter.text()) << installDate;
  // Ten characters with a slash at index 2, so a change in the text form of HDate is noticed here.
  EXPECT_EQ(installDate.size(), 10u);
  EXPECT_EQ(installDate[2], '/');

  EXPECT_TRUE(unregisterApplication(name.c_str(), program.c_str()));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, appKey));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, uninstallKey));

  // Without an uninstall command only the App Paths entry is written.
  ASSERT_TRUE(shell.registerApplication(name.c_str(), program.c_str(), nullptr));
  EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, appKey));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, uninstallKey));
  EXPECT_TRUE(unregisterApplication(name.c_str(), program.c_str()));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, appKey));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, uninstallKey));
}

// With both names empty the keys to delete would be App Paths and Uninstall themselves, with every
// program's entry below them. A real entry is registered first to show that it survives.
TEST(HShellManager, UnregisterNeverTakesEveryEntry) {
  std::string file = unique("hshellkeep") + ".exe";
  std::string name = unique("HShellKeep ");
  HShellManager& shell = HShellManager::instance();
  ASSERT_TRUE(shell.registerApplication(name.c_str(), ("C:\\keep\\" + file).c_str(), "uninstall.exe"));

  // A program path without a file name and an empty application name.
  EXPECT_FALSE(unregisterApplication("", "C:\\keep\\"));
  EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, kAppPaths + file));
  EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, kUninstall + name));
  // The key could survive while its values are lost, so one of them is checked too.
  EXPECT_EQ(stringValue(HKEY_LOCAL_MACHINE, kUninstall + name, "DisplayName"), name);

  EXPECT_TRUE(unregisterApplication(name.c_str(), ("C:\\keep\\" + file).c_str()));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kAppPaths + file));
}

// An empty name would make the entry's key the App Paths, Uninstall or
// classes key itself; nothing may be written there.
TEST(HShellManager, RegistrationsWithoutANameAreRefused) {
  std::string appPaths = kAppPaths;
  std::string uninstall = kUninstall;
  // Without the closing backslash the path names the key itself, which is where an empty name
  // would lead.
  appPaths.pop_back();
  uninstall.pop_back();
  std::string marker = unique("HShellRefused ");
  struct Case {
    const char* name;
    std::string program;
    const char* command;
  };
  // Covers a folder without a file name, an empty program, an empty name and a null name. The last
  // two have a usable program path, so they show whether its entry is written before the name is
  // checked.
  const Case cases[] = {
      {"Named", "C:\\keep\\", nullptr},
      {"Named", "", "uninstall.exe"},
      {"", "C:\\keep\\" + unique("hshellrefused") + ".exe", "uninstall.exe"},
      {nullptr, "C:\\keep\\" + unique("hshellrefused") + ".exe", "uninstall.exe"},
  };
  // What the two keys hold already stays as it is.
  auto snapshot = [&] {
    // Joins the values a registration could write into one text, so a single comparison covers
    // both keys.
    return stringValue(HKEY_LOCAL_MACHINE, appPaths, nullptr) + "|" +
           stringValue(HKEY_LOCAL_MACHINE, appPaths, "Path") + "|" +
           stringValue(HKEY_LOCAL_MACHINE, uninstall, "DisplayName") + "|" +
           stringValue(HKEY_LOCAL_MACHINE, uninstall, "UninstallString") + "|" +
           stringValue(HKEY_LOCAL_MACHINE, uninstall, "InstallDate");
  };
  const std::string before = snapshot();
  HShellManager& shell = HShellManager::instance();
  for (const Case& c : cases) {
    EXPECT_FALSE(shell.registerApplication(c.name, c.program.c_str(), c.command)) << c.program;
    EXPECT_EQ(snapshot(), before) << c.program;
    // Without a backslash find_last_of gives npos, and adding 1 wraps round to 0, so the whole
    // text is taken. For "C:\keep\" and for "" the result is empty.
    std::string file = c.program.substr(c.program.find_last_of('\\') + 1);
    // An empty file name would ask for the App Paths key itself, whose existence says nothing
    // about this call.
    if (!file.empty()) {
      EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kAppPaths + file)) << "nothing written before";
    }
  }

  std::string extension = unique("hshellrefused");
  const std::string classesBefore = stringValue(HKEY_CLASSES_ROOT, "", nullptr);
  // The extension is valid and the type name is empty; the next call has it the other way round.
  // Neither half may be written when the other is refused, as the last two checks show.
  EXPECT_FALSE(shell.registerFileType(extension.c_str(), "", marker.c_str(), "C:\\x\\prog.exe", 0));
  EXPECT_FALSE(shell.registerFileType("", "HShellRefused.Type", marker.c_str(), "C:\\x\\prog.exe", 0));
  EXPECT_EQ(stringValue(HKEY_CLASSES_ROOT, "", nullptr), classesBefore);
  EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, "." + extension));
  EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, "HShellRefused.Type"));
}

TEST(HShellManager, RegisterFileType) {
  std::string extension = unique("hshelltest");
  std::string typeKey = unique("HShellTest.Document");
  // The last argument is the icon's index. It is appended to the program path after a comma,
  // giving "prog.exe,2" in DefaultIcon.
  ASSERT_TRUE(HShellManager::instance().registerFileType(extension.c_str(), typeKey.c_str(), "Morvanta project",
                                                         "C:\\Program Files\\x\\prog.exe", 2));
  EXPECT_EQ(stringValue(HKEY_CLASSES_ROOT, "." + extension, nullptr), typeKey);
  EXPECT_EQ(stringValue(HKEY_CLASSES_ROOT, typeKey, nullptr), "Morvanta project");
  EXPECT_EQ(stringValue(HKEY_CLASSES_ROOT, typeKey + "\\DefaultIcon", nullptr), "C:\\Program Files\\x\\prog.exe,2");
  // Registering a type sets its name and icon but adds no "shell" key, so no open command comes
  // with it.
  EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, typeKey + "\\shell"));
  // The extension and the type are two separate trees, and each has to be removed.
  EXPECT_TRUE(deleteKeyTree(HKEY_CLASSES_ROOT, ("." + extension).c_str()));
  EXPECT_TRUE(deleteKeyTree(HKEY_CLASSES_ROOT, typeKey.c_str()));
  EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, typeKey));
}

TEST(HShellManager, Autostart) {
  const char* run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  // The test writes to the machine's own Run key and does not create it where it is absent.
  if (!keyExists(HKEY_LOCAL_MACHINE, run)) GTEST_SKIP() << "no Run key";
  std::string value = unique("HShellTest");
  HShellManager& shell = HShellManager::instance();
  shell.setAutostart(value.c_str(), "\"C:\\x\\prog.exe\" -autostart", true);
  EXPECT_EQ(stringValue(HKEY_LOCAL_MACHINE, run, value.c_str()), "\"C:\\x\\prog.exe\" -autostart");
  // Switching off removes the value and needs no command, so null is accepted here.
  shell.setAutostart(value.c_str(), nullptr, false);
  EXPECT_EQ(stringValue(HKEY_LOCAL_MACHINE, run, value.c_str()), "(missing)");
}

// Builds a tree two levels deep with named and default values, since a Windows key with subkeys
// can't be deleted by a plain RegDeleteKey. Whatever lies beside the tree has to stay.
TEST(DeleteKeyTree, RemovesEverythingBelow) {
  std::string base = "Software\\" + unique("HShellManagerTest");
  std::string tree = base + "\\tree";
  setValue(HKEY_CURRENT_USER, tree, "one", "1");
  setValue(HKEY_CURRENT_USER, tree, "two", "2");
  setValue(HKEY_CURRENT_USER, tree + "\\left", "a", "x");
  setValue(HKEY_CURRENT_USER, tree + "\\left", nullptr, "default");
  setValue(HKEY_CURRENT_USER, tree + "\\left\\deeper", "b", "y");
  setValue(HKEY_CURRENT_USER, tree + "\\right", "c", "z");
  // Lies in the parent of the tree. It would vanish if a deletion reached one level too high.
  setValue(HKEY_CURRENT_USER, base, "sibling", "stays");

  HKEY parent;
  // deleteKeyTree takes an open key and a path below it, so the parent is opened here to try names
  // that might resolve to the parent.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, base.c_str(), 0, KEY_ALL_ACCESS, &parent), ERROR_SUCCESS);
  // Names that would reach the parent itself are refused, and touch nothing.
  for (const char* refused : {"", "\\tree", "tree\\", "tree\\\\left"}) {
    EXPECT_FALSE(deleteKeyTree(parent, refused)) << refused;
    EXPECT_EQ(stringValue(HKEY_CURRENT_USER, base, "sibling"), "stays") << refused;
    // The deepest key is checked because a recursive deletion would have to remove it first.
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, tree + "\\left\\deeper")) << refused;
  }
  EXPECT_FALSE(deleteKeyTree(parent, nullptr));
  EXPECT_TRUE(deleteKeyTree(parent, "tree"));
  RegCloseKey(parent);
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, tree));
  EXPECT_EQ(stringValue(HKEY_CURRENT_USER, base, "sibling"), "stays");

  // A missing key counts as deleted.
  EXPECT_TRUE(deleteKeyTree(HKEY_CURRENT_USER, (base + "\\never").c_str()));
  // Removes what the test left behind, including the sibling value.
  EXPECT_TRUE(deleteKeyTree(HKEY_CURRENT_USER, base.c_str()));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, base));
}
