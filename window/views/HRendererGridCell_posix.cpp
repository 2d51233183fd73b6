#include "window/views/HRendererGridCell.h"

// Nothing is painted where there is no device context.
void HRendererGridCell::paint(HCanvas&, const HSize&) {}
