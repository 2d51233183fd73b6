/*
 * Builds the drive and folder tree lazily and finds nodes in it by path. The constructor makes the
 * root and the drives; a folder's children are read from disk at the first childCount or folderAt
 * and then kept. Each node made goes into the tree's owning nodes_ list, so the children lists
 * hold plain pointers into it. findNode walks down from the root through these calls and so causes
 * the reads it needs.
 */
#include "foundation/datamodel/HDriveList.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/containers/comparators.h"
#include "foundation/datamodel/HTypeViews.h"
#include "foundation/io/HFileFinder.h"
#include "foundation/io/HFileName.h"
#include "foundation/io/HProgress.h"
#include "foundation/io/HSavedDirectory.h"
#include "foundation/io/systemFunctions.h"
#include "foundation/text/heapStrings.h"

namespace {
bool isSlash(char c) { return c == '\\' || c == '/'; }

bool isDriveText(const char* path) { return path[0] && path[1] == ':' && path[2] == '\0'; }

bool isRootText(const char* path) {
  return std::strcmp(path, "\\") == 0 || std::strcmp(path, "/") == 0 || isDriveText(path);
}

// Ascending order: by strcmp of the paths, null nodes after the others.
int compareNodes(const HFolderNode* a, const HFolderNode* b) {
  // A lone null a gives 1 - 0 = 1 and so goes last; two nulls give 0.
  if (!a || !b) return (a ? 0 : 1) - (b ? 0 : 1);
  return compareStrings(a->path(), b->path());
}
}  // namespace

void sortFolderNodes(HPtrArray<HFolderNode>& nodes, bool ascending, HProgress* progress) {
  // Taken out and put back rather than swapped in place, so that an owning
  // list deletes nothing on the way.
  std::vector<HFolderNode*> items(static_cast<std::size_t>(nodes.count()));
  // Taking from the end keeps the remaining indices valid, and each node lands at its old index,
  // so equal paths still start in their first order.
  for (int i = nodes.count() - 1; i >= 0; --i) items[static_cast<std::size_t>(i)] = nodes.removeAt(i);
  // The sign turns the whole comparison round, so a descending sort puts null nodes first.
  const int sign = ascending ? 1 : -1;
  if (!progress) {
    // The order a bubble sort leaves, equal paths kept as they came.
    std::stable_sort(items.begin(), items.end(),
                     [sign](const HFolderNode* a, const HFolderNode* b) { return sign * compareNodes(a, b) < 0; });
  } else {
    const int count = static_cast<int>(items.size());
    progress->setTotal(count - 1);
    progress->setCurrent(0);
    // Each pass moves the last of the items 0 to i into place i. Only a strict "greater" swaps, so
    // equal paths keep their order, as in the stable sort above.
    for (int i = count - 1; i >= 1; --i) {
      progress->step();
      for (int j = 0; j < i; ++j) {
        if (sign * compareNodes(items[j], items[j + 1]) > 0) std::swap(items[j], items[j + 1]);
      }
    }
  }
  for (HFolderNode* item : items) nodes.add(item);
}

HFolderNode::HFolderNode(HDriveList* tree, HFolderNode* parent, const char* path)
    : path_(strDup(path)), tree_(tree), parent_(parent) {}

HFolderNode::~HFolderNode() = default;

char* HFolderNode::name() const {
  const char* path = path_.get();
  if (!path) return nullptr;
  // Without this case "C:" would give an empty name, because nothing follows its colon.
  if (isRootText(path)) return strDup(path);
  const char* last = path;
  for (const char* c = path; *c; ++c)
    if (isPathSeparator(*c)) last = c + 1;
  // "C:\a\b" gives "b"; a path with no separator is returned whole.
  return strDup(last);
}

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
  // The list is made before anything can fail, since childCount and folderAt use it right after
  // this call. A folder that yields nothing keeps its empty list and is not read again.
  children_ = std::make_unique<HPtrArray<HFolderNode>>(0, 10, 10);
  if (!path_) return;
  std::string folder(path_.get());
  // A drive is stored as "C:", so it needs the separator to become "C:\" and the search pattern
  // "C:\*".
  if (folder.empty() || !isSlash(folder.back())) folder += pathSeparator();
  std::vector<HFolderNode*> found;
  {
    HSavedDirectory saved;
    setCurrentDirectoryText(folder.c_str());
    HFileFinder finder((folder + '*').c_str());
    while (std::unique_ptr<HFileName> entry{finder.next()}) {
      if ((entry->attributes() & HFileName::kKindMask) != HFileName::kKindDirectory) continue;
      HFolderNode* child = new HFolderNode(tree_, this, entry->path());
      // The tree takes ownership here; the children list filled below must not delete the nodes.
      tree_->adopt(child);
      found.push_back(child);
    }
  }
  for (HFolderNode* child : found) children_->add(child);
  sortFolderNodes(*children_, true, nullptr);
}

HLayoutItem* HFolderNode::createItem() {
  std::unique_ptr<char[]> text(name());
  return typeViews().framedTextItem(text.get());
}

HDriveList::HDriveList() {
  HFolderNode* root = new HFolderNode(this, nullptr, "\\");
  // The root has to be added first, because root() and rootFolder() return node 0.
  nodes_.add(root);
  // Setting the list here keeps readChildren from running on the root, whose children are the
  // drives and not the folders under "\".
  root->children_ = std::make_unique<HPtrArray<HFolderNode>>(0, 10, 10);
  for (const std::string& drive : platformDriveRoots()) {
    HFolderNode* node = new HFolderNode(this, root, drive.c_str());
    root->children_->add(node);
    nodes_.add(node);
  }
}

char* HDriveList::pathOf(const HTreeNode* node) const {
  // The pointer is only compared, never followed, until it is found among the tree's own nodes.
  for (int i = 0; i < nodes_.count(); ++i)
    if (nodes_.at(i) == node) return nodes_.at(i)->fullPath();
  return nullptr;
}

// Goes one level down per round. For "C:\a\x" the drive's full path "C:\" ends in a separator and
// leads on, then "C:\a" matches because a separator follows it, and an exact match returns at
// once. When no child leads further, the node reached so far is the answer, which is the root for
// a null path or an unknown drive.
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
