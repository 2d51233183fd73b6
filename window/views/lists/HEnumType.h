#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "window/views/lists/HDropBounds.h"
#include "window/views/lists/HWrappedType.h"

// An enumeration: the value is one of a list of objects, chosen in a form
// from a drop-down of their texts (the inner binding's text form of each,
// after an empty first entry for no value).
class HEnumType : public HWrappedType {
 public:
  // The values are not owned and must outlive the type; the inner binding
  // is taken over. With copyByMember a chosen value's member is copied
  // into the target's, else the target takes the value pointer.
  HEnumType(HMemberBinding* inner, const HPtrArray<void>* values, std::uint32_t fieldFlags, int copyByMember);

  // Inside a grid cell: a popup list editor of the texts and values.
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
  // An enumeration drop-down field over the texts and values.
  HValueHolderBase* createEditorDefault(HWindow* parent) const override;
  void copyValue(void* target, const void* source) const override;

  const HPtrArray<char>& texts() const { return texts_; }
  const HPtrArray<void>* values() const { return values_; }
  HDropBounds bounds;

 private:
  const HPtrArray<void>* values_;
  HPtrArray<char> texts_{HPtrArrayBase::kOwning, 10, 10};
  std::uint32_t fieldFlags_;
  int copyByMember_;
};
