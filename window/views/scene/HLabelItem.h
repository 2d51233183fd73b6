#pragma once

#include "foundation/geometry/HColor.h"
#include "window/views/scene/HLayoutItem.h"

class HFont;

// One line of text in a font, measured and drawn with its top-left corner
// at the item's position.
class HLabelItem : public HLeafItem {
 public:
  // The text is copied; a null font is the default GUI font. The text
  // colour is the window-text colour.
  HLabelItem(const char* text, const HFont* font);
  ~HLabelItem() override;

  void draw(HCanvas& canvas, const HRect& clip) override;
  // The background is ignored; a null colour brings back the colour the
  // label was made with.
  void setColor(const HColor* background, const HColor* text) override;
  void measure(HPaintContext& context, HSize& size) override;

  const char* text() const { return text_; }
  const HFont* font() const { return font_; }
  const HColor& textColor() const { return textColor_; }

 private:
  char* text_;
  HColor defaultTextColor_;
  HColor textColor_;
  const HFont* font_;
};

// A label showing a number in decimal.
class HNumberLabelItem : public HLabelItem {
 public:
  HNumberLabelItem(int number, const HFont* font);
};
