/*
 * Estimates the room of a field from its character counts.
 */
#include "window/forms/HFieldCell.h"

// The division drops fractions: 20 columns give 25 cells and 1 row gives 2.
HSize HFieldCell::roomFor(int columns, int rows, const HSize& cell) {
  return HSize((columns * 12 / 10 + 1) * cell.cx, (rows * 12 / 10 + 1) * cell.cy);
}
