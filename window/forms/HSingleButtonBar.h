#pragma once

#include "window/forms/HButtonBar.h"

// One button with the caption, which cancels (and so closes) the dialog;
// Help when the dialog has a help topic.
class HSingleButtonBar : public HButtonBar {
 public:
  HSingleButtonBar(HDialogWindow* dialog, const char* caption);
};
