/*
 * Builds a page's buttons so that the way its dialog ends steers HWizard::run(): accept goes one
 * page on, cancel one page back, and cancel on the first page leaves the wizard.
 */
#include "window/forms/HWizardButtonBar.h"

#include "foundation/notify/HCallList.h"
#include "foundation/notify/HCallback.h"
#include "foundation/text/langText.h"
#include "window/core/HDialogWindow.h"
#include "window/forms/HSlotCallback.h"
#include "window/forms/HWizard.h"

namespace {
int stopWizard(void* wizard) {
  static_cast<HWizard*>(wizard)->stop();
  return 0;
}
}  // namespace

HWizardButtonBar::HWizardButtonBar(HWizard* wizard, HDialogWindow* dialog, int index) {
  const char* cancel = langText("&Cancel", "Отменить");
  if (index > 0) {
    // This Cancel also clears the continue flag: on page 1 run() steps back to 0, but its loop
    // ends and it returns 0.
    addButton(cancel,
              new HCallList(new HMethodCallback(wizard, stopWizard), new HSlotCallback(dialog, &HDialogWindow::cancel)),
              kPlainButton);
  }
  // Escape and the close box go back a page, as this button does.
  addButton(index == 0 ? cancel : langText("<<    Back", "<<    Назад"),
            new HSlotCallback(dialog, &HDialogWindow::cancel), kCancelButton);
  // With 3 pages, index 2 is the last.
  bool last = index + 1 >= wizard->count();
  addButton(last ? langText("Finish", "Готово") : langText("Forward    >>", "Далее    >>"),
            new HSlotCallback(dialog, &HDialogWindow::accept), kAcceptButton);
  addHelpButton(*this, dialog);
}
