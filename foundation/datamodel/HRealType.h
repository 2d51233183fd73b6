#pragma once

#include "foundation/datamodel/HDataType.h"

// A real-number field. The value block is one 64-bit IEEE double.
class HRealType : public HDataType {
 public:
  HString& typeName(HString& out) const override;
  double toReal(const void* block) const override;
  HValueHolder* newValueHolder() const override;
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
};
