#include "window/views/diagram/HArcItem.h"

// The native build has no device context: items are laid out and
// hit-tested there, never drawn.
void HArcItem::draw(HCanvas&, const HRect&) {}

void HArcItem::drawWithArrow(HCanvas&) const {}
