#include "web/html/HRowPart.h"

#include <algorithm>

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"
#include "web/html/HCellPart.h"
#include "web/html/HHtmlToken.h"
#include "web/html/HTablePart.h"

namespace {
// Columns stop growing here, far beyond any real table, so that no sum of
// a column and a span can wrap.
constexpr int kMaxColumn = 1 << 30;
}  // namespace

HRowPart::HRowPart(HTablePart* table, int index) : HDocumentPart(table), table_(table), index_(index) {}

char* HRowPart::name() const {
  HStringBuilder builder;
  return strDup(formatString(builder, langText("Row%d", "Строка%d"), index_ + 1).text());
}

HCellPart* HRowPart::cellAtColumn(int column) const {
  for (HCellPart* cell : cells_)
    if (cell->column() == column) return cell;
  return nullptr;
}

int HRowPart::nextFreeColumn() const {
  int column = 0;
  if (!cells_.empty()) column = std::min(kMaxColumn, cells_.back()->column() + cells_.back()->columnSpan());
  for (;;) {
    // The nearest row above with a cell starting in this very column
    // decides; cells starting elsewhere are not considered.
    bool covered = false;
    for (int r = index_ - 1; r >= 0; --r) {
      HCellPart* above = table_->rows()[static_cast<std::size_t>(r)]->cellAtColumn(column);
      if (!above) continue;
      covered = r + above->rowSpan() > index_;
      break;
    }
    if (!covered || column >= kMaxColumn) return column;
    ++column;
  }
}

void HRowPart::handleTag(const HHtmlToken& token, Stack& stack) {
  if (handleTable(token, stack)) return;
  if (token.isTag("TD")) {
    auto* cell = new HCellPart(this, token.tag());
    cell->setColumn(nextFreeColumn());
    cells_.push_back(cell);
    open(cell, stack);
    cell->setFirst(token.position() + token.length() - 1);
  } else if (token.isTag("/TR")) {
    close(stack, 1, token.position() - 1);
  } else if (token.isTag("/TABLE")) {
    close(stack, 2, token.position());
  }
}
