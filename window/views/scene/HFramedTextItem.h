#pragma once

#include "foundation/geometry/HColor.h"
#include "window/views/scene/HLayoutItem.h"

// A text on a filled background, measured in the canvas's current font.
class HFramedTextItem : public HLeafItem {
 public:
  // Takes over the heap text (deleted with the item); window-text colour on
  // the window colour.
  explicit HFramedTextItem(char* text);
  ~HFramedTextItem() override;

  void draw(HCanvas& canvas, const HRect& clip) override;
  // (fill, text); a colour not given is kept.
  void setColor(const HColor* fill, const HColor* text) override;
  void measure(HPaintContext& context, HSize& size) override;

  const char* text() const { return text_; }
  const HColor& fillColor() const { return fill_; }
  const HColor& textColor() const { return textColor_; }

 private:
  char* text_;
  HColor fill_;
  HColor textColor_;
};
