#include "window/forms/HWizard.h"

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/langText.h"
#include "window/forms/HPageDialog.h"
#include "window/forms/HWizardButtonBar.h"

HWizard::HWizard(const char* title) : HPtrArray<HForm>(kOwning, 10, 10), title_(title) {}

HString HWizard::stepTitle(const char* wizardTitle, int index, int count, const char* pageTitle) {
  HStringBuilder text;
  formatString(text, langText("%s - Step %d of %d - %s", "%s - Шаг %d из %d - %s"), wizardTitle, index + 1, count,
               pageTitle);
  return text.toString();
}

int HWizard::run() {
  for (int i = 0; i < count(); ++i) {
    HForm* page = at(i);
    page->setTitle(stepTitle(title_.text(), i, count(), page->title().text()).text());
    if (!page->helpTopic().text()) page->setHelpTopic(helpTopic_.text());
  }
  continue_ = 1;
  int i = 0;
  while (i < count() && continue_) {
    HPageDialog dialog(nullptr, at(i), 10, 10);
    // The page's help topic, taken by the dialog in onInit, decides the
    // Help button; the bar is made before that, so it is given here.
    dialog.setHelpTopic(at(i)->helpTopic().text());
    dialog.setButtonBar(new HWizardButtonBar(this, &dialog, i));
    i += dialog.runModal() ? 1 : -1;
    if (i < 0) return 0;
  }
  return continue_;
}
