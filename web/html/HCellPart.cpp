/*
 * Represents one table cell while the tree of parts is built, and works out the spans its tag asks
 * for. Tags go to the part on top of the stack, so an open cell also receives the tags that end
 * its row or table and must close those parts along with itself.
 */
#include "web/html/HCellPart.h"

#include <cstring>

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/charClasses.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"
#include "web/html/HHtmlTag.h"
#include "web/html/HHtmlToken.h"
#include "web/html/HRowPart.h"
#include "web/html/HTablePart.h"

HCellPart::HCellPart(HRowPart* row, const HHtmlTag* tag)
    : HDocumentPart(row), row_(row), columnSpan_(span(tag, "COLSPAN")), rowSpan_(span(tag, "ROWSPAN")) {}

int HCellPart::span(const HHtmlTag* tag, const char* name) {
  if (!tag) return 1;
  const char* value = nullptr;
  const HPtrArray<HHtmlAttribute>& attributes = tag->attributes();
  for (int i = 0; i < attributes.count(); ++i)
    if (attributes[i]->name() && std::strcmp(attributes[i]->name(), name) == 0) value = attributes[i]->value();
  if (!value) return 1;
  const char* p = value;
  while (isSpace(*p)) ++p;
  if (*p == '-') return 1;
  int n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    // Stopping inside the loop keeps n from overflowing: "99999" reaches 9999 at the fourth digit
    // and returns 1000.
    if (n >= kMaxSpan) return kMaxSpan;
  }
  // Text without leading digits leaves n at 0, which becomes 1 just as a written 0 does.
  return n < 2 ? 1 : n;
}

char* HCellPart::name() const {
  HStringBuilder builder;
  return strDup(formatString(builder, langText("Cell%d", "Ячейка%d"), column_ + 1).text());
}

HString& HCellPart::address(HString& out) {
  HString tableAddress;
  row_->table()->address(tableAddress);
  HStringBuilder builder;
  builder.printf("%s[%d,%d]", tableAddress.text(), row_->index() + 1, column_ + 1);
  return out = builder.toString();
}

void HCellPart::handleTag(const HHtmlToken& token, Stack& stack) {
  if (handleTable(token, stack)) return;
  if (token.isTag("/TD")) {
    close(stack, 1, token.position() - 1);
  } else if (token.isTag("/TR")) {
    close(stack, 2, token.position() - 1);
  } else if (token.isTag("/TABLE")) {
    // Cell, row and table end at the tag's own start. HDocumentPart::extract compares token
    // starts, so /TABLE still counts as inside, whereas /TD and /TR above fall outside.
    close(stack, 3, token.position());
  }
}
