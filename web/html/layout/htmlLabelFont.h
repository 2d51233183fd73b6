#pragma once

class HFont;
class HFontSpec;

// The font that an HTML label of that description is drawn in: the
// application's cached font under Windows. The native build has no fonts
// and measures with whatever its measurer makes of a null font.
const HFont* htmlLabelFont(const HFontSpec& spec);
