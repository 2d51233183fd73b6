#include "web/html/layout/HHtmlTableLayout.h"

// The native build has no device context: tables are laid out and
// hit-tested there, never drawn.
void HHtmlTableLayout::draw(HCanvas&, const HRect&) {}
