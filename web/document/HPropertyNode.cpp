/*
 * Adds a typed value to a named tree node and leaves allocating, copying, formatting and freeing
 * the untyped value_ to its data type object. A node may lack either, so the code tests for both
 * before using them.
 */
#include "web/document/HPropertyNode.h"

#include "foundation/datamodel/HDataType.h"

namespace {
constexpr int kChildrenCapacity = 10;
constexpr int kChildrenGrowBy = 10;
}  // namespace

HPropertyNode::HPropertyNode(const HString& name, int typeCode, const void* sourceValue)
    : HNamedObject(name), dataType_(dataTypeForCode(typeCode)), value_(nullptr) {
  if (!dataType_) return;
  value_ = dataType_->newValue();
  if (value_) dataType_->copyValue(value_, sourceValue);
}

HPropertyNode::~HPropertyNode() {
  if (!dataType_) return;
  if (value_) dataType_->deleteValue(value_);
  // Deleted last, because deleteValue above still needs the type.
  delete dataType_;
}

HPtrArray<HNamedObject>* HPropertyNode::children(const char* path) {
  auto* list = new HPtrArray<HNamedObject>(0, kChildrenCapacity, kChildrenGrowBy);
  if (HNamedObject* node = find(path)) {
    const HNamedList<HNamedObject>& children = node->childList();
    for (int i = 0; i < children.count(); ++i) list->add(children.objectAt(i));
  }
  return list;
}

HString& HPropertyNode::valueText(HString& out, const char* path) {
  out.clear();
  // Nodes that insertPath makes on the way are plain HNamedObjects; the cast gives null for them,
  // as for a path not found, and the text stays empty.
  auto* node = dynamic_cast<HPropertyNode*>(find(path));
  if (node && node->dataType_ && node->value_) node->dataType_->toText(out, node->value_);
  return out;
}
