/*
 * Checks line end conversion, temporary files, the current directory and path joining on whichever
 * platform runs the tests. Expected values are chosen through textKeepsLineEnds, pathSeparator and
 * platformKind. The current directory belongs to the whole process, so the test that changes it
 * saves it first and puts it back at the end.
 */
#include "foundation/io/systemFunctions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Takes ownership of the returned array and shows null as "(null)", so that a null result cannot
// pass for an empty text.
std::string converted(const char* text, bool stripCr) {
  std::unique_ptr<char[]> copy(convertLineEnds(text, stripCr));
  return copy ? copy.get() : "(null)";
}

std::string folderOf(const HString& path) {
  std::string text(path.text());
  return text.substr(0, text.find_last_of(pathSeparator()));
}

std::string nameOf(const HString& path) {
  std::string text(path.text());
  return text.substr(text.find_last_of(pathSeparator()) + 1);
}
}  // namespace

TEST(SystemFunctions, ConvertLineEnds) {
  std::string crlf = textKeepsLineEnds() ? "a\nb\n" : "a\r\nb\r\n";
  EXPECT_EQ(converted("a\nb\n", false), crlf);
  EXPECT_EQ(converted("a\r\nb", true), "a\nb");
  // Stripping drops each CR, not just one that stands before an LF.
  EXPECT_EQ(converted("\r\r", true), "");
  EXPECT_EQ(converted("", false), "");
  EXPECT_EQ(converted(nullptr, false), "(null)");
}

TEST(SystemFunctions, TempFilesAreNewAndEmpty) {
  HString first = makeTempFileName();
  HString second = makeTempFileName();
  ASSERT_TRUE(first.notEmpty());
  ASSERT_TRUE(second.notEmpty());
  EXPECT_FALSE(first.equals(second));
  EXPECT_EQ(nameOf(first).substr(0, 3), "hlb");
  EXPECT_EQ(folderOf(first), folderOf(second));
  std::FILE* file = std::fopen(first.text(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fgetc(file), EOF);
  std::fclose(file);
  std::remove(first.text());
  std::remove(second.text());
}

TEST(SystemFunctions, CurrentDirectoryFollowsChanges) {
  HString saved = currentDirectory();
  ASSERT_TRUE(saved.notEmpty());
  // The temporary file serves only to find a folder that surely exists and can be entered.
  HString temp = makeTempFileName();
  ASSERT_TRUE(temp.notEmpty());
  std::string folder = folderOf(temp);

  ASSERT_TRUE(setCurrentDirectoryText(folder.c_str()));
  std::unique_ptr<char[]> text(getCurrentDirectoryText());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text.get()), folder);
  EXPECT_TRUE(currentDirectory().equals(folder.c_str()));

  // The name extends that of a file just made, so no such folder is expected; the failed change
  // must leave the directory as it was.
  std::string missing = std::string(temp.text()) + ".missing";
  EXPECT_FALSE(setCurrentDirectoryText(missing.c_str()));
  EXPECT_FALSE(setCurrentDirectoryText(nullptr));
  EXPECT_TRUE(currentDirectory().equals(folder.c_str()));

  EXPECT_TRUE(setCurrentDirectoryText(saved.text()));
  std::remove(temp.text());
}

TEST(SystemFunctions, PathJoinUsesThePlatformSeparator) {
  std::string separator(1, platformKind() == kPlatformPosix ? '/' : '\\');
  EXPECT_EQ(std::string(std::unique_ptr<char[]>(pathJoin("dir", "file")).get()), "dir" + separator + "file");
  // A null folder counts as empty, but the separator is still written.
  EXPECT_EQ(std::string(std::unique_ptr<char[]>(pathJoin(nullptr, "file")).get()), separator + "file");
}
