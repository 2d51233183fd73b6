/*
 * Resolves style attributes by walking from a style up its parent links until one sets the
 * attribute. Each attribute is walked separately, so one result can mix values from several
 * ancestors. The walks end only at a null parent, so the chain must not form a loop.
 */
#include "window/views/scene/HTextStyle.h"

#include "window/views/scene/HLayoutItem.h"

void HTextStyle::reset() {
  // The parent link stays as it is, so a style that has been reset inherits everything.
  alignment = 0;
  fontSpec.setFaceName(nullptr);
  fontSpec.setSize(0);
  fontSpec.setBold(false);
  bold = 0;
  textColor = colorNone;
  backColor = colorNone;
}

namespace {
std::uint32_t inheritedBits(const HTextStyle* style, std::uint32_t value, std::uint32_t mask) {
  if (value & mask) return value & mask;
  for (; style; style = style->parent)
    if (style->alignment & mask) return style->alignment & mask;
  return 0;
}

HColor& inheritedColor(const HTextStyle* style, HColor HTextStyle::*field, HColor& out) {
  for (; style; style = style->parent)
    if ((style->*field).flag != HColor::kNoColor) return out = style->*field;
  return out = colorNone;
}
}  // namespace

std::uint32_t HTextStyle::resolveAlignment(std::uint32_t value) const {
  // Bits outside the two masks come from value alone and are not looked up in the chain.
  return (value & ~(HLayoutItem::kHorizontalMask | HLayoutItem::kVerticalMask)) |
         inheritedBits(this, value, HLayoutItem::kHorizontalMask) |
         inheritedBits(this, value, HLayoutItem::kVerticalMask);
}

HFontSpec& HTextStyle::resolveFont(HFontSpec& out) const {
  // All three sources are found before out is written, each by its own test for unset: null face,
  // size 0, bold flag 0.
  const HTextStyle* face = this;
  while (face && !face->fontSpec.faceName()) face = face->parent;
  const HTextStyle* size = this;
  while (size && size->fontSpec.size() == 0) size = size->parent;
  const HTextStyle* boldness = this;
  while (boldness && boldness->bold == 0) boldness = boldness->parent;
  out.setFaceName(face ? face->fontSpec.faceName() : nullptr);
  out.setSize(size ? size->fontSpec.size() : 0);
  out.setBold(boldness && boldness->fontSpec.bold());
  return out;
}

HColor& HTextStyle::resolveTextColor(HColor& out) const { return inheritedColor(this, &HTextStyle::textColor, out); }

HColor& HTextStyle::resolveBackColor(HColor& out) const { return inheritedColor(this, &HTextStyle::backColor, out); }
