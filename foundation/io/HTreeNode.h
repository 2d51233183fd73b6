#pragma once

class HLayoutItem;

// The browsable tree that the tree view shows: the drive and folder tree
// implements it, and so do the parts of an HTML document.
class HTreeNode {
 public:
  virtual ~HTreeNode() = default;

  // The display item shown before the name, owned by the caller; none by
  // default.
  virtual HLayoutItem* createItem() { return nullptr; }
  // A new heap text, freed by the caller with delete[]; none by default.
  virtual char* name() const { return nullptr; }
  virtual HTreeNode* parent() const = 0;
  virtual int childCount() = 0;
  // Null out of range.
  virtual HTreeNode* childAt(int index) = 0;

 protected:
  HTreeNode() = default;
  HTreeNode(const HTreeNode&) = default;
  HTreeNode& operator=(const HTreeNode&) = default;
};

// The owner of a tree: its root and the drop target test of drag and drop.
class HTreeSource {
 public:
  virtual ~HTreeSource() = default;

  virtual HTreeNode* root() = 0;
  // Trees accept no drops unless they say otherwise.
  virtual bool canDrop(HTreeNode* /*node*/, void* /*data*/) { return false; }
  virtual bool drop(HTreeNode* /*node*/, void* /*data*/) { return false; }

 protected:
  HTreeSource() = default;
  HTreeSource(const HTreeSource&) = default;
  HTreeSource& operator=(const HTreeSource&) = default;
};
