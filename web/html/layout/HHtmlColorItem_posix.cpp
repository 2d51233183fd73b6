#include "web/html/layout/HHtmlColorItem.h"

// The native build has no device context: items are laid out there, never
// drawn.
void HHtmlColorItem::draw(HCanvas&, const HRect&) {}
