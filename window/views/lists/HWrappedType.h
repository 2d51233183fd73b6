#pragma once

#include "foundation/datamodel/HDataType.h"

class HMemberBinding;

// A data type whose value block is one word: a pointer to an object that
// the inner binding shows, measures and compares by one of its members.
class HWrappedType : public HDataType {
 public:
  // Takes over the inner binding.
  explicit HWrappedType(HMemberBinding* inner);
  ~HWrappedType() override;

  // The inner binding's cell of the object beside a drop-down arrow.
  HGridCell* createCell(const void* block) const override;
  int columns() const override;
  int rows() const override;
  HString& toText(HString& out, const void* block) const override;
  HLayoutItem* createLayoutItem(const void* block, HFont* font) const override;
  HLayoutItem* createLayoutItemForReal(double value, HFont* font) const override;
  double toReal(const void* block) const override;
  // The objects are not the value's to delete.
  void deleteValue(void*) const override {}
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

  HMemberBinding* inner() const { return inner_; }

 protected:
  // The object the value block points to; null for a null block.
  static void* objectOf(const void* block);

  HMemberBinding* inner_;
};
