/*
 * Checks the folder tree: a root named with a backslash whose children are the drives, folder
 * nodes that list their subfolders, path lookup, sorting by path and the layout item of a folder.
 * The lookup test creates real folders and needs their full path, which is found by making the
 * folder current and reading the directory back, so the process-wide current directory is shared
 * state that has to be put back. Nodes that need no disk are built on the stack with a null parent
 * and stay outside the tree they are given. The last test installs its own global views and has to
 * remove them before they go out of scope.
 */
#include "foundation/datamodel/HDriveList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datamodel/HTypeViews.h"
#include "foundation/io/HProgress.h"
#include "foundation/io/systemFunctions.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
std::string text(char* heap) {
  // Takes ownership, so the argument must come from new[]. A null pointer becomes a readable
  // "(null)" that simply fails the comparison.
  std::unique_ptr<char[]> owned(heap);
  return owned ? owned.get() : "(null)";
}

std::string currentText() {
  std::unique_ptr<char[]> t(getCurrentDirectoryText());
  return t ? t.get() : "";
}

// Enters the folder and reads the directory back, which gives the absolute path in the system's
// own spelling. A failed change is only recorded by EXPECT_TRUE, so the function still goes on to
// restore the saved directory.
std::string fullPathOf(const std::string& folder) {
  std::string saved = currentText();
  EXPECT_TRUE(setCurrentDirectoryText(folder.c_str()));
  std::string full = currentText();
  setCurrentDirectoryText(saved.c_str());
  return full;
}
}  // namespace

TEST(HDriveList, RootAndDrives) {
  HDriveList tree;
  HTreeNode* root = tree.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(text(root->name()), "\\");
  ASSERT_GT(root->childCount(), 0);
  // Valid positions run from 0 to childCount() - 1; one past the end and -1 both give null.
  EXPECT_EQ(root->childAt(root->childCount()), nullptr);
  EXPECT_EQ(root->childAt(-1), nullptr);
  // At this point the tree holds just the root and the drives; no drive has added its subfolders
  // yet.
  EXPECT_EQ(tree.nodes().count(), 1 + root->childCount());
  for (int i = 0; i < root->childCount(); ++i) {
    auto* drive = static_cast<HFolderNode*>(root->childAt(i));
    EXPECT_EQ(drive->parent(), root);
    std::string name = text(drive->name());
    EXPECT_EQ(name, drive->path());
    // On Windows the name is a letter and a colon, and the full path adds the backslash, because
    // "c:" alone means the current directory of that drive. Elsewhere "/" serves as both.
    if (platformKind() == kPlatformWindows) {
      ASSERT_EQ(name.size(), 2u);
      EXPECT_EQ(name[1], ':');
      EXPECT_EQ(text(drive->fullPath()), name + "\\");
    } else {
      EXPECT_EQ(name, "/");
      EXPECT_EQ(text(drive->fullPath()), "/");
    }
  }
  EXPECT_FALSE(tree.canDrop(root, nullptr));
  EXPECT_FALSE(tree.drop(root, nullptr));
}

TEST(HDriveList, NodeNames) {
  HDriveList tree;
  struct Case {
    const char* path;
    const char* name;
  };
  // The name is what follows the last slash, backslash or colon, so "d:x" gives "x". Where nothing
  // would follow, as in "c:" or "/", the whole path is the name.
  const Case cases[] = {
      {"c:\\windows\\system", "system"}, {"c:", "c:"}, {"/", "/"}, {"\\", "\\"}, {"/usr/lib", "lib"}, {"d:x", "x"}};
  for (const Case& c : cases) {
    HFolderNode node(&tree, nullptr, c.path);
    EXPECT_EQ(text(node.name()), c.name) << c.path;
  }
  HFolderNode folder(&tree, nullptr, "c:\\windows");
  EXPECT_EQ(text(folder.fullPath()), "c:\\windows");
  // A node the tree does not hold has no path in it.
  EXPECT_EQ(tree.pathOf(&folder), nullptr);
}

