/*
 * These tests check the files embedded in the program, first as streams and then each by the rules
 * of its own format. The streams are global and keep one read position each, so a test either goes
 * through readAll, which rewinds, or rewinds by itself before it counts bytes. Where an engine or
 * Windows needs a real file, the bytes are written to a temporary folder and the output stream is
 * closed before the file is used.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HEngineOptions.h"
#include "dbengine/storage/HCacheManager.h"
#include "dbengine/storage/HPageFileOptions.h"
#include "dbengine/storage/HSessionRecord.h"
#include "foundation/text/HStringBuilder.h"
#include "setup/payload/payloadFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/dataFileChecker.h"

namespace {
using Bytes = std::vector<unsigned char>;

// There is no field for seconds: the stored times are expected to be whole minutes, and the
// comparison in milliseconds proves it.
struct Expected {
  HEmbeddedFile* file;
  const char* name;
  int size;
  int year, month, day, hour, minute;
};

// Three of the sizes are whole multiples of the 4,096-byte block, such as 49152 = 12 * 4096. The
// other three end inside a block, so both kinds of last block are read.
const Expected kPayload[] = {
    {&payloadUninstaller, "uninstaller.exe", 696320, 2005, 1, 8, 23, 30},
    {&payloadDictionary, "htmltag.mvd", 49152, 2005, 1, 8, 23, 0},
    {&payloadLicense, "license.txt", 2999, 2005, 1, 9, 0, 42},
    {&payloadMainProgram, "morvanta.exe", 1220608, 2005, 1, 9, 0, 50},
    {&payloadHelp, "morvanta.chm", 27194, 2005, 1, 5, 22, 2},
    {&payloadProject, "morvanta.mvq", 268288, 2005, 1, 8, 0, 4},
};

// The files the build made and embedded, in the payload folder beside the
// test program's folder.
std::string builtFile(const char* name) {
  // Cuts the path twice: C:\out\tests\t.exe becomes C:\out\tests and then C:\out\, where the + 1
  // keeps the backslash that "payload" is appended to.
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  folder = folder.substr(0, folder.find_last_of('\\'));
  return folder.substr(0, folder.find_last_of('\\') + 1) + "payload\\" + name;
}

// A missing file gives no bytes, which the size check in the caller reports together with the
// path.
Bytes readBuilt(const char* name) {
  std::ifstream in(builtFile(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The whole stream from the start, in reads of chunk bytes.
Bytes readAll(HEmbeddedFile& file, int chunk) {
  Bytes out;
  file.rewind();
  Bytes buffer(static_cast<std::size_t>(chunk));
  // A read may return fewer bytes than asked for, so only the n new ones are appended. Zero or
  // less ends the loop, which means that a chunk of 0 would return nothing at all.
  for (int n; (n = file.read(buffer.data(), chunk)) > 0;) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
  return out;
}

// Little-endian, with four bytes needed from the position on. Only the top byte needs the cast,
// because 0x80 or more shifted by 24 does not fit an int.
std::uint32_t word(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
}  // namespace

TEST(HEmbeddedFile, PayloadHasItsNamesSizesAndDates) {
  for (const Expected& e : kPayload) {
    HString name;
    EXPECT_TRUE(e.file->name(name).equals(e.name)) << name.text();
    EXPECT_EQ(e.file->size(), e.size) << e.name;
    const HDateTime& stored = e.file->storedDateTime();
    EXPECT_EQ(stored.date().year(), e.year) << e.name;
    EXPECT_EQ(stored.date().month(), e.month) << e.name;
    EXPECT_EQ(stored.date().day(), e.day) << e.name;
    // 23:30 is (23 * 60 + 30) * 60000 = 84,600,000 milliseconds. Stray seconds in the stored time
    // would fail here.
    EXPECT_EQ(stored.time().milliseconds(), (e.hour * 60 + e.minute) * 60000) << e.name;
    // The stream counts as open without any call to open it, and a write is refused with 0.
    EXPECT_EQ(e.file->isOpen(), 1) << e.name;
    EXPECT_EQ(e.file->write("x", 1), 0) << e.name;
  }
}

// Chunk sizes that start and end reads inside blocks, on block boundaries
// and across several blocks.
TEST(HEmbeddedFile, PayloadBytesAreTheBuiltFiles) {
  for (const Expected& e : kPayload) {
    Bytes built = readBuilt(e.name);
    ASSERT_EQ(built.size(), static_cast<std::size_t>(e.size)) << builtFile(e.name);
    // With 1000 the fifth read runs from 4000 to 5000, over the first block boundary. With 4097
    // each read starts one byte further into its block than the one before, and 10000 takes in
    // more than two blocks at once.
    for (int chunk : {1000, 4096, 4097, 10000}) EXPECT_TRUE(readAll(*e.file, chunk) == built) << e.name << " " << chunk;
  }
}

TEST(HEmbeddedFile, ReadsEndAtTheFileEnd) {
  std::vector<char> space(32768);
  char* buffer = space.data();
  payloadLicense.rewind();
  EXPECT_EQ(payloadLicense.read(buffer, 4096), 2999) << "the single block, only up to the size";
  EXPECT_EQ(payloadLicense.read(buffer, 4096), 0);
  payloadLicense.rewind();
  EXPECT_EQ(payloadLicense.read(buffer, 0), 0);
  // A negative count is treated like an empty read: it returns 0 and does not move the position
  // back.
  EXPECT_EQ(payloadLicense.read(buffer, -5), 0);
  EXPECT_EQ(payloadLicense.read(buffer, 10), 10) << "an empty read leaves the position at the start";
  EXPECT_EQ(buffer[0], 'M');

  // The project database ends 2,048 bytes into its 66th block.
  Bytes project = readBuilt("morvanta.mvq");
  ASSERT_EQ(project.size(), 268288u);
  payloadProject.rewind();
  // 65 blocks are 266,240 bytes, which leaves 2,048. The next read takes 1,000 of them, so 1,048
  // remain for the read that asks for 4,096.
  for (int block = 0; block < 65; ++block) ASSERT_EQ(payloadProject.read(buffer, 4096), 4096) << block;
  ASSERT_EQ(payloadProject.read(buffer, 1000), 1000);
  EXPECT_EQ(payloadProject.read(buffer, 4096), 1048) << "a read across the end stops at the size";
  EXPECT_TRUE(Bytes(buffer, buffer + 1048) == Bytes(project.end() - 1048, project.end()));
  EXPECT_EQ(payloadProject.read(buffer, 4096), 0);

  // A read that starts inside a block and ends inside a later one.
  Bytes help = readBuilt("morvanta.chm");
  payloadHelp.rewind();
  ASSERT_EQ(payloadHelp.read(buffer, 4000), 4000);
  // The 8,392 bytes from 4000 to 12392 are the last 96 of the first block, two whole blocks and
  // the first 104 of the fourth.
  ASSERT_EQ(payloadHelp.read(buffer, 4196 * 2), 4196 * 2);
  EXPECT_TRUE(Bytes(buffer, buffer + 4196 * 2) == Bytes(help.begin() + 4000, help.begin() + 4000 + 4196 * 2));
}

// Both databases are files of the engine: the format checker finds them
// sound with the zero pages past the next disk page, and the page store
// opens them.
TEST(HEmbeddedFile, DatabasesAreEngineFilesWithFreeZeroPages) {
  struct Case {
    HEmbeddedFile* file;
    int exponent;
  };
  const Case cases[] = {{&payloadDictionary, 8}, {&payloadProject, 10}};
  for (const Case& c : cases) {
    Bytes image = readAll(*c.file, 4096);
    CheckedDataFile checked = checkDataFile(image);
    HString name;
    c.file->name(name);
    EXPECT_TRUE(checked.ok()) << name.text() << ": " << checked.problem;
    EXPECT_EQ(checked.exponent, c.exponent) << name.text();
    // The page size is a power of two: exponent 8 gives 256 bytes and 10 gives 1,024.
    std::size_t pageSize = std::size_t{1} << c.exponent;
    // The next disk page times the page size is the first byte behind the pages in use. It must
    // lie inside the image, or the loop below would check nothing.
    ASSERT_LT(checked.nextDiskPage * pageSize, image.size()) << name.text();
    for (std::size_t i = checked.nextDiskPage * pageSize; i < image.size(); ++i)
      ASSERT_EQ(image[i], 0) << name.text() << " byte " << i;

    TempFolder temp;
    std::string path = temp.file(name.text());
    {
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    HPageFileOptions options;
    // Opening the file must not depend on write access or change the image that was just checked.
    options.readOnly = 1;
    HStringBuilder messages;
    HCacheManager store(path.c_str(), options, messages);
    EXPECT_EQ(store.isOpen(), 1) << name.text() << ": " << messages.text();
    EXPECT_EQ(store.pageSize(), static_cast<int>(pageSize)) << name.text();
  }
}

// The project database holds the project options table, empty, with its
// key and its foreign key on itself.
TEST(HEmbeddedFile, ProjectDatabaseHoldsTheProjectOptionsTable) {
  // The table is examined through statements that must fail. execute returns 0 for each, and the
  // error text shows which column refuses null or which name is already taken. It works on a copy,
  // since the engine is opened for writing here.
  Bytes image = readAll(payloadProject, 4096);
  TempFolder temp;
  const std::string path = temp.file("morvanta.mvq");
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  HEngineOptions options;
  options.pageFile.commitPauseMilliseconds = 0;
  HEngineDatabase engine(path.c_str(), options);
  ASSERT_TRUE(engine.isOpen()) << engine.errorText();
  HSessionRecord* session = engine.beginSession();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(engine.execute(session,
                           "insert into project_option (object_id, parent_id, option_name, option_data) "
                           "values (1, 2, 'root', null)",
                           nullptr),
            0);
  EXPECT_STREQ(engine.errorText(), "Column OPTION_DATA can not have NULL values\n");
  // The system table of table names has a unique key, so creating the table again fails exactly
  // because it exists.
  EXPECT_EQ(engine.execute(session, "create table project_option (x integer)", nullptr), 0);
  EXPECT_STREQ(engine.errorText(), "Unique key DB$TABLES_PK violated\n");
  EXPECT_EQ(engine.execute(session, "alter table project_option add constraint project_option_pk unique (object_id)",
                           nullptr),
            0);
  EXPECT_STREQ(engine.errorText(), "Unique key DB$CONSTRAINTS_PK violated\n");
  // Asks for a unique constraint although the existing one is a foreign key: only the name matters
  // for the clash.
  EXPECT_EQ(engine.execute(session, "alter table project_option add constraint project_option_fk1 unique (object_id)",
                           nullptr),
            0);
  EXPECT_STREQ(engine.errorText(), "Unique key DB$CONSTRAINTS_PK violated\n");
  engine.endSession(session);
}

TEST(HEmbeddedFile, LicenseIsTextWithCrLfLineEnds) {
  Bytes text = readAll(payloadLicense, 4096);
  ASSERT_EQ(text.size(), 2999u);
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The installer hands the licence out as a C string, so a NUL inside it would cut the text
    // short.
    ASSERT_NE(text[i], 0) << i;
    if (text[i] == '\n') {
      // Guards the look at the byte before: a line feed at position 0 has none.
      ASSERT_GT(i, 0u);
      EXPECT_EQ(text[i - 1], '\r') << "a bare LF at " << i;
      ++lines;
    }
    // The other half of the pairing: each LF needs a CR before it, and each CR needs an LF after
    // it.
    if (text[i] == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare CR at " << i;
    }
  }
  EXPECT_GT(lines, 20);
  EXPECT_EQ(text[text.size() - 1], '\n');
  std::string all(text.begin(), text.end());
  EXPECT_NE(all.find("Pelorin"), std::string::npos);
  EXPECT_NE(all.find("Morvanta"), std::string::npos);
}

// The two programs are 32-bit Windows programs whose image ends before the
// overlay that brings them to size.
TEST(HEmbeddedFile, ProgramsArePortableExecutablesWithAnOverlay) {
  for (HEmbeddedFile* file : {&payloadMainProgram, &payloadUninstaller}) {
    Bytes b = readAll(*file, 4096);
    // Makes sure that the fixed offsets read next, up to 0x3F, lie inside the file.
    ASSERT_GT(b.size(), 0x400u);
    ASSERT_EQ(b[0], 'M');
    ASSERT_EQ(b[1], 'Z');
    // The word at 0x3C of the DOS header gives the position of the PE signature.
    std::size_t pe = word(b, 0x3C);
    ASSERT_LT(pe + 24, b.size());
    ASSERT_EQ(word(b, pe), 0x4550u) << "PE signature";
    EXPECT_EQ(b[pe + 4] | b[pe + 5] << 8, IMAGE_FILE_MACHINE_I386);
    EXPECT_EQ(word(b, pe + 8), 0u) << "no link time stamp";
    int sections = b[pe + 6] | b[pe + 7] << 8;
    std::size_t optionalSize = b[pe + 20] | b[pe + 21] << 8;
    // The section table follows the 4-byte signature, the 20-byte file header and the optional
    // header. With the signature at 0x80 and an optional header of 224 bytes it starts at 128 + 24
    // + 224 = 376.
    std::size_t table = pe + 24 + optionalSize;
    std::size_t imageEnd = 0;
    for (int s = 0; s < sections; ++s) {
      std::size_t header = table + static_cast<std::size_t>(s) * 40;
      std::size_t end = word(b, header + 20) + word(b, header + 16);  // raw data pointer + raw size
      // Takes the largest end, because sections need not stand in file order. A section without
      // raw data adds 0 and does not raise it.
      if (end > imageEnd) imageEnd = end;
    }
    EXPECT_GT(imageEnd, 0u);
    EXPECT_LT(imageEnd, b.size());
    for (std::size_t i = imageEnd; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << "overlay byte " << i;
  }
}

// A help reader finds the directory and the content through the header's
// offsets and takes the file's length from header section 0; the padding
// after the content must leave all of them pointing where they did.
TEST(HEmbeddedFile, HelpFileHeaderDescribesThePaddedFile) {
  Bytes b = readAll(payloadHelp, 4096);
  ASSERT_EQ(b.size(), 27194u);
  ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "ITSF");
  EXPECT_EQ(word(b, 0x04), 3u) << "version";
  EXPECT_EQ(word(b, 0x08), 0x60u) << "header length";
  EXPECT_EQ(word(b, 0x10), 0u) << "no build time stamp";
  // These header fields are 64 bits wide and word takes the low half, which is enough for a file
  // of this size.
  std::size_t section0 = word(b, 0x38), directory = word(b, 0x48), directoryLength = word(b, 0x50);
  std::size_t content = word(b, 0x58);
  ASSERT_LT(section0 + 24, b.size());
  EXPECT_EQ(word(b, section0), 0x1FEu);
  EXPECT_EQ(word(b, section0 + 8), 27194u) << "the length field names the padded size";
  // The high half of the length field, which must be zero for the low half to be the whole length.
  EXPECT_EQ(word(b, section0 + 12), 0u);
  ASSERT_LE(directory + directoryLength, content);
  EXPECT_EQ(std::string(b.begin() + static_cast<long>(directory), b.begin() + static_cast<long>(directory) + 4),
            "ITSP");
  // The directory header stores its own length at offset 8, so adding it to the directory's start
  // leads to the first directory chunk.
  std::size_t chunks = directory + word(b, directory + 8);
  EXPECT_EQ(std::string(b.begin() + static_cast<long>(chunks), b.begin() + static_cast<long>(chunks) + 4), "PMGL");
  std::string all(b.begin(), b.end());
  // The search starts at the directory, so a match in the file header before it does not count.
  for (const char* topic : {"/index.html", "/installation.html", "/files.html", "/#SYSTEM", "/morvanta.hhc"})
    EXPECT_NE(all.find(topic, directory), std::string::npos) << topic;
}

namespace {
struct WindowSearch {
  DWORD thread;
  HWND found = nullptr;
};

// Returning FALSE ends the enumeration at the first visible window. Hidden ones are passed over,
// as a thread can own helper windows that never show.
BOOL CALLBACK findVisible(HWND window, LPARAM data) {
  if (!IsWindowVisible(window)) return TRUE;
  reinterpret_cast<WindowSearch*>(data)->found = window;
  return FALSE;
}

// Adds each child's text with a line end, the button captions included, so callers search the
// result and do not compare it as a whole.
BOOL CALLBACK collectText(HWND child, LPARAM text) {
  char buffer[1024];
  int length = GetWindowTextA(child, buffer, sizeof buffer);
  reinterpret_cast<std::string*>(text)->append(buffer, static_cast<std::size_t>(length)).append("\n");
  return TRUE;
}

// The message a program started from the file shows, read from its
// window; the window is closed with OK. Empty when none came up in time.
std::string runAndReadMessage(const std::string& path, std::string& caption, DWORD& exitCode) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // The quotes keep a path with spaces together, and the string gives CreateProcessA the writable
  // buffer its parameter type asks for.
  std::string command = "\"" + path + "\"";
  // On failure the caption and the exit code stay as the caller set them.
  if (!CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return "";
  // The search covers the first thread of the new process, the one expected to show the message.
  WindowSearch search{process.dwThreadId};
  // At most 200 waits of 50 milliseconds, about 10 seconds.
  for (int i = 0; i < 200 && !search.found; ++i) {
    Sleep(50);
    EnumThreadWindows(search.thread, findVisible, reinterpret_cast<LPARAM>(&search));
  }
  std::string text;
  if (search.found) {
    char buffer[256];
    caption.assign(buffer, static_cast<std::size_t>(GetWindowTextA(search.found, buffer, sizeof buffer)));
    EnumChildWindows(search.found, collectText, reinterpret_cast<LPARAM>(&text));
    // Posted, so this process does not wait inside the other one's window procedure; the wait for
    // its end comes next and has a limit.
    PostMessageA(search.found, WM_COMMAND, IDOK, 0);
  }
  // A program that does not end within 10 seconds is stopped with exit code 1, so the caller's
  // check for 0 fails instead of the test hanging.
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return text;
}
}  // namespace

// The padded programs still start, and say honestly what they are.
TEST(HEmbeddedFile, StandInProgramsRunAndSayWhatTheyAre) {
  struct Case {
    HEmbeddedFile* file;
    const char* caption;
    const char* says;
  };
  const Case cases[] = {
      {&payloadMainProgram, "Morvanta", "stand-in for the Morvanta main program"},
      {&payloadUninstaller, "Morvanta uninstaller", "stand-in for the Morvanta uninstaller"},
  };
  TempFolder temp;
  for (const Case& c : cases) {
    HString name;
    c.file->name(name);
    std::string path = temp.file(name.text());
    Bytes program = readAll(*c.file, 4096);
    {
      // The block closes the stream before the program is started, because Windows does not run a
      // file that is still open for writing.
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(program.data()), static_cast<std::streamsize>(program.size()));
    }
    std::string caption;
    // A start value other than 0, so a program that could not be started does not pass for one
    // that ended well.
    DWORD exitCode = 99;
    std::string text = runAndReadMessage(path, caption, exitCode);
    EXPECT_EQ(caption, c.caption) << name.text();
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_NE(text.find("not part of this system"), std::string::npos) << text;
    EXPECT_EQ(exitCode, 0u) << name.text();
  }
}
