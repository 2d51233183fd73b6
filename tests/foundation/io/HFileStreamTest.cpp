/*
 * Checks two streams that pass reads and writes on to a file: one is laid over an object that the
 * test opens itself, the other opens its file from a path. Status calls answer 1 or 0, and reads
 * and writes give the number of bytes moved. Rewinding fails when nothing is open, which tells a
 * lost file from an empty one.
 */
#include "foundation/io/HFileStream.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/io/HFile.h"
#include "foundation/io/HFileSource.h"
#include "foundation/io/HMemoryStream.h"
#include "tests/support/TempFolder.h"

TEST(HFileStream, ForwardsToTheFile) {
  TempFolder folder;
  HFile file(folder.file("target.bin").c_str(), 0x13);
  HFileStream stream("target", &file);
  EXPECT_EQ(stream.write("hello", 5), 5);
  EXPECT_EQ(stream.size(), 5);
  EXPECT_EQ(stream.rewind(), 1);
  // Rewinding the stream moves the file object itself, so any other user of that object is moved
  // too.
  EXPECT_EQ(file.position(), 0);
  char buffer[8] = {};
  EXPECT_EQ(stream.read(buffer, 8), 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_EQ(stream.isOpen(), 1);
  EXPECT_EQ(stream.close(), 1);
  HString text;
  EXPECT_TRUE(stream.name(text).equals("target"));
  EXPECT_EQ(stream.errorText(text).text(), nullptr);
}

TEST(HFileStream, OverMemoryStream) {
  HMemoryStream memory(4);
  memory.write("abcdef", 6);
  HFileStream stream("m", &memory);
  EXPECT_EQ(stream.rewind(), 1);
  char buffer[8];
  // All 6 bytes must come back, although the memory stream was made with 4.
  EXPECT_EQ(stream.read(buffer, 8), 6);
}

TEST(HFileStream, ClosedFileFailsRewind) {
  // Otherwise a copy from a file that failed to open (or was lost by a
  // reopen) would look like a successful copy of nothing.
  TempFolder folder;
  HFile file(folder.file("missing.bin").c_str(), HFile::kRead);
  HFileStream stream("missing", &file);
  EXPECT_EQ(stream.rewind(), 0);
  EXPECT_EQ(stream.isOpen(), 0);
  char byte;
  EXPECT_EQ(stream.read(&byte, 1), 0);
  // A null file behaves like one that is not open: rewind fails and the counts are 0.
  HFileStream none("none", nullptr);
  EXPECT_EQ(none.rewind(), 0);
  EXPECT_EQ(none.read(&byte, 1), 0);
  EXPECT_EQ(none.write(&byte, 1), 0);
  EXPECT_EQ(none.size(), 0);
}

TEST(HFileSource, OpensItsFile) {
  TempFolder folder;
  std::string path = folder.file("source.txt");
  {
    // The inner scope destroys the writer before the source opens the same path.
    HFile file(path.c_str(), 0x11);
    file.write("0123456789", 10);
  }
  HFileSource source(path.c_str(), HFile::kRead);
  EXPECT_EQ(source.isOpen(), 1);
  EXPECT_EQ(source.openError(), 0);
  EXPECT_EQ(source.size(), 10);
  EXPECT_EQ(source.rewind(), 1);
  char buffer[16] = {};
  EXPECT_EQ(source.read(buffer, 4), 4);
  EXPECT_EQ(source.rewind(), 1);
  // Only 6 bytes would be left after the read of 4, so 10 shows that reading began again at the
  // start.
  EXPECT_EQ(source.read(buffer, 16), 10) << "a second rewind starts over";
  EXPECT_EQ(std::string(buffer, 10), "0123456789");
  EXPECT_EQ(source.write("x", 1), 0) << "opened for reading only";
  HString text;
  EXPECT_TRUE(source.name(text).equals(path.c_str()));
  EXPECT_EQ(source.errorText(text).text(), nullptr);
  EXPECT_EQ(source.close(), 1);
}

TEST(HFileSource, MissingFileNamesFileAndError) {
  TempFolder folder;
  std::string path = folder.file("missing.txt");
  HFileSource source(path.c_str(), HFile::kRead);
  EXPECT_EQ(source.isOpen(), 0);
  EXPECT_EQ(source.rewind(), 0);
  char byte;
  EXPECT_EQ(source.read(&byte, 1), 0);
  EXPECT_EQ(source.size(), 0);
  // The object keeps the error of its failed open; the rewind, read and size calls in between must
  // not overwrite it.
  EXPECT_EQ(source.openError(), 2);  // file not found, on Windows and POSIX alike
  HString text;
  // The text carries both path and error number here, whereas after a successful open it is null.
  EXPECT_TRUE(source.errorText(text).equals(("Can't open file " + path + ".\nError 2").c_str())) << text.text();
}
