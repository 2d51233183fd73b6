#include "window/views/diagram/HBoxNodeItem.h"

// The native build has no device context: items are laid out and
// hit-tested there, never drawn.
void HBoxNodeItem::draw(HCanvas&, const HRect&) {}
