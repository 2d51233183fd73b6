#include "window/views/diagram/HPolylineItem.h"

// The native build has no device context: items are laid out and
// hit-tested there, never drawn.
void HPolylineItem::drawLine(HCanvas&) const {}

void HPolylineItem::drawWithArrow(HCanvas&) const {}
