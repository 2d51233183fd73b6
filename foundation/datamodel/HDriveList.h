#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/io/HTreeNode.h"

class HDriveList;
class HProgress;

// One node of the drive and folder tree: the root ("\"), a drive ("C:") or
// a folder given by its full path. Its subfolders are read when first asked
// for. The tree owns every node; a node's children list only points at them.
class HFolderNode : public HTreeNode {
 public:
  HFolderNode(HDriveList* tree, HFolderNode* parent, const char* path);
  ~HFolderNode() override;

  const char* path() const { return path_.get(); }
  HDriveList* tree() const { return tree_; }

  // A copy of the whole path for the root, a drive or any path "\", "/" or
  // "X:"; otherwise the text after the last '\', '/' or ':'.
  char* name() const override;
  // A framed text item of the name, made by the installed type views.
  HLayoutItem* createItem() override;
  HTreeNode* parent() const override { return parent_; }
  int childCount() override;
  HTreeNode* childAt(int index) override;
  HFolderNode* folderAt(int index);

  // A new heap text: a drive "X:" as "X:" and the separator, any other path
  // as it is.
  char* fullPath() const;
  // Whether the children have been read (or, for the root, set).
  bool childrenKnown() const { return children_ != nullptr; }

 private:
  friend class HDriveList;
  void readChildren();

  std::unique_ptr<char[]> path_;
  HDriveList* tree_;
  HFolderNode* parent_;
  std::unique_ptr<HPtrArray<HFolderNode>> children_;
};

// Orders folder nodes by path, as strcmp orders them ("" for a null path,
// null nodes last), ascending or descending, keeping equal paths in their
// order. A progress, when given, hears total count - 1 and current 0
// first, and one step for each of the count - 1 passes of the sort.
void sortFolderNodes(HPtrArray<HFolderNode>& nodes, bool ascending, HProgress* progress);

// The tree of drives and their folders. Node 0 is the root, whose children
// are the drives (on a system without drive letters, its one file-system
// root "/").
class HDriveList : public HTreeSource {
 public:
  HDriveList();
  ~HDriveList() override = default;
  HDriveList(const HDriveList&) = delete;
  HDriveList& operator=(const HDriveList&) = delete;

  HTreeNode* root() override { return nodes_.at(0); }
  HFolderNode* rootFolder() { return nodes_.at(0); }
  // Every node made so far, the root first.
  const HPtrArray<HFolderNode>& nodes() const { return nodes_; }

  // The node's full path when this tree holds the node, else null; the
  // caller frees the text.
  char* pathOf(const HTreeNode* node) const;
  // The deepest node whose full path leads to path, reading children on the
  // way; a node matches only where its path ends at a separator of path.
  HFolderNode* findNode(const char* path);

 private:
  friend class HFolderNode;
  void adopt(HFolderNode* node) { nodes_.add(node); }

  // The platform seam: HDriveList_win32.cpp and HDriveList_posix.cpp.
  static std::vector<std::string> platformDriveRoots();

  HPtrArray<HFolderNode> nodes_{HPtrArrayBase::kOwning, 10, 10};
};
