/*
 * Leaves all painting to paintBesideArrow, handing it the possibly null inner cell.
 */
#include "window/views/grid/HPictureButtonGridCell.h"

void HPictureButtonGridCell::paint(HCanvas& canvas, const HSize& size) { paintBesideArrow(canvas, size, inner_); }
