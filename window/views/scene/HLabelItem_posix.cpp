#include "window/views/scene/HLabelItem.h"

// The native build has no device context to paint on and makes no canvas:
// there items are laid out and hit-tested, never drawn.
void HLabelItem::draw(HCanvas&, const HRect&) {}
