#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HDataType.h"

// A data type whose value is a 32-bit index into its texts, edited by a
// radio choicer over them. It has no grid cell, type name or value holder.
class HRadioChoiceType : public HDataType {
 public:
  // Copies every text.
  explicit HRadioChoiceType(const HPtrArray<char>& texts);

  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
  int columns() const override { return -1; }
  int rows() const override { return -1; }
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

  const HPtrArray<char>& texts() const { return texts_; }

 private:
  HPtrArray<char> texts_{HPtrArrayBase::kOwning, 10, 10};
};
