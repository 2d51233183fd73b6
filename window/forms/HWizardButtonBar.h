#pragma once

#include "window/forms/HButtonBar.h"

class HWizard;

// The buttons of page i of a wizard run: Cancel (later pages only), then
// Cancel on the first page or Back on later ones, Forward or Finish on the
// last, and Help when the page has a help topic.
class HWizardButtonBar : public HButtonBar {
 public:
  HWizardButtonBar(HWizard* wizard, HDialogWindow* dialog, int index);
};
