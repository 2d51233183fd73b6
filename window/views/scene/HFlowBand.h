#pragma once

#include <cstdint>

#include "foundation/containers/HPairArray.h"

// One horizontal band of a flow layout: how far below the current line top
// it reaches (its remaining height) and its free intervals (start, end) in
// x, sorted left to right, not overlapping.
class HFlowBand {
 public:
  explicit HFlowBand(std::int32_t remainingHeight) : remainingHeight(remainingHeight), intervals(20, 20) {}

  // The same height and a copy of every interval, in order.
  HFlowBand* clone() const;

  std::int32_t remainingHeight;
  HPairArray intervals;
};
