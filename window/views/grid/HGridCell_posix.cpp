#include "window/views/grid/HGridCell.h"

// The native build has no device context and makes no canvas: cells are
// measured, clicked and stored there, never painted.
void HGridCell::paintFrame(HCanvas&, const HSize&) {}
void HGridCell::paintText(HCanvas&, const HSize&, const char*) {}
void HGridCell::paintBesideArrow(HCanvas&, const HSize&, HGridCell*) {}
void HGridCell::paint(HCanvas&, const HSize&) {}
void HTextGridCell::paint(HCanvas&, const HSize&) {}
void HIntegerGridCell::paint(HCanvas&, const HSize&) {}
void HYesNoGridCell::paint(HCanvas&, const HSize&) {}
void HImageGridCell::paint(HCanvas&, const HSize&) {}
void HDropGridCell::paint(HCanvas&, const HSize&) {}
void HButtonGridCell::paint(HCanvas&, const HSize&) {}
