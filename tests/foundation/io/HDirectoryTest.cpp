/*
 * Checks, on real folders under a temporary one, how folder paths are created, emptied, removed
 * and taken apart. The current directory is state of the whole process, so tests that need another
 * one change it through InFolder, and several compare currentText() before and after to see that a
 * call leaves it alone. Creation is reached two ways: HFileName::createDirectory() reports
 * success, while constructing an HDirectory creates the folders at once.
 */
#include "foundation/io/HDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "foundation/io/HFileName.h"
#include "foundation/io/systemFunctions.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
void writeFile(const std::string& path) { std::ofstream(path, std::ios::binary) << "x"; }

bool isFolder(const std::string& path) {
  return (HFileName(path.c_str()).attributes() & HFileName::kKindMask) == HFileName::kKindDirectory;
}

// Counts direct entries only, hidden ones included. The iterator leaves out "." and "..".
int entryCount(const std::string& folder) {
  int n = 0;
  for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++n;
  return n;
}

// The returned array belongs to the caller and is released with delete[]. A null result becomes an
// empty string.
std::string currentText() {
  std::unique_ptr<char[]> text(getCurrentDirectoryText());
  return text ? text.get() : "";
}

// Runs the body with the current directory inside folder, and restores it.
class InFolder {
 public:
  // Declare it after the TempFolder: locals are destroyed in reverse order, so the current
  // directory has left the folder before the TempFolder itself goes.
  explicit InFolder(const std::string& folder) : saved_(currentText()) {
    EXPECT_TRUE(setCurrentDirectoryText(folder.c_str()));
  }
  ~InFolder() {
    std::string target = saved_;
    // On Windows "C:" alone means the current directory of that drive, not its root. A saved "C:"
    // therefore becomes "C:\" before it is set again.
    if (!target.empty() && target.back() == ':') target += pathSeparator();
    setCurrentDirectoryText(target.c_str());
  }

 private:
  std::string saved_;
};
}  // namespace

TEST(HDirectory, CreatesEveryFolderOfAPath) {
  TempFolder temp;
  std::string deep = temp.file("a") + pathSeparator() + "b" + pathSeparator() + "c";
  std::string before = currentText();
  // The last component, file.txt, counts as a file name: the folders a, b and c are made, not a
  // folder called file.txt.
  HFileName file((deep + pathSeparator() + "file.txt").c_str());
  EXPECT_TRUE(file.createDirectory());
  EXPECT_TRUE(isFolder(deep));
  EXPECT_EQ(currentText(), before);
  // Existing folders stay as they are.
  writeFile(deep + pathSeparator() + "kept.txt");
  EXPECT_TRUE(file.createDirectory());
  EXPECT_TRUE(fs::exists(deep + pathSeparator() + "kept.txt"));

  // Mixed separators and a trailing one.
  HDirectory mixed((temp.file("m") + "/n\\o/").c_str());
  EXPECT_TRUE(isFolder(temp.file("m") + pathSeparator() + "n" + pathSeparator() + "o"));
  // path() keeps the text as it was given, mixed separators and all, though the folders were
  // created from its parts.
  EXPECT_STREQ(mixed.path(), (temp.file("m") + "/n\\o/").c_str());
}

TEST(HDirectory, RelativePathsStartInTheCurrentDirectory) {
  TempFolder temp;
  {
    InFolder inside(temp.path());
    // The constructor does the work, and the backslash separates folders here even where the
    // platform's own separator is a slash.
    HDirectory relative("r1\\r2");
  }
  EXPECT_TRUE(isFolder(temp.file("r1") + pathSeparator() + "r2"));
}

TEST(HDirectory, FullPathIsCreatedWhereItNames) {
  // The current directory sits where a drive-relative reading of the full
  // path would wrongly start.
  TempFolder temp;
  std::string inner = temp.file("cwd");
  fs::create_directory(inner);
  std::string target = temp.file("made");
  {
    InFolder inside(inner);
    // The added separator makes the last component a folder; without it "made" would be taken as
    // the file name.
    EXPECT_TRUE(HFileName((target + pathSeparator()).c_str()).createDirectory());
  }
  EXPECT_TRUE(isFolder(target));
  EXPECT_EQ(entryCount(inner), 0);
}

TEST(HDirectory, RestoresADriveRoot) {
  // The root of the temporary folder's own drive, which reads back as "C:".
  TempFolder temp;
  // The first three characters of a Windows path are its drive root, such as "C:\".
  std::string root = platformKind() == kPlatformWindows ? temp.path().substr(0, 3) : "/";
  InFolder atRoot(root);
  std::string before = currentText();
  HDirectory made((temp.file("q") + pathSeparator() + "r").c_str());
  EXPECT_TRUE(isFolder(temp.file("q") + pathSeparator() + "r"));
  EXPECT_EQ(currentText(), before);
}

TEST(HDirectory, BlockedPathCreatesNothingElsewhere) {
  TempFolder temp;
  writeFile(temp.file("plain"));
  std::string blocked = temp.file("plain") + pathSeparator() + "sub" + pathSeparator() + "x.txt";
  // "plain" is a file, so nothing can be created below it. The failure must stop the walk: going
  // on would put "sub" into some other folder. The single entry counted afterwards is "plain"
  // itself.
  EXPECT_FALSE(HFileName(blocked.c_str()).createDirectory());
  EXPECT_FALSE(fs::exists(temp.file("sub")));
  EXPECT_EQ(entryCount(temp.path()), 1);
  // A file of the folder's name is not the folder.
  EXPECT_FALSE(HFileName((temp.file("plain") + pathSeparator() + "y.txt").c_str()).createDirectory());
}

