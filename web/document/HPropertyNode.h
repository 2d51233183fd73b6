#pragma once

#include "foundation/containers/HPtrArray.h"
#include "web/document/HNamedObject.h"

class HDataType;

// A node of a document's property tree: a name, children and one typed
// value. Type code 2 holds a heap C string; 0 and every code without a type
// of its own hold a 32-bit integer. A folder is a node of code 0 without a
// source value (the integer 0).
class HPropertyNode : public HNamedObject {
 public:
  static constexpr int kInteger = 0;
  static constexpr int kString = 2;

  // The source value is the address of a C-string pointer for a String node
  // (the text is copied, a null text stays null) and the address of an
  // integer for an Integer node (a null address gives 0).
  HPropertyNode(const HString& name, int typeCode, const void* sourceValue);
  ~HPropertyNode() override;

  // The node that the path names below this one (this node for a null or
  // empty path); null when a component is not found. Nodes made on the way
  // by insert are plain named objects without a value.
  HNamedObject* find(const char* path) { return findPath(path); }
  // A new non-owning array of the children of the node the path names, in
  // the order stored; empty when the path names nothing. The caller deletes
  // the array, not the nodes.
  HPtrArray<HNamedObject>* children(const char* path);
  // Stores the node, which the tree then owns, below the node that the
  // path names (see HNamedObject::insertPath).
  void insert(const char* path, HNamedObject* node) { insertPath(path, node); }
  // The text of the value of the node the path names; empty when the path
  // names nothing or that node has no value.
  virtual HString& valueText(HString& out, const char* path);

  const HDataType* dataType() const { return dataType_; }
  const void* value() const { return value_; }

 private:
  HDataType* dataType_;
  void* value_;
};
