/*
 * Gets the cached font for a description at screen resolution.
 */
#include "window/core/HFontSpec.h"

#include "window/core/HFontCache.h"

HFont* HFontSpec::font() const { return faceName_ ? fontCache(*this, nullptr) : defaultGuiFont(); }