TEST(HDirectory, NetworkPathCreatesNoFolderOnTheCurrentDrive) {
  TempFolder temp;
  const char* server = "hdirectory-test-no-such-server";
  const std::string paths[] = {std::string("\\\\") + server + "\\share\\dir\\",
                               std::string("//") + server + "/share/dir/"};
  // Where the server's name would land if the leading double separator were read as the root of
  // the current drive. The checks in the loop also look for its parts inside the current folder.
  std::string stray = std::string(1, pathSeparator()) + server;
  InFolder inside(temp.path());
  for (const std::string& path : paths) {
    EXPECT_FALSE(HFileName(path.c_str()).createDirectory()) << path;
    EXPECT_FALSE(fs::exists(stray)) << path;
    EXPECT_FALSE(fs::exists(temp.file(server))) << path;
    EXPECT_FALSE(fs::exists(temp.file("share"))) << path;
  }
  std::error_code ignored;
  // Clears away a stray folder at the drive root if an expectation above failed. The error code
  // overload does not throw when there is nothing to remove.
  fs::remove_all(stray, ignored);
}

TEST(HDirectory, RemoveContentsDepthFirst) {
  TempFolder temp;
  std::string root = temp.file("tree");
  std::string sep(1, pathSeparator());
  // The tree has files at three depths, an empty folder and a dot file, so emptying it must
  // descend before it can remove x and x/y.
  fs::create_directories(root + sep + "x" + sep + "y");
  fs::create_directory(root + sep + "empty");
  writeFile(root + sep + "top.txt");
  writeFile(root + sep + ".hidden");
  writeFile(root + sep + "x" + sep + "mid.txt");
  writeFile(root + sep + "x" + sep + "y" + sep + "deep.txt");
  std::string before = currentText();

  HDirectory tree(root.c_str());
  EXPECT_TRUE(tree.hasEntries());
  tree.removeContents();
  EXPECT_TRUE(isFolder(root));
  EXPECT_EQ(entryCount(root), 0);
  EXPECT_FALSE(tree.hasEntries());
  EXPECT_EQ(currentText(), before);
  // Removing works now that the folder is empty. The second call fails because the folder no
  // longer exists.
  EXPECT_TRUE(tree.remove());
  EXPECT_FALSE(fs::exists(root));
  EXPECT_FALSE(tree.remove());

  // A missing folder: nothing is touched, and the current directory stays.
  HDirectory(temp.file("gone").c_str()).removeContents();
  EXPECT_EQ(currentText(), before);
}

TEST(HDirectory, RemoveContentsLeavesLinkTargetsAlone) {
  TempFolder temp;
  std::string sep(1, pathSeparator());
  std::string outside = temp.file("outside");
  std::string inside = temp.file("inside");
  fs::create_directory(outside);
  fs::create_directory(inside);
  writeFile(outside + sep + "precious.txt");
  writeFile(outside + sep + "file.txt");
  std::error_code error;
  fs::create_directory_symlink(outside, inside + sep + "folderlink", error);
  // Creating links may need rights the user lacks, as on Windows, so the test is skipped there.
  // The result of the file link is not checked: the expectations hold with or without it.
  if (error || !fs::is_symlink(inside + sep + "folderlink")) GTEST_SKIP() << "no directory links here";
  fs::create_symlink(outside + sep + "file.txt", inside + sep + "filelink", error);

  HDirectory(inside.c_str()).removeContents();
  EXPECT_EQ(entryCount(inside), 0);
  EXPECT_TRUE(fs::exists(outside + sep + "precious.txt"));
  EXPECT_TRUE(fs::exists(outside + sep + "file.txt"));
}

TEST(HDirectory, HasEntriesLooksInItsOwnFolder) {
  TempFolder temp;
  std::string empty = temp.file("empty");
  fs::create_directory(empty);
  writeFile(temp.file("other.txt"));
  // The current directory has entries of its own, so a look into it instead of the named folder
  // would wrongly report the empty folder as filled.
  InFolder inside(temp.path());
  EXPECT_FALSE(HDirectory(empty.c_str()).hasEntries());
  EXPECT_TRUE(HDirectory(temp.path().c_str()).hasEntries());
}

TEST(HDirectory, LastComponent) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // Whatever folders these paths make, they make inside the temporary folder
  // (or on a drive that does not exist).
  const Case cases[] = {{"q:\\no-such\\b", "b"}, {"q:\\no-such/c", "c"}, {"q:b", ""}, {"b", ""},
                        {"q:\\a\\", ""},         {"a\\b:c", ""}};
  TempFolder temp;
  InFolder inside(temp.path());
  for (const Case& c : cases) {
    HDirectory directory(c.path);
    // A component is given only when a separator stands before it and plain text after it: "q:b"
    // and "b" have no separator, "q:\a\" ends in one, and "a\b:c" has a colon behind it. These
    // give an empty text.
    EXPECT_TRUE(directory.lastComponent().equals(c.expected)) << c.path;
  }
}
