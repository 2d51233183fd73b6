#pragma once

#include "window/views/scene/HBoxGroup.h"

// Children as flowing text: lines broken at the available width, floats
// that the text runs around. Width 0 stacks the children, an unbounded
// width puts them in one row, a negative width leaves the box 0 x 0.
class HFlowBox : public HBoxGroup {
 public:
  void layout(HPaintContext& context) override;
};
