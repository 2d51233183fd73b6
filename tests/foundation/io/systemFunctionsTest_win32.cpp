/*
 * Checks the Windows answers of the system functions against the real file system. Several tests
 * enter other folders, which changes the current directory for the whole process, so they save it
 * first and restore it before they finish.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
  // The root is entered as "C:\" but read back without its trailing backslash.
  EXPECT_STREQ(text.get(), "C:");
  EXPECT_TRUE(setCurrentDirectoryText(saved.text()));
}

// A folder deeper than the system's limit for the current directory is
// refused and leaves the current directory where it was; one just within it
// is entered.
TEST(SystemFunctions, CurrentDirectoryStaysWithinThePathLimit) {
  HString saved = currentDirectory();
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  std::wstring root = std::wstring(L"\\\\?\\") + temp + L"deep-current-directory";
  std::wstring folder = root;
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  std::vector<std::wstring> made{folder};
  // The 4 stands for the prefix, which is cut off later: the loop ends at 304 characters or more,
  // leaving at least 300 against a MAX_PATH of 260.
  while (folder.size() < 4 + MAX_PATH + 40) {
    folder += L"\\segment-of-a-deep-chain";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    made.push_back(folder);
  }
  std::string deep;
  for (wchar_t c : folder.substr(4)) deep += static_cast<char>(c);
  EXPECT_FALSE(setCurrentDirectoryText(deep.c_str()));
  EXPECT_STREQ(currentDirectory().text(), saved.text());
  std::string shallow;
  for (wchar_t c : made.front().substr(4)) shallow += static_cast<char>(c);
  EXPECT_TRUE(setCurrentDirectoryText(shallow.c_str()));
  // Leave the folder before the clean-up, since Windows does not remove a process's current
  // directory.
  EXPECT_TRUE(setCurrentDirectoryText(saved.text()));
  // Goes from the deepest folder up, because RemoveDirectoryW removes only empty folders.
  for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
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
