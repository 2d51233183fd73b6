#pragma once

#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "window/controls/HPushButton.h"
#include "window/forms/HFormBase.h"

class HCallback;
class HDialogWindow;
class HWindow;

// The row of push buttons under a page dialog's form: a mapping whose
// columns are button types. The button that accepts gets the dialog's OK
// id and the one that cancels its Cancel id, so Enter and Escape reach them
// whatever controls the dialog made first.
class HButtonBar : public HFormBase {
 public:
  // What a button does for the dialog's keyboard.
  enum Role { kPlainButton = 0, kAcceptButton = 1, kCancelButton = 2 };

  HButtonBar() = default;

  // A button with the caption; the bar takes over the call.
  void addButton(const char* caption, HCallback* call, Role role);

  // Makes every button in the dialog, in column order, then the layout item.
  virtual void createButtons(HWindow* dialog);
  // Forgets the buttons; they are the dialog's and die with its window.
  virtual void forgetButtons();
  // Once: a row of the buttons, each inset in its cell.
  virtual HButtonBar* layoutItem();

  void show(HWindow* dialog) override { createButtons(dialog); }
  void hideControls() override { forgetButtons(); }

  int buttonCount() const { return buttons_.count(); }
  HPushButton* buttonAt(int i) const { return buttons_.at(i); }

 private:
  HPtrArray<HPushButton> buttons_{0, 10, 10};
  std::vector<Role> roles_;
};

// The Help button of a dialog with a help topic.
void addHelpButton(HButtonBar& bar, HDialogWindow* dialog);
