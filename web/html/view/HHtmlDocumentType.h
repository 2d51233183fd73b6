#pragma once

#include "foundation/datamodel/HDataType.h"

// The data type of a document value: the value block holds one HDocument
// pointer, shown by its name in a grid, by its layout in an HTML window.
class HHtmlDocumentType : public HDataType {
 public:
  // A text cell with the document's "NAME", empty without a document.
  HGridCell* createCell(const void* block) const override;
  // A new HTML window in the parent at default bounds, inside a new view;
  // the position and size asked for are not used.
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
  // The document's layout, or null.
  HLayoutItem* createLayoutItem(const void* block, HFont* font) const override;
  void copyValue(void* target, const void* source) const override;
  // Documents have no order of their own: by address, so that equal
  // pointers compare equal.
  int compareValues(const void* a, const void* b) const override;
};
