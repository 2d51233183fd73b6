#pragma once

#include "window/forms/HInsetItem.h"

class HWindow;

// A window centred vertically in a margin of two standard cells left and
// right and half a cell above and below: each button of a button bar.
class HInsetWindowCell : public HInsetItem {
 public:
  explicit HInsetWindowCell(HWindow* window);
};
