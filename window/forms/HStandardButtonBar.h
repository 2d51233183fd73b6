#pragma once

#include "window/forms/HButtonBar.h"

// "&Ok" accepts, Cancel cancels, and Help when the dialog has a help topic.
class HStandardButtonBar : public HButtonBar {
 public:
  explicit HStandardButtonBar(HDialogWindow* dialog);
};
