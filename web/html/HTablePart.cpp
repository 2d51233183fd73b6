/*
 * Lets a table collect its rows from tags and be named and found by address. handleTag opens a row
 * for each TR that handleTable does not take, and rows_ keeps them in the order they came, so a
 * row's index is its place there.
 */
#include "web/html/HTablePart.h"

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"
#include "web/html/HCellPart.h"
#include "web/html/HHtmlToken.h"
#include "web/html/HRowPart.h"

HTablePart::HTablePart(HDocumentPart* parent, int index) : HDocumentPart(parent), index_(index) {}

char* HTablePart::name() const {
  HStringBuilder builder;
  return strDup(formatString(builder, langText("Table%d", "Таблица%d"), index_ + 1).text());
}

HString& HTablePart::address(HString& out) {
  HString parentAddress;
  if (auto* parent = dynamic_cast<HWholeDocumentPart*>(parentPart())) parent->address(parentAddress);
  HStringBuilder builder;
  if (parentAddress.length() > 0) builder.printf("%s;", parentAddress.text());
  builder.printf("t%d", index_ + 1);
  return out = builder.toString();
}

// Rows and columns count from 1 in the address: "[2,3]" looks in rows_[1] for the cell whose
// column() is 2 and hands it whatever follows the bracket. An empty address means the table
// itself; bad syntax or a row out of range gives null.
HDocumentPartBase* HTablePart::findByAddress(const char* address) {
  if (!address) return nullptr;
  if (*address == '\0') return this;
  const char* p = address;
  if (*p++ != '[' || !(*p >= '0' && *p <= '9')) return nullptr;
  const int r = readNumber(p);
  if (*p++ != ',' || !(*p >= '0' && *p <= '9')) return nullptr;
  const int c = readNumber(p);
  if (*p++ != ']') return nullptr;
  if (r < 1 || r > static_cast<int>(rows_.size())) return nullptr;
  HCellPart* cell = rows_[static_cast<std::size_t>(r - 1)]->cellAtColumn(c - 1);
  return cell ? cell->findByAddress(p) : nullptr;
}

void HTablePart::handleTag(const HHtmlToken& token, Stack& stack) {
  if (handleTable(token, stack)) return;
  if (token.isTag("TR")) {
    auto* row = new HRowPart(this, static_cast<int>(rows_.size()));
    rows_.push_back(row);
    open(row, stack);
    row->setFirst(token.position() + token.length() - 1);
  } else if (token.isTag("/TABLE")) {
    close(stack, 1, token.position());
  }
}
