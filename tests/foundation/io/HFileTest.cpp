/*
 * Exercises HFile on real files and cross-checks the results with standard streams, which know
 * nothing of HFile's own state. Each test works in its own TempFolder. Where the bytes on disk
 * matter, an inner block usually destroys the HFile first, so that readFile sees what is left
 * after closing. The numeric flags combine an access part in the low digit with a creation part in
 * the high digit: 0x13 grants reading and writing and creates an empty file.
 */
#include "foundation/io/HFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/text/HString.h"
#include "tests/support/TempFolder.h"

namespace {
void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened gives an empty string, so a match with a non-empty expected text
// also shows that the file is there.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }
}  // namespace

TEST(HFile, OpenModes) {
  TempFolder folder;
  std::string missing = folder.file("missing.bin");
  {
    HFile file(missing.c_str(), HFile::kRead);
    EXPECT_FALSE(file.isOpen());
  }
  EXPECT_FALSE(exists(missing));
  {
    HFile file(missing.c_str(), 0x22);  // read, created when missing
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 0);
  }
  EXPECT_TRUE(exists(missing));

  std::string existing = folder.file("existing.bin");
  writeFile(existing, "old content");
  {
    HFile file(existing.c_str(), 0x22);  // open always keeps the content
    EXPECT_EQ(file.size(), 11);
  }
  {
    HFile file(existing.c_str(), 0x11);  // create always truncates
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 0);
    char byte = 0;
    EXPECT_EQ(file.read(&byte, 1), 0) << "no read access";
    EXPECT_EQ(file.write("new", 3), 3);
  }
  EXPECT_EQ(readFile(existing), "new");
  {
    HFile file(HString(existing.c_str()), HFile::kRead);
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.write("x", 1), 0) << "no write access";
  }
  EXPECT_EQ(readFile(existing), "new");
  {
    HFile file(existing.c_str(), HFile::kCreateAlways);  // no access bit: not opened
    EXPECT_FALSE(file.isOpen());
  }
  EXPECT_EQ(readFile(existing), "new");
  {
    HFile file(existing.c_str(), HFile::kRead | HFile::kWrite | HFile::kWriteThrough);
    EXPECT_TRUE(file.isOpen());
    // The file holds 3 bytes, so offset 3 is its end and the write appends; no creation bit is
    // given, so "new" survives the opening.
    EXPECT_EQ(file.writeAt(3, "!", 1), 1);
  }
  EXPECT_EQ(readFile(existing), "new!");
}

TEST(HFile, ClosedFileReturnsZeroEverywhere) {
  TempFolder folder;
  HFile file(folder.file("none").c_str(), HFile::kRead);
  char buffer[4] = {};
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(file.isUsable());
  EXPECT_EQ(file.size(), 0);
  EXPECT_EQ(file.position(), 0);
  // A closed file gives 0 here, not the -1 that an open file returns for a refused seek.
  EXPECT_EQ(file.seek(HStream::kFromEnd, 0), 0);
  EXPECT_EQ(file.read(buffer, 4), 0);
  EXPECT_EQ(file.write(buffer, 4), 0);
  EXPECT_EQ(file.readAt(0, buffer, 4), 0);
  EXPECT_FALSE(file.setSize(0));
  EXPECT_FALSE(file.flush());
  EXPECT_FALSE(file.reopen(0));
  EXPECT_FALSE(file.closeAndDelete());
}

