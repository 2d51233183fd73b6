#pragma once

#include "web/html/HDocumentPart.h"

class HRowPart;

// A table, the index-th of its parent's tables; its address is "t" and its
// number, after the parent's address and ";".
class HTablePart : public HDocumentPart {
 public:
  HTablePart(HDocumentPart* parent, int index);

  char* name() const override;
  HString& address(HString& out) override;
  // "[r,c]" then the cell's own address: the cell of row r placed in column c.
  HDocumentPartBase* findByAddress(const char* address) override;
  void handleTag(const HHtmlToken& token, Stack& stack) override;

  int index() const { return index_; }
  const std::vector<HRowPart*>& rows() const { return rows_; }

 private:
  int index_;
  std::vector<HRowPart*> rows_;
};
