#pragma once

#include <cstdint>

#include "foundation/geometry/HColor.h"
#include "window/core/HFontSpec.h"

// A text style that inherits what it leaves unset from its parent chain:
// alignment (the horizontal and vertical bits of a scene item's flags),
// font face, size and boldness, text and background colour.
class HTextStyle {
 public:
  HTextStyle() { reset(); }

  // Nothing set: alignment 0, no face, size 0, boldness inherited, no colours.
  void reset();

  // The horizontal bits of value, or when they are 0 those of the nearest
  // style that has some; the vertical bits the same way on their own.
  std::uint32_t resolveAlignment(std::uint32_t value) const;
  // Face and size each from the nearest style that sets it; boldness is the
  // font spec's bold of the nearest style whose bold flag is set, so a style
  // can end an inherited bold (bold flag 1, font spec not bold).
  HFontSpec& resolveFont(HFontSpec& out) const;
  // The nearest colour that is not colorNone; colorNone when none is.
  HColor& resolveTextColor(HColor& out) const;
  HColor& resolveBackColor(HColor& out) const;

  // Not owned; null at the root.
  const HTextStyle* parent = nullptr;
  std::uint32_t alignment = 0;
  HFontSpec fontSpec;
  // Non-zero when this style decides the boldness (fontSpec's bold); 0
  // inherits it.
  std::int32_t bold = 0;
  HColor textColor = colorNone;
  HColor backColor = colorNone;
};
