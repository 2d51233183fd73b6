#include "web/html/layout/HHtmlLinkItem.h"

// The native build has no device context: links are laid out there, never
// drawn.
void HHtmlLinkItem::draw(HCanvas&, const HRect&) {}
