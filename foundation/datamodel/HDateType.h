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

  // Bodies in the window framework.
  H_WINDOW_FRAMEWORK_OPERATION HGridCell* createCell(const void* block) const override;
  H_WINDOW_FRAMEWORK_OPERATION HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width,
                                                              int height) const override;
};
