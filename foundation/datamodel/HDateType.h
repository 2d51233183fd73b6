#pragma once

#include "foundation/datamodel/HDataType.h"

// A date field. The value block is an HDate.
class HDateType : public HDataType {
 public:
  HString& typeName(HString& out) const override;
  int columns() const override;
  HValueHolder* newValueHolder() const override;
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
};
