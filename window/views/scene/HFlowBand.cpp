/*
 * Gives a split band its lower half; the caller owns the copy.
 */
#include "window/views/scene/HFlowBand.h"

HFlowBand* HFlowBand::clone() const {
  HFlowBand* copy = new HFlowBand(remainingHeight);
  for (int i = 0; i < intervals.count(); ++i) copy->intervals.add(intervals.at(i));
  return copy;
}
