#include "window/forms/stockDialogs.h"

#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/text/heapStrings.h"
#include "window/forms/HForm.h"
#include "window/forms/HPageDialog.h"

namespace {
constexpr int kInputX = 50;
constexpr int kInputY = 50;
constexpr int kTextX = 10;
constexpr int kTextY = 10;
constexpr int kTextColumns = 60;
constexpr int kTextRows = 20;
// Multi-line and read-only text editor.
constexpr int kReadOnlyTextFlags = 5;
}  // namespace

char* inputTextDialog(const char* title, const char* initial, int columns, HWindow* owner) {
  char* text = strDup(initial);
  int result;
  {
    HPageDialog dialog(owner, nullptr, kInputX, kInputY);
    dialog.form()->setTitle(title);
    dialog.addFieldAt("", &text, new HStringType(0, columns, 1));
    result = dialog.runModal();
  }
  if (result) return text;
  delete[] text;
  return nullptr;
}

int showTextDialog(const char* title, const char* text, HWindow* owner) {
  // The field is bound to a copy: a dialog's OK moves the control's text
  // back into its variable, which must not be the caller's.
  char* shown = strDup(text);
  HForm form(title);
  form.addColumn("", new HFixedLocator(&shown), new HStringType(kReadOnlyTextFlags, kTextColumns, kTextRows));
  int result = form.runDialog(owner, kTextX, kTextY);
  delete[] shown;
  return result;
}
