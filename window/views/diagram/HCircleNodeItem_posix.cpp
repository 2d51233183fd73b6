#include "window/views/diagram/HCircleNodeItem.h"

// The native build has no device context: items are laid out and
// hit-tested there, never drawn.
void HCircleNodeItem::draw(HCanvas&, const HRect&) {}
