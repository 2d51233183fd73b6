/*
 * Keeps its own copy of a text and measures it in the label's font.
 */
#include "window/views/scene/HLabelItem.h"

#include "foundation/geometry/HSize.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "window/core/HTextMeasurer.h"
#include "window/core/applicationColours.h"
#include "window/views/scene/HPaintContext.h"

namespace {
// The builder is the caller's temporary, so it outlives this call and lasts until the base
// constructor has copied the text.
const char* decimal(HStringBuilder&& builder, int number) { return formatString(builder, "%d", number).text(); }
}  // namespace

// defaultTextColor_ has to stay declared before textColor_, which is initialised from it.
HLabelItem::HLabelItem(const char* text, const HFont* font)
    : text_(strDup(text)),
      defaultTextColor_(applicationColour(HAppSettings::kWindowText)),
      textColor_(defaultTextColor_),
      font_(font) {}

HLabelItem::~HLabelItem() { delete[] text_; }

void HLabelItem::setColor(const HColor*, const HColor* text) { textColor_ = text ? *text : defaultTextColor_; }

void HLabelItem::measure(HPaintContext& context, HSize& size) {
  if (!context.canvas) {
    size = HSize();
    return;
  }
  // draw selects the same font, so the measured size fits what is drawn.
  context.canvas->selectFont(font_);
  size = context.canvas->textExtent(text_);
}

HNumberLabelItem::HNumberLabelItem(int number, const HFont* font)
    : HLabelItem(decimal(HStringBuilder(), number), font) {}
