#include "web/html/layout/HHtmlImageItem.h"

// The native build has no device context: images are laid out there, never
// drawn.
void HHtmlImageItem::draw(HCanvas&, const HRect&) {}
