#pragma once

#include "foundation/containers/HNamedList.h"
#include "foundation/text/HString.h"

// A node of a named tree: a name and the children stored under their names.
// Deleting a node deletes its children.
class HNamedObject {
 public:
  explicit HNamedObject(const HString& name);
  virtual ~HNamedObject();
  HNamedObject(const HNamedObject&) = delete;
  HNamedObject& operator=(const HNamedObject&) = delete;

  const HString& name() const { return name_; }
  HNamedList<HNamedObject>& childList() { return children_; }
  const HNamedList<HNamedObject>& childList() const { return children_; }

  // The node a backslash-separated path names below this one; this node for
  // a null or empty path. Each component is upper-cased before it is looked
  // up, so only upper-case names can be reached.
  HNamedObject* findPath(const char* path);
  // Stores the node (the tree takes it) under its own name below the node
  // that the path's leading components name, making missing ones. The last
  // component is not used.
  void insertPath(const char* path, HNamedObject* node);

 private:
  HString name_;
  HNamedList<HNamedObject> children_;
};
