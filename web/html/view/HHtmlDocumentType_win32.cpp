/*
 * Reads a value block as the address of a document pointer. Cells, layout items, copies and
 * comparisons get that pointer through documentIn, while createEditor receives no block and opens
 * its window without a value.
 */
#include "web/html/view/HHtmlDocumentType.h"

#include <functional>

#include "foundation/text/HString.h"
#include "web/document/HDocument.h"
#include "web/document/HPropertyNode.h"
#include "web/html/view/HHtmlView.h"
#include "web/html/view/HHtmlWindow.h"
#include "window/views/grid/HGridCell.h"

namespace {
constexpr int kDefaultBounds = -1;

// A null block and a block holding null give the same result, so callers need one test.
HDocument* documentIn(const void* block) { return block ? *static_cast<HDocument* const*>(block) : nullptr; }
}  // namespace

HGridCell* HHtmlDocumentType::createCell(const void* block) const {
  HDocument* document = documentIn(block);
  HString name;
  if (document && document->properties()) document->properties()->valueText(name, "NAME");
  return new HTextGridCell(name.text(), 0);
}

HValueHolderBase* HHtmlDocumentType::createEditor(HWindow* parent, int, int, int, int) const {
  return new HHtmlView(
      new HHtmlWindow(parent, nullptr, kDefaultBounds, kDefaultBounds, kDefaultBounds, kDefaultBounds));
}

HLayoutItem* HHtmlDocumentType::createLayoutItem(const void* block, HFont*) const {
  HDocument* document = documentIn(block);
  return document ? document->createLayout() : nullptr;
}

void HHtmlDocumentType::copyValue(void* target, const void* source) const {
  // Copies just the pointer: both blocks then name the same document, and a null source stores
  // null.
  if (target) *static_cast<HDocument**>(target) = documentIn(source);
}

int HHtmlDocumentType::compareValues(const void* a, const void* b) const {
  HDocument* left = documentIn(a);
  HDocument* right = documentIn(b);
  if (left == right) return 0;
  // std::less orders unrelated pointers consistently, which the built-in comparison does not
  // guarantee.
  return std::less<HDocument*>()(left, right) ? -1 : 1;
}
