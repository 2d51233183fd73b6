#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/forms/HFormLayoutItem.h"

// One row of a table layout, indexed by column; empty places are null.
class HTableRow : public HPtrArray<HFormLayoutItem> {
 public:
  HTableRow() : HPtrArray<HFormLayoutItem>(kOwning, 10, 10) {}
};
