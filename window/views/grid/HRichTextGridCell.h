#pragma once

#include "window/views/grid/HRendererGridCell.h"

// A cell of text shown as flowing lines in the cell's font, wrapped to the
// column's width.
class HRichTextGridCell : public HRendererGridCell {
 public:
  // Copies the text.
  explicit HRichTextGridCell(const char* text);
  ~HRichTextGridCell() override;

  char* text() const override;
  // The text is laid out again in the new font.
  void setFont(HFont* font) override;

 private:
  void build();

  char* text_;
};
