/*
 * The accept and cancel callbacks keep the plain dialog pointer, so the dialog must still exist
 * whenever one of them is invoked.
 */
#include "window/forms/HStandardButtonBar.h"

#include "foundation/text/langText.h"
#include "window/core/HDialogWindow.h"
#include "window/forms/HSlotCallback.h"

HStandardButtonBar::HStandardButtonBar(HDialogWindow* dialog) {
  addButton("&Ok", new HSlotCallback(dialog, &HDialogWindow::accept), kAcceptButton);
  addButton(langText("&Cancel", "Отменить"), new HSlotCallback(dialog, &HDialogWindow::cancel), kCancelButton);
  addHelpButton(*this, dialog);
}
