#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/io/systemFunctions.h"

TEST(SystemFunctions, WindowsAnswers) {
  EXPECT_EQ(platformKind(), kPlatformWindows);
  EXPECT_EQ(pathSeparator(), '\\');
  EXPECT_FALSE(textKeepsLineEnds());
}

TEST(SystemFunctions, DriveRootReadsAsDriveLetter) {
  HString saved = currentDirectory();
  ASSERT_TRUE(setCurrentDirectoryText("C:\\"));
  std::unique_ptr<char[]> text(getCurrentDirectoryText());
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text.get(), "C:");
  EXPECT_TRUE(setCurrentDirectoryText(saved.text()));
}

TEST(SystemFunctions, ProgramFilesDirIsAFolder) {
  HString folder = getProgramFilesDir();
  ASSERT_TRUE(folder.notEmpty());
  DWORD attributes = GetFileAttributesA(folder.text());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << folder.text();
  EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(SystemFunctions, FavoritesDirIsTheUsersFolder) {
  HString folder = getFavoritesDir();
  ASSERT_TRUE(folder.notEmpty());
  std::string text(folder.text());
  EXPECT_EQ(text.substr(text.find_last_of('\\') + 1), "Favorites");
}
