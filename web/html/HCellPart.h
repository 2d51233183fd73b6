#pragma once

#include "web/html/HDocumentPart.h"

class HHtmlTag;
class HRowPart;

// A cell of a row, placed in a column of the table. Its spans come from the
// TD tag, from 1 up to kMaxSpan: a page cannot make a cell cover more.
class HCellPart : public HDocumentPart {
 public:
  static constexpr int kMaxSpan = 1000;

  HCellPart(HRowPart* row, const HHtmlTag* tag);

  char* name() const override;
  HString& address(HString& out) override;
  void handleTag(const HHtmlToken& token, Stack& stack) override;

  HRowPart* row() const { return row_; }
  int column() const { return column_; }
  void setColumn(int column) { column_ = column; }
  int columnSpan() const { return columnSpan_; }
  int rowSpan() const { return rowSpan_; }

  // The decimal value of the last attribute of that name, clamped to
  // 1..kMaxSpan; 1 when missing or not a number above 1.
  static int span(const HHtmlTag* tag, const char* name);

 private:
  HRowPart* row_;
  int column_ = 0;
  int columnSpan_ = 1;
  int rowSpan_ = 1;
};
