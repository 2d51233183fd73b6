/*
 * Lets the base class arrange the items, then moves them when there are only one or two.
 */
#include "window/forms/HFullCircleLayout.h"

void HFullCircleLayout::arrange(int centreX, int centreY, int radius) {
  HCircleLayout::arrange(centreX, centreY, radius);
  // With centre (100, 100) and radius 50, the one item goes to (100, 50).
  if (count() == 1) centreOn(itemAt(0), centreX, centreY - radius);
  if (count() == 2) {
    centreOn(itemAt(0), centreX - radius, centreY);
    centreOn(itemAt(1), centreX + radius, centreY);
  }
}
