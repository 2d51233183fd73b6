#pragma once

#include "web/html/HDocumentPart.h"

class HCellPart;
class HTablePart;

// A row of a table, the index-th.
class HRowPart : public HDocumentPart {
 public:
  HRowPart(HTablePart* table, int index);

  char* name() const override;
  void handleTag(const HHtmlToken& token, Stack& stack) override;

  HTablePart* table() const { return table_; }
  int index() const { return index_; }
  const std::vector<HCellPart*>& cells() const { return cells_; }
  // The row's cell that starts in the column; null when none does.
  HCellPart* cellAtColumn(int column) const;

 private:
  // The first column at or after the last cell's end that no cell of a
  // row above reaches down into.
  int nextFreeColumn() const;

  HTablePart* table_;
  int index_;
  std::vector<HCellPart*> cells_;
};
