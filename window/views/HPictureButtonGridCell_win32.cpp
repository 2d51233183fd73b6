/*
 * Paints by handing the inner cell and the full size to paintBesideArrow.
 */
#include "window/views/HPictureButtonGridCell.h"

void HPictureButtonGridCell::paint(HCanvas& canvas, const HSize& size) { paintBesideArrow(canvas, size, inner_); }
