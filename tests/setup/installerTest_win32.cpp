/*
 * These tests run the installer against the real file system, registry and shell and compare what
 * it leaves behind with the payload embedded in the program. The payload files are global streams
 * whose read position lasts from one test to the next, so the helpers rewind before they read. A
 * DialogScripter is given its steps before the call that shows dialogs, because the pages and
 * message boxes have to be answered while that call is still running. The file, log, link and
 * registry helpers then read the results back without using the installer's own code.
 */
#include <windows.h>
// After windows.h, which they need.
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/io/HFileName.h"
#include "foundation/text/HLanguage.h"
#include "setup/HAppInstaller.h"
#include "setup/HFileTransferPage.h"
#include "setup/HSetupInstaller.h"
#include "setup/payload/payloadFiles.h"
#include "tests/setup/shellLeftovers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/dialogScripter.h"
#include "tests/support/registryTestArea.h"
#include "tests/support/shellTestReads.h"
#include "window/core/HApplication.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/frameDialogProc.h"
#include "window/core/startup.h"
#include "window/forms/HWizard.h"

namespace {
// Each test in this file calls this first. The handle is set only when it is still null, so
// repeated calls in one process leave an existing one alone.
void prepareFramework() {
  if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
  installWindowTypeViews();
}

// Binary mode keeps CR LF pairs and 0x1A bytes as they are. A file that cannot be opened gives an
// empty string, just like an empty file, so callers need a size or content check to tell that it
// is missing.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Rewinds first, because an earlier reader may have left the stream anywhere. A short read cuts
// the string to the bytes that came, and a result of zero or less empties it, so a comparison
// never sees the NUL filling as content.
std::string payloadBytes(HEmbeddedFile& file) {
  std::string bytes(file.size(), '\0');
  file.rewind();
  int got = file.read(bytes.data(), file.size());
  bytes.resize(got > 0 ? got : 0);
  return bytes;
}

std::string nameOf(HEmbeddedFile& file) {
  HString name;
  file.name(name);
  return name.text();
}

// The last-write time of the file as UTC.
SYSTEMTIME writeTimeUtc(const std::string& path) {
  // Stays all zero when the attributes cannot be read. timeText then gives "0000-00-00 00:00:00",
  // which matches no valid stored time.
  SYSTEMTIME utc = {};
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
    FileTimeToSystemTime(&data.ftLastWriteTime, &utc);
  return utc;
}

// The stored date-time of the file, a local time in January, as UTC from
// the zone's standard bias (UTC = local + bias).
SYSTEMTIME storedTimeUtc(HEmbeddedFile& file) {
  int day, month, year;
  file.storedDateTime().date().getDayMonthYear(day, month, year);
  const HTime& time = file.storedDateTime().time();
  SYSTEMTIME local = {};
  local.wYear = static_cast<WORD>(year);
  local.wMonth = static_cast<WORD>(month);
  local.wDay = static_cast<WORD>(day);
  local.wHour = static_cast<WORD>(time.hour());
  local.wMinute = static_cast<WORD>(time.minute());
  local.wSecond = static_cast<WORD>(time.second());
  FILETIME stamp;
  SystemTimeToFileTime(&local, &stamp);
  TIME_ZONE_INFORMATION zone;
  GetTimeZoneInformation(&zone);
  // FILETIME has no arithmetic of its own, so its two halves are joined into one 64-bit count of
  // 100-nanosecond ticks.
  ULARGE_INTEGER ticks;
  ticks.LowPart = stamp.dwLowDateTime;
  ticks.HighPart = stamp.dwHighDateTime;
  // The bias is in minutes and a minute has 600,000,000 ticks. With a bias of -60, a stored 00:50
  // becomes 23:50 of the day before; the carry into the date comes from the conversion back. Using
  // the standard bias instead of the one in force keeps the result the same when the test runs in
  // summer.
  ticks.QuadPart += static_cast<LONGLONG>(zone.Bias + zone.StandardBias) * 60 * 10000000LL;
  stamp.dwLowDateTime = ticks.LowPart;
  stamp.dwHighDateTime = ticks.HighPart;
  SYSTEMTIME utc;
  FileTimeToSystemTime(&stamp, &utc);
  return utc;
}

// Goes down to whole seconds only. The milliseconds and the day of the week, which could differ
// between two equal times, stay out of the comparison, and a failure prints readable times.
std::string timeText(const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return text;
}

// The text of a message box: its static text control.
std::string messageText(HWND box) {
  char text[1024] = {};
  // 0xFFFF is the id -1 as 16 bits, which the static text of a message box carries. Texts longer
  // than 1,023 characters are cut.
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

// Notes the message box's text and presses OK.
DialogScripter::Action noteAndOk(std::vector<std::string>* texts) {
  // The action keeps the pointer, so the vector must outlive the script. The text is read before
  // OK is sent, since the box is gone afterwards.
  return [texts](HWND box) {
    texts->push_back(messageText(box));
    SendMessageA(box, WM_COMMAND, IDOK, 0);
  };
}

// Clicks the button later, from the dialog's own loop: a click that opens a
// message box would otherwise hold the scripter inside its step.
void postClick(HWND dialog, const std::string& caption) {
  // When no child has the caption nothing is posted and the page stays open. Otherwise the dialog
  // gets the same id, code and handle that a real button would send it.
  HWND button = DialogScripter::childWithText(dialog, caption);
  if (button)
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Steps count from 0. The 2 is the number of wizard pages and must agree with the count checked in
// the configuration test, or no scripted step would match a page title.
std::string stepCaption(int step) { return HWizard::stepTitle("Morvanta Setup", step, 2, "").text(); }

// The box ticked at once, the folder typed, Finish.
void agreeAndFinish(DialogScripter& script, const std::string& folder) {
  // The steps run after this function has returned, so the folder is captured by value.
  script
      .on(stepCaption(0),
          [](HWND page) {
            // The low four style bits hold the button type: 0 is a push button and 1 the default
            // one, so a higher value such as 3, an automatic check box, is something to tick. The
            // click is sent and not posted, so the tick is in place before the posted Forward is
            // handled.
            for (HWND child : DialogScripter::children(page))
              if (DialogScripter::classOf(child) == "Button" &&
                  (GetWindowLongA(child, GWL_STYLE) & 0x0F) > BS_DEFPUSHBUTTON)
                SendMessageA(child, BM_CLICK, 0, 0);
            postClick(page, "Forward    >>");
          })
      .on(stepCaption(1), [folder](HWND page) {
        SetWindowTextA(DialogScripter::editors(page).at(0), folder.c_str());
        postClick(page, "Finish");
      });
}

// The installed copies: sizes, bytes and stored times of the payload.
void expectInstalled(const std::string& folder, std::vector<HEmbeddedFile*> files) {
  // Uses expectations that do not abort, so one bad file does not hide the state of the files
  // after it.
  for (HEmbeddedFile* file : files) {
    std::string path = folder + "\\" + nameOf(*file);
    std::string bytes = fileBytes(path);
    EXPECT_EQ(static_cast<int>(bytes.size()), file->size()) << path;
    // Compared inside EXPECT_TRUE so that a mismatch prints the path and not a megabyte of binary
    // data.
    EXPECT_TRUE(bytes == payloadBytes(*file)) << path;
    EXPECT_EQ(timeText(writeTimeUtc(path)), timeText(storedTimeUtc(*file))) << path;
  }
}

// The five files the installer lists as its payload, and the uninstaller, which it holds
// separately but copies as well.
std::vector<HEmbeddedFile*> allPayload() {
  return {&payloadMainProgram, &payloadHelp, &payloadDictionary, &payloadLicense, &payloadProject, &payloadUninstaller};
}

// One record of the uninstall log, read byte by byte.
struct LogRecord {
  // Either value or string is in use, as text tells. The other one stays at 0 or empty, which lets
  // the comparison cover all four members.
  std::uint32_t tag;
  bool text;
  std::int32_t value;
  std::string string;
  bool operator==(const LogRecord& other) const {
    return tag == other.tag && text == other.text && value == other.value && string == other.string;
  }
};
LogRecord integer(std::uint32_t tag, std::int32_t value) { return {tag, false, value, ""}; }
LogRecord textRecord(std::uint32_t tag, const std::string& text) { return {tag, true, 0, text}; }

// Little-endian: the bytes 01 00 21 1C give 0x1C210001. Each char goes through an unsigned type
// first, because a signed 0x80 or above would spread its sign over the higher bytes. The caller
// makes sure that four bytes are there.
std::uint32_t word(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

std::vector<LogRecord> readLog(const std::string& path) {
  std::string bytes = fileBytes(path);
  std::vector<LogRecord> records;
  std::size_t at = 0;
  // Each record starts with two words. Bit 0x10000 in the first marks a text, and the second is
  // then its length without a NUL; otherwise the second is the value itself. An integer record
  // followed by a text of 8 characters moves the position from 0 to 8 and then to 24.
  while (at + 8 <= bytes.size()) {
    std::uint32_t header = word(bytes, at);
    std::uint32_t second = word(bytes, at + 4);
    at += 8;
    if (header & 0x10000) {
      // substr stops at the end of the data, but the position still moves on by the full stated
      // length, so a text that claims too much is caught by the check after the loop.
      records.push_back(textRecord(header - 0x10000, bytes.substr(at, second)));
      at += second;
    } else {
      records.push_back(integer(header, static_cast<std::int32_t>(second)));
    }
  }
  // Fewer than 8 left-over bytes leave the position below the size, and an overlong text leaves it
  // above. A missing log passes here with no records, so the caller must compare the list.
  EXPECT_EQ(at, bytes.size()) << "trailing bytes in " << path;
  return records;
}

// gtest prints the records through this operator when two logs differ.
std::ostream& operator<<(std::ostream& out, const LogRecord& r) {
  return r.text ? out << r.tag << ":\"" << r.string << "\"" : out << r.tag << ":" << r.value;
}

// INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so it is ruled out first;
// otherwise a missing path would pass for a folder.
bool isFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

// The file fraction is the position over the size of the current file. The overall fraction adds
// the bytes of the files before it: 4096 of "a" gives 4096/8000 = 0.512 and 4096/10000 = 0.4096,
// and the end of "b" gives (8000 + 0 + 2000)/10000 = 1.0.
TEST(HFileTransferPage, FractionsOfTheFileAndOfAllBytes) {
  prepareFramework();
  HFileTransferPage page;
  EXPECT_STREQ(page.form()->title().text(), "File transfer");
  page.setOverallTotal(10000);
  struct Step {
    const char* file;  // a new file of the size starts first
    int size;
    int position;
    double fileFraction;
    double overallFraction;
  };
  const Step steps[] = {
      {"a", 8000, 0, 0.0, 0.0},     {nullptr, 0, 4096, 0.512, 0.4096},
      {nullptr, 0, 8000, 1.0, 0.8}, {"empty", 0, 0, 0.0, 0.8},  // a file of no bytes divides by nothing
      {"b", 2000, 2000, 1.0, 1.0},
  };
  for (const Step& s : steps) {
    if (s.file) page.startFile(s.file, s.size);
    page.setProgress(s.position);
    EXPECT_DOUBLE_EQ(page.fileFraction(), s.fileFraction) << s.position;
    EXPECT_DOUBLE_EQ(page.overallFraction(), s.overallFraction) << s.position;
  }
  EXPECT_STREQ(page.fileName(), "b");

  // No total is set and the file has no bytes. A division of zero by zero would give NaN, which
  // fails the comparison with 0.0.
  HFileTransferPage nothingToCopy;
  nothingToCopy.startFile("x", 0);
  nothingToCopy.setProgress(0);
  EXPECT_EQ(nothingToCopy.overallFraction(), 0.0);
}

TEST(HFileTransferPage, ShowsModelessWithItsCaptionUntilClosed) {
  prepareFramework();
  HFileTransferPage page;
  ASSERT_EQ(page.showModeless(), 1);
  EXPECT_EQ(DialogScripter::textOf(page.hwnd()), "File transfer");
  EXPECT_TRUE(IsWindowVisible(page.hwnd()));
  page.closeModeless();
  // The dialog list is global, and later tests also expect it to be empty, so a page left in it
  // would disturb them.
  EXPECT_EQ(dialogList().count(), 0);
}

TEST(HAppInstaller, ConfigurationOfMorvanta) {
  prepareFramework();
  HSetupInstaller installer;
  EXPECT_EQ(installer.autostart(), 1);
  EXPECT_STREQ(installer.caption().text(), "Morvanta installion");
  EXPECT_STREQ(installer.target().maker().text(), "Pelorin");
  std::vector<std::string> files;
  // The order counts as well: it is the order of copying, and the file records of the uninstall
  // log follow it.
  for (int i = 0; i < installer.payloadFiles().count(); ++i) files.push_back(nameOf(*installer.payloadFiles().at(i)));
  EXPECT_EQ(files,
            (std::vector<std::string>{"morvanta.exe", "morvanta.chm", "htmltag.mvd", "license.txt", "morvanta.mvq"}));
  EXPECT_EQ(installer.uninstallerFile(), &payloadUninstaller);
  EXPECT_EQ(installer.mainProgramFile(), &payloadMainProgram);
  // The whole licence and a NUL after it.
  ASSERT_NE(installer.licenseText(), nullptr);
  // The string made from the pointer ends at the first NUL. A missing terminator would make it
  // longer than the file, and a NUL inside the text would make it shorter.
  EXPECT_EQ(std::string(installer.licenseText()), payloadBytes(payloadLicense));
  EXPECT_EQ(std::strlen(installer.licenseText()), 2999u);
  EXPECT_EQ(installer.wizard().count(), 2);
}

TEST(HAppInstaller, LicenceIsReadFromTheStartOfItsFile) {
  prepareFramework();
  // Moves the shared stream 100 bytes on before the installer is made. A constructor that read
  // from the current position would lose the first 100 of the 2,999 bytes.
  char skipped[100];
  payloadLicense.rewind();
  payloadLicense.read(skipped, sizeof skipped);
  HAppInstaller installer("Morvanta", "mvq", "mvd");
  EXPECT_EQ(std::string(installer.licenseText()), payloadBytes(payloadLicense));
}

TEST(HInstaller, CopiesThePayloadWithSizesBytesAndStoredTimes) {
  prepareFramework();
  TempFolder temp;
  // A folder that does not exist yet, given with a final backslash.
  std::string folder = temp.path() + "\\Pelorin\\Morvanta";
  // An older file at a target path is replaced.
  CreateDirectoryA((temp.path() + "\\Pelorin").c_str(), nullptr);
  // CreateDirectoryA makes only the last part of a path, so the two levels are made one after the
  // other.
  CreateDirectoryA(folder.c_str(), nullptr);
  { std::ofstream((folder + "\\license.txt").c_str()) << "an older licence"; }
  HAppInstaller installer("Morvanta", "mvq", "mvd");
  installer.target().setInstallDir((folder + "\\").c_str());
  // The script gets no steps, since a successful copy is expected to ask nothing.
  DialogScripter script(4000);
  EXPECT_EQ(installer.copyFiles(), 1);
  EXPECT_FALSE(script.stuck());
  expectInstalled(folder, allPayload());
  EXPECT_EQ(dialogList().count(), 0);
}

TEST(HInstaller, TheFirstFileThatFailsIsToldWithItsPathAndStopsTheCopy) {
  prepareFramework();
  TempFolder temp;
  std::string blocker = temp.file("plain file");
  { std::ofstream(blocker.c_str()) << "x"; }
  std::string lockedFolder = temp.file("locked");
  CreateDirectoryA(lockedFolder.c_str(), nullptr);
  // Share mode 0 makes every other attempt to open this file fail while the handle is open. The
  // help file is second in the copy order, so the main program is already in place when the copy
  // stops.
  HANDLE locked = CreateFileA((lockedFolder + "\\morvanta.chm").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  struct Case {
    std::string folder;
    std::string message;
    bool mainProgramCopied;
  };
  // The first folders of the chain can be made, the last cannot.
  const std::string badName = temp.path() + "\\made first\\made second\\bad|name";
  // The "%s" in the first path must reach the message unchanged, which fails if the path is ever
  // used as a format string. The "|" in the second cannot be part of a Windows file name, so
  // creating that last folder fails after its two parents were made.
  const Case cases[] = {
      // A file where a folder should be: the folder part with its backslash.
      {blocker + "\\100%s", "Unable to create folder " + blocker + "\\100%s\\.", false},
      {badName, "Unable to create folder " + badName + "\\.", false},
      {lockedFolder, "Unable to create file " + lockedFolder + "\\morvanta.chm.", true},
  };
  for (const Case& c : cases) {
    HAppInstaller installer("Morvanta", "mvq", "mvd");
    installer.target().setInstallDir(c.folder.c_str());
    std::vector<std::string> messages;
    DialogScripter script(4000);
    script.on("Morvanta installion", noteAndOk(&messages));
    EXPECT_EQ(installer.copyFiles(), 0) << c.folder;
    EXPECT_FALSE(script.stuck()) << c.folder;
    // Compares the whole list, so a second message for the same failure would show up too.
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(GetFileAttributesA((c.folder + "\\morvanta.exe").c_str()) != INVALID_FILE_ATTRIBUTES,
              c.mainProgramCopied);
    // Nothing after the failing file.
    EXPECT_EQ(GetFileAttributesA((c.folder + "\\htmltag.mvd").c_str()), INVALID_FILE_ATTRIBUTES);
  }
  // The part of the chain that was made went again.
  EXPECT_EQ(GetFileAttributesA((temp.path() + "\\made first").c_str()), INVALID_FILE_ATTRIBUTES);
  // Closed before temp goes out of scope, because a file opened without delete sharing cannot be
  // deleted while it is open.
  CloseHandle(locked);
}

namespace {
// The names in a folder, sorted, without "." and "..".
std::vector<std::string> folderEntries(const std::string& folder) {
  // A folder that does not exist gives the same empty list as an empty one.
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // The search order depends on the file system, hence the sort. It goes by bytes, so a space
  // (0x20) comes before a full stop (0x2E): the longer link titles stand before the one that has
  // the bare product name.
  std::sort(names.begin(), names.end());
  return names;
}

// The value names of a key, sorted.
std::vector<std::string> valueNames(HKEY root, const char* path) {
  // A key that cannot be opened gives an empty list. The default value of a key, if set, is listed
  // under an empty name.
  std::vector<std::string> names;
  HKEY key;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    // Set again in each round, because the call replaces it with the length of the name it found.
    // Without that, a long name after a short one would not fit and would end the list early.
    DWORD length = sizeof name;
    if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(name);
  }
  RegCloseKey(key);
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

// The wizard as a user goes through it, then everything a complete
// installation leaves: files, log, shortcuts and registry values.
TEST(HInstaller, CompleteInstallationFromTheWizard) {
  prepareFramework();
  RegistryTestArea area;
  ShellLeftovers leftovers;
  TempFolder temp;
  // The closing message box appears under this name and not under the installer's caption, as the
  // last step of the script shows.
  HApplication application("Installer");
  application.loadSettings();
  // The space tests the quoting of the command lines in the registry, and the "%d" tests that no
  // path is used as a format string.
  std::string folder = temp.path() + "\\Morvanta 100%d";
  std::vector<std::string> messages;
  std::string licenceShown;
  {
    // The inner block destroys the installer before the results are read, so whatever it writes or
    // closes at its end counts too.
    HSetupInstaller installer;
    DialogScripter script(20000);
    // The order of the steps is the course of the dialogs. Forward without the tick brings a
    // message and the first page again, a relative folder brings a message and the second page
    // again, and only the third message reports success.
    script
        .on(stepCaption(0),
            [&](HWND page) {
              HWND text = DialogScripter::editors(page).at(0);
              // The buffer needs one character more for the NUL that GetWindowTextA writes. The
              // returned count leaves the NUL out, so the second resize drops it.
              licenceShown.resize(GetWindowTextLengthA(text) + 1);
              licenceShown.resize(GetWindowTextA(text, licenceShown.data(), static_cast<int>(licenceShown.size())));
              postClick(page, "Forward    >>");
            })
        .on("Morvanta installion", noteAndOk(&messages))
        .on(stepCaption(0),
            [](HWND page) {
              // The box's label is a text of its own beside it.
              HWND box = nullptr;
              for (HWND child : DialogScripter::children(page))
                if (DialogScripter::classOf(child) == "Button" &&
                    (GetWindowLongA(child, GWL_STYLE) & 0x0F) > BS_DEFPUSHBUTTON)
                  box = child;
              SendMessageA(box, BM_CLICK, 0, 0);
              postClick(page, "Forward    >>");
            })
        .on(stepCaption(1),
            [](HWND page) {
              SetWindowTextA(DialogScripter::editors(page).at(0), "relative\\folder");
              postClick(page, "Finish");
            })
        .on("Morvanta installion", noteAndOk(&messages))
        .on(stepCaption(1),
            [&](HWND page) {
              SetWindowTextA(DialogScripter::editors(page).at(0), folder.c_str());
              postClick(page, "Finish");
            })
        .on("Installer", noteAndOk(&messages));
    installer.run();
    EXPECT_FALSE(script.stuck());
    // Not being stuck is not enough: a wizard that skipped one of the refusals would leave steps
    // unused.
    EXPECT_EQ(script.stepsLeft(), 0);
  }
  // The text control gives every line end of the text its CR LF.
  std::string licence = payloadBytes(payloadLicense);
  // Turns each CR LF into CR CR LF. The step of 3 passes the whole new group; a smaller one would
  // find the same CR LF again and never end. In "a\r\nb" the pair is at 1, and the search goes on
  // at 4, the "b".
  for (std::size_t at = 0; (at = licence.find("\r\n", at)) != std::string::npos; at += 3) licence.insert(at, "\r");
  EXPECT_TRUE(licenceShown == licence) << licenceShown.size();
  // Stops the test here if the count is wrong, since the three elements are indexed next.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "Before install Morvanta You should agree to terms of the license or quit the installaion.");
  EXPECT_EQ(messages[1], "Please enter the full path of the folder, such as C:\\Program Files.");
  EXPECT_EQ(messages[2],
            "Installation of Morvanta successfully finished.\nPrior to use Morvanta You should restart Your computer.");

  expectInstalled(folder, allPayload());

  std::string groups = programsFolder() + "\\Pelorin";
  // Here a record with tag 7 gives the number of tag 6 records that follow: 5 files with full
  // paths, then 4 shortcuts by title alone. The group folders are logged with the outer one first.
  // The uninstaller has no file record, although it is copied.
  const std::vector<LogRecord> expected = {
      integer(1, 0x1C210001),
      textRecord(5, "Morvanta"),
      textRecord(5, folder + "\\morvanta.exe"),
      integer(7, 5),
      textRecord(6, folder + "\\morvanta.exe"),
      textRecord(6, folder + "\\morvanta.chm"),
      textRecord(6, folder + "\\htmltag.mvd"),
      textRecord(6, folder + "\\license.txt"),
      textRecord(6, folder + "\\morvanta.mvq"),
      textRecord(3, groups),
      textRecord(3, groups + "\\Morvanta"),
      integer(7, 4),
      textRecord(6, "Morvanta"),
      textRecord(6, "Morvanta help"),
      textRecord(6, "Morvanta license"),
      textRecord(6, "Uninstall Morvanta"),
      integer(8, 0),
  };
  EXPECT_EQ(readLog(folder + "\\uninstall.dat"), expected);

  struct Link {
    const char* title;
    const char* file;
    const char* arguments;
  };
  // The uninstall link passes the log's name without a folder, with the same arguments as the
  // UninstallString value below, so the two expectations change together.
  const Link links[] = {{"Morvanta", "morvanta.exe", ""},
                        {"Morvanta help", "morvanta.chm", ""},
                        {"Morvanta license", "license.txt", ""},
                        {"Uninstall Morvanta", "uninstaller.exe", "-u uninstall.dat"}};
  for (const Link& l : links) {
    LinkContents contents;
    ASSERT_TRUE(readShellLink(groups + "\\Morvanta\\" + l.title + ".lnk", contents)) << l.title;
    EXPECT_EQ(contents.path, folder + "\\" + l.file) << l.title;
    EXPECT_EQ(contents.arguments, l.arguments) << l.title;
  }

  SYSTEMTIME today;
  GetLocalTime(&today);
  char date[16];
  // Day first, then month, in local time, with leading zeros as the installer is expected to write
  // them.
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", today.wDay, today.wMonth, today.wYear);
  std::string windows = kWindowsKey;
  struct Value {
    HKEY root;
    std::string key;
    const char* name;
    std::string data;
  };
  // A null name stands for the default value of the key. The default file is joined with a forward
  // slash, unlike the other paths. The uninstall and autostart commands put the program in quotes
  // because arguments follow it, while the App Paths entry is the bare path.
  const Value values[] = {
      {HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta", "defaultfile", folder + "/morvanta.mvq"},
      {HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta", "language", "ENGLISH"},
      {HKEY_LOCAL_MACHINE, windows + "\\App Paths\\morvanta.exe", nullptr, folder + "\\morvanta.exe"},
      {HKEY_LOCAL_MACHINE, windows + "\\App Paths\\morvanta.exe", "Path", folder + "\\"},
      {HKEY_LOCAL_MACHINE, windows + "\\Uninstall\\Morvanta", "DisplayName", "Morvanta"},
      {HKEY_LOCAL_MACHINE, windows + "\\Uninstall\\Morvanta", "UninstallString",
       "\"" + folder + "\\uninstaller.exe\" -u uninstall.dat"},
      {HKEY_LOCAL_MACHINE, windows + "\\Uninstall\\Morvanta", "InstallDate", date},
      {HKEY_CLASSES_ROOT, ".mvq", nullptr, "Morvanta.Base"},
      {HKEY_CLASSES_ROOT, "Morvanta.Base", nullptr, "Morvanta document repository"},
      {HKEY_CLASSES_ROOT, "Morvanta.Base\\DefaultIcon", nullptr, folder + "\\morvanta.exe,0"},
      {HKEY_CLASSES_ROOT, ".mvd", nullptr, "Morvanta.Dictionary"},
      {HKEY_CLASSES_ROOT, "Morvanta.Dictionary", nullptr, "Morvanta dictionary"},
      {HKEY_CLASSES_ROOT, "Morvanta.Dictionary\\DefaultIcon", nullptr, folder + "\\morvanta.exe,1"},
      {HKEY_LOCAL_MACHINE, windows + "\\Run", "Morvanta", "\"" + folder + "\\morvanta.exe\" -autostart"},
  };
  for (const Value& v : values)
    EXPECT_EQ(stringValue(v.root, v.key, v.name), v.data) << v.key << " " << (v.name ? v.name : "");

  // And nothing besides: no stray file, shortcut or value of the product.
  EXPECT_EQ(folderEntries(folder),
            (std::vector<std::string>{"htmltag.mvd", "license.txt", "morvanta.chm", "morvanta.exe", "morvanta.mvq",
                                      "uninstall.dat", "uninstaller.exe"}));
  EXPECT_EQ(folderEntries(groups + "\\Morvanta"), (std::vector<std::string>{"Morvanta help.lnk", "Morvanta license.lnk",
                                                                            "Morvanta.lnk", "Uninstall Morvanta.lnk"}));
  EXPECT_EQ(valueNames(HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta"),
            (std::vector<std::string>{"defaultfile", "language"}));
  EXPECT_EQ(valueNames(HKEY_LOCAL_MACHINE, (windows + "\\Uninstall\\Morvanta").c_str()),
            (std::vector<std::string>{"DisplayName", "InstallDate", "UninstallString"}));
}

TEST(HInstaller, CancelOnTheFirstPageInstallsNothing) {
  prepareFramework();
  RegistryTestArea area;
  ShellLeftovers leftovers;
  TempFolder temp;
  std::string folder = temp.path() + "\\never";
  {
    HSetupInstaller installer;
    // Set although nothing should be installed, so that a wrong installation would land in the
    // temporary folder and be noticed there.
    installer.target().setInstallDir(folder.c_str());
    DialogScripter script(8000);
    // Clicked directly and not posted, as Cancel is expected to open no message box that would
    // hold the step.
    script.on(stepCaption(0), [](HWND page) { DialogScripter::click(page, "&Cancel"); });
    installer.run();
    EXPECT_FALSE(script.stuck());
    // Checked while the installer still exists: neither the log nor the product key may have been
    // opened before Finish.
    EXPECT_EQ(installer.uninstallLog(), nullptr);
    EXPECT_EQ(installer.target().productKey(), nullptr);
  }
  EXPECT_FALSE(isFolder(folder));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Pelorin\\Morvanta"));
}

// Without its log the product could not be uninstalled: the failure is told
// and nothing is copied.
TEST(HInstaller, ALogThatCannotBeMadeIsToldAndNothingIsCopied) {
  prepareFramework();
  RegistryTestArea area;
  ShellLeftovers leftovers;
  TempFolder temp;
  std::string folder = temp.path() + "\\Morvanta";
  CreateDirectoryA(folder.c_str(), nullptr);
  // A folder with the name of the log makes creating that file fail, while the install folder
  // itself stays writable. The message can therefore come only from the log step.
  CreateDirectoryA((folder + "\\uninstall.dat").c_str(), nullptr);
  std::vector<std::string> messages;
  {
    HSetupInstaller installer;
    DialogScripter script(10000);
    agreeAndFinish(script, folder);
    script.on("Morvanta installion", noteAndOk(&messages));
    installer.run();
    EXPECT_FALSE(script.stuck());
    EXPECT_EQ(installer.uninstallLog(), nullptr);
  }
  EXPECT_EQ(messages, std::vector<std::string>{"Unable to create file " + folder + "\\uninstall.dat."});
  EXPECT_EQ(GetFileAttributesA((folder + "\\morvanta.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(HInstaller, CaptionsFollowTheCurrentLanguage) {
  prepareFramework();
  // The current language is global and other tests compare English texts, so it is put back at the
  // end. The loop uses only expectations that do not abort, so that line is reached even after a
  // mismatch.
  HLanguage* before = currentLanguage();
  struct Case {
    const char* language;
    const char* caption;
    const char* wizard;
  };
  const Case cases[] = {{"ENGLISH", "Morvanta installion", "Morvanta Setup"},
                        {"RUSSIAN", "Установка Morvanta", "Установка Morvanta"}};
  for (const Case& c : cases) {
    // Switched before the installer is made, with a new installer for each language.
    setCurrentLanguage(findLanguage(c.language));
    HSetupInstaller installer;
    EXPECT_STREQ(installer.caption().text(), c.caption) << c.language;
    EXPECT_STREQ(installer.wizard().title().text(), c.wizard) << c.language;
  }
  setCurrentLanguage(before);
}
