#pragma once

#include <cstdint>

#include "window/views/lists/HDropBounds.h"
#include "window/views/lists/HWrappedType.h"

class HTreeSource;

// The type of a field whose value is a node of a tree, chosen in a lookup
// field; the inner binding shows the node.
class HLookupType : public HWrappedType {
 public:
  // The source is not owned and must outlive the type.
  HLookupType(HMemberBinding* inner, HTreeSource* source, std::uint32_t fieldFlags)
      : HWrappedType(inner), source_(source), fieldFlags_(fieldFlags) {}

  // A lookup field without a node yet.
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;

  HTreeSource* source() const { return source_; }
  HDropBounds bounds;

 private:
  HTreeSource* source_;
  std::uint32_t fieldFlags_;
};