TEST(HDriveList, FindsFoldersAndReadsSortedChildren) {
  TempFolder temp;
  // Created out of order, so the order a, ab, b, c expected below has to come from sorting. The
  // plain file must not appear, which leaves four children.
  for (const char* name : {"b", "a", "c", "ab"}) fs::create_directory(temp.file(name));
  std::ofstream(temp.file("file.txt")) << "x";
  std::string full = fullPathOf(temp.path());
  std::string saved = currentText();

  HDriveList tree;
  HFolderNode* node = tree.findNode(full.c_str());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(text(node->fullPath()), full);
  EXPECT_EQ(text(tree.pathOf(node)), full);
  // A lookup must not leave the process in another directory, since relative paths elsewhere
  // depend on it.
  EXPECT_EQ(currentText(), saved);

  ASSERT_EQ(node->childCount(), 4);
  const char* order[] = {"a", "ab", "b", "c"};
  for (int i = 0; i < 4; ++i) {
    HFolderNode* child = node->folderAt(i);
    EXPECT_EQ(text(child->name()), order[i]);
    EXPECT_EQ(child->parent(), node);
    EXPECT_EQ(std::string(child->path()), full + pathSeparator() + order[i]);
  }
  EXPECT_EQ(node->childAt(4), nullptr);

  // A folder "a" does not lead to a path inside "abc".
  std::string insideMissing = full + pathSeparator() + "abc" + pathSeparator() + "x";
  // The lookup answers with the deepest folder it can reach. Neither "abc" nor "x" exists, so it
  // stays at the temporary folder.
  EXPECT_EQ(tree.findNode(insideMissing.c_str()), node);
  std::string insideB = full + pathSeparator() + "b" + pathSeparator() + "x";
  // Here "b" exists and "x" does not, so the result is "b", at position 2 of the sorted children.
  EXPECT_EQ(tree.findNode(insideB.c_str()), node->folderAt(2));
  EXPECT_EQ(tree.findNode(nullptr), tree.root());
}

namespace {
// Writes down what a sort tells its progress.
class ProgressLog : public HProgress {
 public:
  void setTotal(std::int32_t total) override {
    storeTotal(total);
    calls.push_back("total " + std::to_string(total));
  }
  void setCurrent(std::int32_t current) override {
    storeCurrent(current);
    calls.push_back("at " + std::to_string(current));
  }
  std::vector<std::string> calls;
};
}  // namespace

TEST(HDriveList, FolderNodesSortByPathWithNullsLastAndReportTheirPasses) {
  HDriveList tree;
  HFolderNode b(&tree, nullptr, "c:\\b");
  HFolderNode a(&tree, nullptr, "c:\\a");
  HFolderNode upper(&tree, nullptr, "c:\\B");
  HFolderNode unnamed(&tree, nullptr, nullptr);
  HFolderNode sameAsA(&tree, nullptr, "c:\\a");
  struct Case {
    bool ascending;
    bool withProgress;
    std::vector<HFolderNode*> expected;
  };
  // Paths compare by character code, so "c:\B" comes before "c:\a". A node without a path sorts
  // before every named one, and a null pointer goes last. Descending reverses all of this except
  // that the equal nodes a and sameAsA keep the order in which they were added.
  const Case cases[] = {
      {true, false, {&unnamed, &upper, &a, &sameAsA, &b, nullptr}},
      {true, true, {&unnamed, &upper, &a, &sameAsA, &b, nullptr}},
      {false, false, {nullptr, &b, &a, &sameAsA, &upper, &unnamed}},
      {false, true, {nullptr, &b, &a, &sameAsA, &upper, &unnamed}},
  };
  for (const Case& c : cases) {
    HPtrArray<HFolderNode> nodes;
    // The cast gives the null the same type as the other entries; without it the list has no
    // single element type and does not compile.
    for (HFolderNode* node : {&b, &a, static_cast<HFolderNode*>(nullptr), &upper, &unnamed, &sameAsA}) {
      nodes.add(node);
    }
    ProgressLog progress;
    sortFolderNodes(nodes, c.ascending, c.withProgress ? &progress : nullptr);
    std::vector<HFolderNode*> got;
    for (int i = 0; i < nodes.count(); ++i) got.push_back(nodes.at(i));
    EXPECT_EQ(got, c.expected) << c.ascending << c.withProgress;
    if (c.withProgress) {
      // Five passes over six nodes.
      EXPECT_EQ(progress.calls, (std::vector<std::string>{"total 5", "at 0", "at 1", "at 2", "at 3", "at 4", "at 5"}));
    }
  }
}

TEST(HDriveList, AFolderShowsItsNameFramedThroughTheInstalledViews) {
  class FramedNames : public HTypeViews {
   public:
    // Returning null makes no item, and the test can then see that createItem() hands back the
    // view's answer unchanged.
    HLayoutItem* framedTextItem(const char* text) override {
      asked = text ? text : "(null)";
      return nullptr;
    }
    std::string asked;
  };
  FramedNames views;
  installTypeViews(&views);
  HDriveList tree;
  HFolderNode folder(&tree, nullptr, "c:\\windows\\system");
  EXPECT_EQ(folder.createItem(), nullptr);
  // Has to happen while `views` is still alive, or the global pointer would be left dangling for
  // later tests.
  installTypeViews(nullptr);
  EXPECT_EQ(views.asked, "system");
}