TEST(HFile, SeekAndPositionedAccess) {
  TempFolder folder;
  HFile file(folder.file("data.bin").c_str(), 0x13);
  ASSERT_TRUE(file.isOpen());
  ASSERT_EQ(file.write("0123456789", 10), 10);
  EXPECT_EQ(file.position(), 10);
  EXPECT_EQ(file.seek(HStream::kFromEnd, 0), 10);
  EXPECT_EQ(file.seek(HStream::kFromStart, 4), 4);
  EXPECT_EQ(file.seek(HStream::kFromPosition, 0), 4);
  EXPECT_EQ(file.seek(HStream::kFromPosition, 2), 6);
  EXPECT_EQ(file.seek(7, 3), 3) << "unknown origins count from the start";
  EXPECT_EQ(file.seek(HStream::kFromEnd, -1), 9);

  // A seek before the start is refused and the pointer stays put.
  EXPECT_EQ(file.seek(HStream::kFromPosition, -100), -1);
  EXPECT_EQ(file.position(), 9);
  // So is one past what a 32-bit position can name.
  EXPECT_EQ(file.seek(HStream::kFromEnd, 0x7FFFFFFF), -1);
  EXPECT_EQ(file.position(), 9);

  char buffer[8] = {};
  // readAt moves the shared pointer: 3 bytes from offset 2 leave it at 5, and the plain read that
  // follows gets only the 5 bytes up to the end although 8 were asked for.
  EXPECT_EQ(file.readAt(2, buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "234");
  EXPECT_EQ(file.position(), 5);
  EXPECT_EQ(file.read(buffer, 8), 5);
  EXPECT_EQ(std::string(buffer, 5), "56789");
  EXPECT_EQ(file.read(buffer, 8), 0) << "at the end";

  // A positioned access that cannot be placed transfers nothing, rather than
  // reading or writing at the old position.
  file.seek(HStream::kFromStart, 1);
  EXPECT_EQ(file.readAt(-3, buffer, 2), 0);
  EXPECT_EQ(file.writeAt(-3, "zz", 2), 0);
  EXPECT_EQ(file.position(), 1);

  // Offset 12 lies 2 bytes past the 10 written, so the size becomes 12 + 2 = 14.
  EXPECT_EQ(file.writeAt(12, "ab", 2), 2) << "writing past the end extends the file";
  EXPECT_EQ(file.size(), 14);
  EXPECT_EQ(file.read(nullptr, 4), 0);
  EXPECT_EQ(file.read(buffer, -1), 0);
}

TEST(HFile, SetSize) {
  TempFolder folder;
  std::string path = folder.file("sized.bin");
  {
    HFile file(path.c_str(), 0x13);
    file.write("0123456789", 10);
    EXPECT_TRUE(file.setSize(4));
    EXPECT_EQ(file.size(), 4);
    // Cutting 10 bytes to 4 leaves the pointer, which stood at 10, on the new end.
    EXPECT_EQ(file.position(), 4);
    EXPECT_TRUE(file.setSize(6));
    EXPECT_EQ(file.size(), 6);
    EXPECT_FALSE(file.setSize(-1));
    EXPECT_EQ(file.size(), 6);
  }
  // The length is given because the two bytes added by growing from 4 to 6 are zeros, where a
  // plain C string would stop.
  EXPECT_EQ(readFile(path), std::string("0123\0\0", 6));
}

TEST(HFile, FlushAndReopenKeepContent) {
  TempFolder folder;
  std::string path = folder.file("db.bin");
  HFile file(path.c_str(), 0x13);
  ASSERT_TRUE(file.isOpen());
  file.write("committed", 9);
  EXPECT_TRUE(file.flush());
  // Read while the HFile is still open, so flush alone must have made the bytes visible.
  EXPECT_EQ(readFile(path), "committed");
  EXPECT_TRUE(file.reopen(1));
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(file.flags(), 0x03) << "create bits cleared so a later reopen cannot truncate";
  EXPECT_EQ(file.size(), 9);
  EXPECT_EQ(file.position(), 0);
  char buffer[9] = {};
  EXPECT_EQ(file.read(buffer, 9), 9);
  EXPECT_EQ(std::string(buffer, 9), "committed");
  // Reading all 9 bytes left the pointer at the end, so this byte makes the size 10.
  EXPECT_EQ(file.write("+", 1), 1);
  EXPECT_TRUE(file.reopen(0));
  EXPECT_EQ(file.size(), 10);
}

TEST(HFile, CloseAndDelete) {
  TempFolder folder;
  std::string path = folder.file("temp.bin");
  HFile file(path.c_str(), 0x11);
  ASSERT_TRUE(exists(path));
  EXPECT_TRUE(file.closeAndDelete());
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(exists(path));
  EXPECT_FALSE(file.closeAndDelete());
}

TEST(HFile, MissingFileErrorCode) {
  TempFolder folder;
  HFile file(folder.file("missing").c_str(), HFile::kRead);
  ASSERT_FALSE(file.isOpen());
  // The code belongs to the last system call, not to this object, so it is read before other file
  // work can replace it.
  EXPECT_EQ(HFile::lastSystemError(), 2);  // ERROR_FILE_NOT_FOUND and ENOENT alike
}
