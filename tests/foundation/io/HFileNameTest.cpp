/*
 * Checks a file name object that takes a path apart, changes its parts and works on the file it
 * names. The tests of parts use paths that need not exist, while the later ones make real files in
 * a temp folder. A successful move changes the stored path, so the calls after it act on the new
 * place. A null path is accepted: queries give 0, null or an empty string, and operations fail or
 * change nothing.
 */
#include "foundation/io/HFileName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/io/systemFunctions.h"
#include "foundation/time/HDateTime.h"
#include "tests/support/TempFolder.h"

namespace {
// Takes over the array and frees it. Null turns into "(null)", which keeps it apart from an empty
// string; the tests below rely on that difference.
std::string text(char* heap) {
  std::unique_ptr<char[]> owned(heap);
  return owned ? owned.get() : "(null)";
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string sep() { return std::string(1, pathSeparator()); }
}  // namespace

// The flags add up: 1 is the name, 2 the directory with its closing separator or colon, 4 the
// extension. The last dot of the last component splits name from extension, so name.tar.gz gives
// name.tar and gz. The dot comes back only when the extension is joined to another part: 4 gives
// gz, but 6 gives .gz after the directory. A name without an extension gets no dot, even with 5.
TEST(HFileName, Parts) {
  struct Case {
    const char* path;
    int flags;
    const char* expected;
  };
  const Case cases[] = {
      {"c:\\dir\\name.tar.gz", 2, "c:\\dir\\"},
      {"c:\\dir\\name.tar.gz", 5, "name.tar.gz"},
      {"c:\\dir\\name.tar.gz", 4, "gz"},
      {"c:\\dir\\name.tar.gz", 7, "c:\\dir\\name.tar.gz"},
      {"c:\\dir\\name.tar.gz", 1, "name.tar"},
      {"c:\\dir\\name.tar.gz", 3, "c:\\dir\\name.tar"},
      {"c:\\dir\\name.tar.gz", 6, "c:\\dir\\.gz"},
      {"c:\\dir.x\\file", 4, ""},
      {"c:\\dir.x\\file", 5, "file"},
      {"/usr/lib/libz.so", 2, "/usr/lib/"},
      {"c:file.txt", 2, "c:"},
      {"c:file.txt", 1, "file"},
      {"name", 2, ""},
      {"", 7, "(null)"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(HFileName(c.path).parts(c.flags)), c.expected) << c.path << " " << c.flags;
  // An empty path gives null just as a null path does, while a path that merely lacks the part
  // asked for gives an empty string.
  EXPECT_EQ(text(HFileName(nullptr).parts(7)), "(null)");
  EXPECT_TRUE(HFileName("c:\\a\\b.txt").partsString(5).equals("b.txt"));
  EXPECT_TRUE(HFileName(nullptr).partsString(5).isEmpty());
}

TEST(HFileName, Extension) {
  EXPECT_EQ(text(HFileName("c:\\dir\\name.tar.gz").extension()), "gz");
  // Anywhere in the path, not only in the last component.
  // A dot in a folder name starts no extension.
  EXPECT_EQ(text(HFileName("c:\\dir.x\\file").extension()), "");
  EXPECT_EQ(text(HFileName("c:\\dir.x\\file.txt").extension()), "txt");
  EXPECT_EQ(text(HFileName("file").extension()), "");
  EXPECT_EQ(text(HFileName("").extension()), "(null)");
  EXPECT_EQ(text(HFileName(nullptr).extension()), "(null)");
}

TEST(HFileName, ChangingParts) {
  HFileName dotted("c:\\dir.x\\file");
  // If the dot in dir.x were taken for the start of an extension, the folder name would be cut and
  // the file name lost.
  dotted.setExtension("lnk");
  EXPECT_STREQ(dotted.path(), "c:\\dir.x\\file.lnk");
  HFileName plain("file.txt");
  plain.setExtension("lnk");
  EXPECT_STREQ(plain.path(), "file.lnk");

  HFileName program("morvanta.exe");
  // A separator at the end of the new directory is dropped and the platform's own is put in, so
  // exactly one stands before the name. Other backslashes stay as they are, so off Windows the
  // result mixes both kinds.
  program.setDirectory("c:\\inst\\");
  EXPECT_EQ(std::string(program.path()), "c:\\inst" + sep() + "morvanta.exe");
  HFileName nested("a\\b.txt");
  // The old directory is replaced, not extended, so the leading folder a is gone.
  nested.setDirectory("c:\\inst");
  EXPECT_EQ(std::string(nested.path()), "c:\\inst" + sep() + "b.txt");
  // A drive colon is part of the directory, not a separator to drop.
  HFileName onDrive("x.txt");
  onDrive.setDirectory("d:");
  EXPECT_EQ(std::string(onDrive.path()), "d:" + sep() + "x.txt");
  HFileName kept("a.txt");
  kept.setDirectory("");
  EXPECT_STREQ(kept.path(), "a.txt");

  HFileName relative("\\sub\\f.txt");
  // Unlike setDirectory(), this keeps the path's own folders. The separators at the end of the
  // base and at the start of the path give way to a single one.
  relative.prependDirectory("c:\\base\\");
  EXPECT_EQ(std::string(relative.path()), "c:\\base" + sep() + "sub\\f.txt");

  HFileName none(nullptr);
  none.setExtension("lnk");
  none.setDirectory("c:\\");
  none.prependDirectory("c:\\");
  EXPECT_EQ(none.path(), nullptr);
}

TEST(HFileName, NullPathDoesNothing) {
  HFileName none(nullptr);
  EXPECT_EQ(none.attributes(), 0);
  EXPECT_EQ(none.size(), 0);
  EXPECT_FALSE(none.exists());
  EXPECT_FALSE(none.remove());
  EXPECT_FALSE(none.copyTo("x"));
  EXPECT_FALSE(none.move("x"));
  EXPECT_EQ(none.docType(), 0);
  EXPECT_FALSE(none.createDirectory());
  EXPECT_FALSE(none.setFileTime(HDateTime(2004, 3, 5, 0, 0, 0, 0)));
}

TEST(HFileName, AttributesSizeAndExistence) {
  TempFolder folder;
  std::string file = folder.file("data.bin");
  writeFile(file, "12345");
  // 0 means that nothing was found there, so a file or folder that is present must give a non-zero
  // value.
  EXPECT_EQ(HFileName(folder.file("missing").c_str()).attributes(), 0);
  EXPECT_EQ(HFileName(folder.path().c_str()).attributes(), 0xDB1);
  EXPECT_EQ(HFileName(file.c_str()).attributes(), 0xDB2);
  EXPECT_EQ(HFileName(file.c_str()).size(), 5);
  EXPECT_TRUE(HFileName(file.c_str()).exists());
  EXPECT_FALSE(HFileName(folder.file("missing").c_str()).exists());
  EXPECT_EQ(HFileName(folder.file("missing").c_str()).size(), 0);
  // A folder is not a file that can be opened for reading.
  EXPECT_FALSE(HFileName(folder.path().c_str()).exists());

  namespace fs = std::filesystem;
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Taking write permission from owner, group and others clears three bits and no more: 0xDB2 less
  // 0x920 is 0x492.
  EXPECT_EQ(HFileName(file.c_str()).attributes(), 0x492);
  // Windows refuses to delete a file marked read-only, so the mark must not outlast the test.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST(HFileName, CopyMoveRemove) {
  TempFolder folder;
  std::string source = folder.file("a.txt");
  std::string target = folder.file("b.txt");
  writeFile(source, "alpha");
  writeFile(target, "old and longer");
  HFileName name(source.c_str());
  // The old target holds 14 bytes and the source 5, so leftover bytes would show if the copy did
  // not replace the whole contents.
  EXPECT_TRUE(name.copyTo(target.c_str()));
  EXPECT_EQ(readFile(target), "alpha");
  // A copy onto itself must not destroy the contents.
  EXPECT_FALSE(name.copyTo(source.c_str()));
  EXPECT_EQ(readFile(source), "alpha");
  EXPECT_FALSE(HFileName(folder.file("missing").c_str()).copyTo(target.c_str()));

  // A move never replaces an existing file, and the name stays.
  EXPECT_FALSE(name.move(target.c_str()));
  EXPECT_STREQ(name.path(), source.c_str());
  std::string moved = folder.file("c.txt");
  EXPECT_TRUE(name.move(moved.c_str()));
  // Only a successful move updates the path; the exists() and remove() calls on this object below
  // act on c.txt.
  EXPECT_STREQ(name.path(), moved.c_str());
  EXPECT_FALSE(HFileName(source.c_str()).exists());
  EXPECT_EQ(readFile(moved), "alpha");

  EXPECT_TRUE(name.remove());
  EXPECT_FALSE(name.exists());
  EXPECT_FALSE(name.remove());
  // remove() is for files: a folder is refused and must still be there afterwards.
  EXPECT_FALSE(HFileName(folder.path().c_str()).remove());
  EXPECT_EQ(HFileName(folder.path().c_str()).attributes() & HFileName::kKindMask, HFileName::kKindDirectory);
}

TEST(HFileName, FileTimes) {
  TempFolder folder;
  std::string file = folder.file("stamped.txt");
  writeFile(file, "x");
  HFileName name(file.c_str());
  // The stamps include milliseconds, a midnight and the last millisecond of a year, in different
  // seasons, so lost precision or a shift by an hour would show. The file system under the temp
  // folder must keep times to the millisecond for this to pass.
  const HDateTime stamps[] = {HDateTime(2004, 3, 5, 14, 30, 15, 250), HDateTime(2011, 7, 20, 0, 0, 0, 0),
                              HDateTime(1999, 12, 31, 23, 59, 59, 999)};
  for (const HDateTime& stamp : stamps) {
    ASSERT_TRUE(name.setFileTime(stamp));
    HDateTime read = name.fileTime();
    EXPECT_EQ(HDateTime::compare(&read, &stamp), 0)
        << read.date().dayNumber() << " " << read.time().milliseconds() << " != " << stamp.date().dayNumber() << " "
        << stamp.time().milliseconds();
  }

  HFileName missing(folder.file("missing").c_str());
  EXPECT_FALSE(missing.setFileTime(stamps[0]));
  // A missing file yields the fallback day with time 0 and no other sign of failure, so a caller
  // who gets that value cannot take it for a real stamp.
  HDateTime none = missing.fileTime();
  EXPECT_EQ(none.date().dayNumber(), HDate::kFallbackDayNumber);
  EXPECT_EQ(none.time().milliseconds(), 0);
}

TEST(HFileName, DocTypeIsLowerCasedExtension) {
  struct Case {
    const char* path;
    int code;
  };
  const Case cases[] = {
      {"readme.txt", 0x101}, {"PAGE.HTM", 0x102}, {"a.b\\photo.JPEG", 0x203}, {"a.exe", 0}, {"noextension", 0}};
  // None of these files is made; the type comes from the name alone. 0 stands both for an
  // extension without a code and for no extension.
  for (const Case& c : cases) EXPECT_EQ(HFileName(c.path).docType(), c.code) << c.path;
}

TEST(HFileName, CompareFileNames) {
  TempFolder folder;
  std::filesystem::create_directory(folder.file("zeta"));
  writeFile(folder.file("alpha.txt"), "");
  writeFile(folder.file("beta.txt"), "");
  HFileName directory(folder.file("zeta").c_str());
  HFileName alpha(folder.file("alpha.txt").c_str());
  HFileName beta(folder.file("beta.txt").c_str());
  HFileName missing(folder.file("missing").c_str());
  // The order is null, missing, folders, files, and names decide only within a group: zeta goes
  // before alpha.txt because it is a folder.
  EXPECT_EQ(compareFileNames(&directory, &alpha), -1);
  EXPECT_EQ(compareFileNames(&alpha, &directory), 1);
  EXPECT_EQ(compareFileNames(&alpha, &beta), -1);
  EXPECT_EQ(compareFileNames(&alpha, &alpha), 0);
  EXPECT_EQ(compareFileNames(&missing, &directory), -1);
  EXPECT_EQ(compareFileNames(nullptr, &missing), -1);

  HFileName upper("c:\\x\\B");
  HFileName lower("d:\\y\\a");
  // Missing names alike; on Windows case is ignored, elsewhere 'B' < 'a'.
  EXPECT_EQ(compareFileNames(&upper, &lower), platformKind() == kPlatformWindows ? 1 : -1);
}
