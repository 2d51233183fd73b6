#include "window/views/grid/HRendererGridCell.h"

// Nothing is painted where there is no device context.
void HRendererGridCell::paint(HCanvas&, const HSize&) {}
