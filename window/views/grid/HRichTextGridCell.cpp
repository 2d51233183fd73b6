/*
 * Keeps its own copy of the text so that the scene item can be rebuilt from it whenever the font
 * changes.
 */
#include "window/views/grid/HRichTextGridCell.h"

#include "foundation/io/HStringReader.h"
#include "foundation/text/heapStrings.h"
#include "window/views/scene/HColumnBox.h"
#include "window/views/scene/HTextTable.h"

namespace {
// The text table's mode of flowing lines.
constexpr int kFlowingLines = 2;
}  // namespace

HRichTextGridCell::HRichTextGridCell(const char* text) : HRendererGridCell(nullptr), text_(strDup(text ? text : "")) {
  build();
}

HRichTextGridCell::~HRichTextGridCell() { delete[] text_; }

char* HRichTextGridCell::text() const { return strDup(text_); }

void HRichTextGridCell::setFont(HFont* font) {
  // The font must be stored before build(), which reads it through font().
  HRendererGridCell::setFont(font);
  build();
}

void HRichTextGridCell::build() {
  HStringReader reader(text_);
  HTextTable table(&reader, kFlowingLines, font());
  // setItem deletes the previous item and clears the laid-out state, so the next measure lays out
  // the new one.
  setItem(table.build());
}
