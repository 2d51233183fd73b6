/*
 * The caption button both calls cancel() and has the cancel role, so it never accepts the dialog.
 */
#include "window/forms/HSingleButtonBar.h"

#include "window/core/HDialogWindow.h"
#include "window/forms/HSlotCallback.h"

HSingleButtonBar::HSingleButtonBar(HDialogWindow* dialog, const char* caption) {
  addButton(caption, new HSlotCallback(dialog, &HDialogWindow::cancel), kCancelButton);
  addHelpButton(*this, dialog);
}
