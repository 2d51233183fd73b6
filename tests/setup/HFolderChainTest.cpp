/*
 * Checks the cleanup of folders that an installation made. An HFolderChain notes, when it is
 * built, which folders of a path are missing; HDirectory then makes them, and removeMade takes
 * away the noted ones that are empty and returns how many went. The chain must therefore be built
 * before the HDirectory, or it finds nothing missing.
 */
#include "setup/HFolderChain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/io/HDirectory.h"
#include "foundation/io/systemFunctions.h"
#include "tests/support/TempFolder.h"

namespace {
std::string joined(const std::string& base, std::initializer_list<const char*> names) {
  std::string path = base;
  // The std::string around name matters: a char added to a const char* would move the pointer
  // instead of joining text.
  for (const char* name : names) path += pathSeparator() + std::string(name);
  return path;
}

bool isFolder(const std::string& path) {
  std::error_code error;
  // The overload with an error code returns false for a path that cannot be examined, where the
  // other one would throw.
  return std::filesystem::is_directory(path, error);
}
}  // namespace

TEST(HFolderChain, NotesOnlyTheFoldersStillMissing) {
  TempFolder temp;
  const std::string a = joined(temp.path(), {"a"});
  std::filesystem::create_directory(a);
  const std::string sep(1, pathSeparator());
  struct Case {
    std::string directory;
    std::vector<std::string> missing;
  };
  // Missing folders are listed from the outermost inwards: with only a present, a/b/c gives a/b
  // and then a/b/c.
  const Case cases[] = {
      {joined(temp.path(), {"a", "b", "c"}), {joined(temp.path(), {"a", "b"}), joined(temp.path(), {"a", "b", "c"})}},
      // Trailing and doubled separators name the same folders.
      {joined(temp.path(), {"a", "b"}) + sep + sep, {joined(temp.path(), {"a", "b"})}},
      {a, {}},
      {temp.path(), {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(HFolderChain(c.directory.c_str()).missing(), c.missing) << c.directory;
  EXPECT_TRUE(HFolderChain(nullptr).missing().empty());
  EXPECT_FALSE(isFolder(joined(temp.path(), {"a", "b"}))) << "noting creates nothing";
}

TEST(HFolderChain, RemovesWhatWasMadeAndKeepsWhatWasThereOrIsInUse) {
  TempFolder temp;
  std::filesystem::create_directory(joined(temp.path(), {"kept"}));
  const std::string deep = joined(temp.path(), {"kept", "one", "two", "three"});
  HFolderChain chain(deep.c_str());
  HDirectory made(deep.c_str());
  ASSERT_TRUE(isFolder(deep));
  // Three folders go, one, two and three; kept was there when the chain was built, so it was never
  // noted.
  EXPECT_EQ(chain.removeMade(), 3);
  EXPECT_FALSE(isFolder(joined(temp.path(), {"kept", "one"})));
  EXPECT_TRUE(isFolder(joined(temp.path(), {"kept"})));

  // A folder that holds something now is not the run's to take, nor are
  // the folders around it.
  HDirectory again(deep.c_str());
  { std::ofstream(joined(temp.path(), {"kept", "one", "note.txt"})) << "x"; }
  // The list noted at construction still serves after the first removal. This time three and two
  // go, while one stays because of note.txt.
  EXPECT_EQ(chain.removeMade(), 2);
  EXPECT_TRUE(isFolder(joined(temp.path(), {"kept", "one"})));
  EXPECT_FALSE(isFolder(joined(temp.path(), {"kept", "one", "two"})));
}

// Longer than the system's path limit on Windows: the folders are made as
// far as the limit allows, and every one of them goes again.
TEST(HFolderChain, AChainMadeInPartIsRemovedAsFarAsItWasMade) {
  TempFolder temp;
  // Each turn of the loop adds 23 characters, a separator and a name of 22.
  std::string directory = temp.path();
  while (directory.size() < 661) directory += pathSeparator() + std::string("folder-of-a-long-chain");
  HFolderChain chain(directory.c_str());
  HDirectory made(directory.c_str());
  const std::string first = joined(temp.path(), {"folder-of-a-long-chain"});
  ASSERT_TRUE(isFolder(first));
  // How many folders were made depends on the system, so only a count above zero is asked for; the
  // empty temporary folder below shows that none was left.
  EXPECT_GT(chain.removeMade(), 0);
  EXPECT_FALSE(isFolder(first));
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}
