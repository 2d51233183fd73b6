#pragma once

#include "window/forms/HTableLayout.h"

// A table spaced by the dialog base units' spacing both ways.
class HSpacedTableLayout : public HTableLayout {
 public:
  HSpacedTableLayout();
};
