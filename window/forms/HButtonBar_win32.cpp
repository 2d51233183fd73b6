/*
 * Builds a row of push buttons from columns of button types. addButton adds a column and records
 * its role, createButtons makes the controls and collects them, and layoutItem puts the collected
 * buttons into cells. The roles run parallel to the columns, and ids are handed out only once a
 * button exists.
 */
#include "window/forms/HButtonBar.h"

#include <windows.h>

#include <new>

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/text/langText.h"
#include "window/controls/HPushButton.h"
#include "window/core/HDialogWindow.h"
#include "window/forms/HHorizontalLayout.h"
#include "window/forms/HInsetWindowCell.h"
#include "window/forms/HSlotCallback.h"

namespace {
// Gives the control the id; a sibling that held it takes the control's old
// one, so ids stay unique in the dialog.
void giveControlId(HWindow* control, int id) {
  HWND window = control->hwnd();
  if (!window || !control->handle()) return;
  int old = GetDlgCtrlID(window);
  if (old == id) return;
  HWND holder = GetDlgItem(GetParent(window), id);
  // If the button has id 105 and a sibling holds IDOK (1), the sibling becomes 105 first and the
  // button then becomes 1.
  if (holder && holder != window) {
    SetWindowLongPtrW(holder, GWLP_ID, old);
    if (HWindow* object = windowObjectFromHandle(holder)) {
      // The framework object keeps its own copy of the id, which has to follow the window's.
      if (object->handle()) object->handle()->controlId = old;
    }
  }
  SetWindowLongPtrW(window, GWLP_ID, id);
  control->handle()->controlId = id;
}
}  // namespace

void HButtonBar::addButton(const char* caption, HCallback* call, Role role) {
  HButtonType* type = new (std::nothrow) HButtonType(caption, call);
  if (!type) return;
  // The role is recorded only if the column was added, so that entry i keeps belonging to column
  // i.
  if (addColumn(nullptr, nullptr, type)) roles_.push_back(role);
}

void HButtonBar::createButtons(HWindow* dialog) {
  for (int i = 0; i < count(); ++i) {
    HValueHolderBase* value = binding(i)->createEditorDefault(dialog);
    HWindow* control = value ? value->owner() : nullptr;
    // A column without a control is skipped, so positions in buttons_ can differ from column
    // numbers; the role is therefore looked up by column.
    if (!control) continue;
    // The cast relies on each column of the bar making an HPushButton.
    HPushButton* button = static_cast<HPushButton*>(control);
    buttons_.add(button);
    Role role = i < static_cast<int>(roles_.size()) ? roles_[i] : kPlainButton;
    if (role == kAcceptButton) giveControlId(button, IDOK);
    if (role == kCancelButton) giveControlId(button, IDCANCEL);
  }
  // Has to follow the loop: the row is built once, from the buttons collected by then.
  layoutItem();
}

void HButtonBar::forgetButtons() { buttons_.clear(); }

HButtonBar* HButtonBar::layoutItem() {
  if (layout_) return this;
  HHorizontalLayout* row = new HHorizontalLayout(0, 0);
  for (int i = 0; i < buttons_.count(); ++i) row->addChild(new HInsetWindowCell(buttons_.at(i)), kAppendIndex);
  layout_ = row;
  return this;
}

void addHelpButton(HButtonBar& bar, HDialogWindow* dialog) {
  if (dialog->helpTopic().text()) {
    bar.addButton(langText("&Help", "Помощь"), new HSlotCallback(dialog, &HDialogWindow::help),
                  HButtonBar::kPlainButton);
  }
}
