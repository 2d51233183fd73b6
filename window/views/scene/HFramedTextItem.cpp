/*
 * Holds a text with its two colours and reports the text's extent as the item's size.
 */
#include "window/views/scene/HFramedTextItem.h"

#include "foundation/geometry/HSize.h"
#include "window/core/HTextMeasurer.h"
#include "window/core/applicationColours.h"
#include "window/views/scene/HPaintContext.h"

HFramedTextItem::HFramedTextItem(char* text)
    : text_(text),
      fill_(applicationColour(HAppSettings::kWindow)),
      textColor_(applicationColour(HAppSettings::kWindowText)) {}

HFramedTextItem::~HFramedTextItem() { delete[] text_; }

void HFramedTextItem::setColor(const HColor* fill, const HColor* text) {
  if (fill) fill_ = *fill;
  if (text) textColor_ = *text;
}

// No font is selected here, so the one current in the canvas decides the size; without a canvas it
// is a default HSize.
void HFramedTextItem::measure(HPaintContext& context, HSize& size) {
  size = context.canvas ? context.canvas->textExtent(text_) : HSize();
}
