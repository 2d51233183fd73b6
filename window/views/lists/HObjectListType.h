#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HDataType.h"

class HGridSettings;
class HMemberBinding;
class HTableMapping;

// The data type of a form field whose value is one object chosen from a
// list: its editor is a list choice over the rows in the mapping's columns,
// its value block one object pointer.
class HObjectListType : public HDataType {
 public:
  // Takes over the binding (it shows and compares values); rows, mapping
  // and settings (may be null) are not owned.
  HObjectListType(HMemberBinding* binding, HPtrArray<void>* rows, HTableMapping* mapping, HGridSettings* settings,
                  int columns, int displayRows);
  ~HObjectListType() override;

  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
  int columns() const override { return columns_; }
  int rows() const override { return displayRows_; }
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

 private:
  HMemberBinding* binding_;
  HPtrArray<void>* rows_;
  HTableMapping* mapping_;
  HGridSettings* settings_;
  int columns_;
  int displayRows_;
};
