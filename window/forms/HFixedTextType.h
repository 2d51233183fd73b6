#pragma once

#include "foundation/datamodel/HStringType.h"
#include "foundation/text/HString.h"

// A read-only one-line field whose text is given here, not read from an
// object: rows that only inform, such as the About box's. It is as wide as
// its text and two characters more.
class HFixedTextType : public HStringType {
 public:
  // The text is copied; null shows nothing.
  explicit HFixedTextType(const char* text);

  // The type's text is in the editor from the start.
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;

  const HString& text() const { return text_; }

 private:
  HString text_;
};
