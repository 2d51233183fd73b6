/*
 * Passes on the pointer that the description's font() returns.
 */
#include "web/html/layout/htmlLabelFont.h"

#include "window/core/HFontSpec.h"

const HFont* htmlLabelFont(const HFontSpec& spec) { return spec.font(); }
