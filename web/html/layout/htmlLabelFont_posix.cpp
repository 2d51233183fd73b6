/*
 * Ignores the description, so callers have to cope with null.
 */
#include "web/html/layout/htmlLabelFont.h"

const HFont* htmlLabelFont(const HFontSpec&) { return nullptr; }
