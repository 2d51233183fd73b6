#include "window/views/grid/HPictureButtonGridCell.h"

// Nothing is painted where there is no device context.
void HPictureButtonGridCell::paint(HCanvas&, const HSize&) {}
