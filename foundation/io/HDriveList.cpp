/*
 * Presents drives and folders as a tree whose folder contents are read from disk only when first
 * asked for. The constructor makes a root with the drive roots beneath it; childCount and folderAt
 * fill other nodes through readChildren, which hands each new node to the tree with adopt.
 * findNode descends along a path, and pathOf turns a node back into text.
 */
#include "foundation/io/HDriveList.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/containers/comparators.h"
#include "foundation/io/HFileFinder.h"
#include "foundation/io/HFileName.h"
#include "foundation/io/HSavedDirectory.h"
#include "foundation/io/systemFunctions.h"
#include "foundation/text/heapStrings.h"

namespace {
bool isSlash(char c) { return c == '\\' || c == '/'; }

// The tests run left to right and stop at a terminator, so an empty or one-character text is not
// read past its end.
bool isDriveText(const char* path) { return path[0] && path[1] == ':' && path[2] == '\0'; }

bool isRootText(const char* path) {
  return std::strcmp(path, "\\") == 0 || std::strcmp(path, "/") == 0 || isDriveText(path);
}
}  // namespace

HFolderNode::HFolderNode(HDriveList* tree, HFolderNode* parent, const char* path)
    : path_(strDup(path)), tree_(tree), parent_(parent) {}

HFolderNode::~HFolderNode() = default;

char* HFolderNode::name() const {
  const char* path = path_.get();
  if (!path) return nullptr;
  // Roots are returned whole: for "\" the text after the last separator would be empty.
  if (isRootText(path)) return strDup(path);
  const char* last = path;
  for (const char* c = path; *c; ++c)
    if (isPathSeparator(*c)) last = c + 1;
  return strDup(last);
}

// A bare drive "C:" gains a separator, since without one it would mean the drive's current
// directory. The caller frees the returned text.
char* HFolderNode::fullPath() const {
  const char* path = path_.get();
  if (!path) return nullptr;
  if (!isDriveText(path)) return strDup(path);
  char drive[] = {path[0], ':', pathSeparator(), '\0'};
  return strDup(drive);
}

int HFolderNode::childCount() {
  if (!children_) readChildren();
  return children_->count();
}

HTreeNode* HFolderNode::childAt(int index) { return folderAt(index); }

HFolderNode* HFolderNode::folderAt(int index) {
  if (!children_) readChildren();
  return children_->at(index);
}

void HFolderNode::readChildren() {
  // Set before anything can fail, so an empty or unreadable folder counts as read and is not
  // listed again.
  children_ = std::make_unique<HPtrArray<HFolderNode>>(0, 10, 10);
  if (!path_) return;
  std::string folder(path_.get());
  if (folder.empty() || !isSlash(folder.back())) folder += pathSeparator();
  std::vector<HFolderNode*> found;
  {
    HSavedDirectory saved;
    setCurrentDirectoryText(folder.c_str());
    HFileFinder finder((folder + '*').c_str());
    while (std::unique_ptr<HFileName> entry{finder.next()}) {
      if ((entry->attributes() & HFileName::kKindMask) != HFileName::kKindDirectory) continue;
      HFolderNode* child = new HFolderNode(tree_, this, entry->path());
      tree_->adopt(child);
      found.push_back(child);
    }
  }
  // Equal paths keep their order, as a bubble sort would leave them.
  std::stable_sort(found.begin(), found.end(),
                   [](const HFolderNode* a, const HFolderNode* b) { return compareStrings(a->path(), b->path()) < 0; });
  for (HFolderNode* child : found) children_->add(child);
}

HDriveList::HDriveList() {
  HFolderNode* root = new HFolderNode(this, nullptr, "\\");
  nodes_.add(root);
  // Filling the root's list here keeps readChildren from running on it, so its children are the
  // drives and not the contents of "\".
  root->children_ = std::make_unique<HPtrArray<HFolderNode>>(0, 10, 10);
  for (const std::string& drive : platformDriveRoots()) {
    HFolderNode* node = new HFolderNode(this, root, drive.c_str());
    root->children_->add(node);
    nodes_.add(node);
  }
}

char* HDriveList::pathOf(const HTreeNode* node) const {
  // Nodes are compared by address, so one that is not in this tree gives null without being
  // dereferenced.
  for (int i = 0; i < nodes_.count(); ++i)
    if (nodes_.at(i) == node) return nodes_.at(i)->fullPath();
  return nullptr;
}

// Returns the deepest node that lies on the path: for "C:\a\x" with no folder "x" below "C:\a",
// that is the node of "C:\a". A null path, or one that no drive matches, gives the root.
HFolderNode* HDriveList::findNode(const char* path) {
  HFolderNode* node = rootFolder();
  if (!path) return node;
  for (;;) {
    int count = node->childCount();
    HFolderNode* deeper = nullptr;
    for (int i = 0; i < count && !deeper; ++i) {
      HFolderNode* child = node->folderAt(i);
      std::unique_ptr<char[]> full(child->fullPath());
      if (!full || !startsWith(path, full.get())) continue;
      std::size_t length = std::strlen(full.get());
      if (path[length] == '\0') return child;
      // "C:\a" leads to "C:\a\x" but not to "C:\ab".
      if ((length > 0 && isSlash(full[length - 1])) || isSlash(path[length])) deeper = child;
    }
    if (!deeper) return node;
    node = deeper;
  }
}
