#pragma once

#include <cstdint>

#include "foundation/datamodel/HDataType.h"

class HTreeSource;

// The type of a form field that shows a whole tree and whose value is its
// chosen node (one node pointer). It has no grid cell and no editor inside
// a grid.
class HTreeChoiceType : public HDataType {
 public:
  // The source is not owned and must outlive the type.
  HTreeChoiceType(HTreeSource* source, std::int32_t columns, std::int32_t rows)
      : source_(source), columns_(columns), rows_(rows) {}

  HGridCell* createCell(const void*) const override { return nullptr; }
  HValueHolderBase* createEditor(HWindow*, int, int, int, int) const override { return nullptr; }
  // The tree choice editor over the source.
  HValueHolderBase* createEditorDefault(HWindow* parent) const override;
  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  void copyValue(void* target, const void* source) const override { copyWordValue(target, source); }
  // Nodes have no order of their own.
  int compareValues(const void*, const void*) const override { return 0; }

  HTreeSource* source() const { return source_; }

 private:
  HTreeSource* source_;
  std::int32_t columns_;
  std::int32_t rows_;
};
