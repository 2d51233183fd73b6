#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "foundation/io/HFile.h"

// POSIX lets a test delete a file that is still open, which is the simplest
// way to make the next open fail.
TEST(HFile, FailedReopenLeavesFileClosed) {
  TempFolder folder;
  std::string path = folder.file("vanishing.bin");
  HFile file(path.c_str(), 0x13);
  ASSERT_TRUE(file.isOpen());
  file.write("data", 4);
  // The file disappears while open; opening it again without the create
  // bits must fail, not make a new empty file and report success.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_FALSE(file.reopen(0));
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(std::ifstream(path).good());
  char byte;
  EXPECT_EQ(file.write("x", 1), 0);
  EXPECT_EQ(file.read(&byte, 1), 0);
  EXPECT_EQ(file.size(), 0);
  EXPECT_FALSE(file.flush());
  EXPECT_FALSE(file.reopen(0)) << "still missing";
  EXPECT_FALSE(std::ifstream(path).good()) << "a retry never creates the file";

  // A file lost by a reopen comes back with the next reopen that succeeds.
  std::ofstream(path) << "back";
  EXPECT_TRUE(file.reopen(0));
  EXPECT_EQ(file.size(), 4);
}

TEST(HFile, NeverOpenedFileDoesNotReopen) {
  TempFolder folder;
  std::string path = folder.file("late.bin");
  HFile file(path.c_str(), HFile::kRead);
  ASSERT_FALSE(file.isOpen());
  std::ofstream(path) << "late";
  EXPECT_FALSE(file.reopen(0));
}
