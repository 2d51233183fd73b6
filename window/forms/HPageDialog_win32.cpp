/*
 * Runs a form as a dialog: onInit() shows the form, loads its controls and stacks the form's
 * layout over the button bar's, and the client area then takes the size of that column. OK writes
 * the values back through accept(). The dialog is linked to its form, so a resize notice from the
 * form makes handleMessage() fit the window again.
 */
#include "window/forms/HPageDialog.h"

#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/notify/HNotifyMessage.h"
#include "window/forms/HButtonBar.h"
#include "window/forms/HForm.h"
#include "window/forms/HStandardButtonBar.h"
#include "window/forms/HVerticalLayout.h"

HPageDialog::HPageDialog(HWindow* parent, HForm* form, int x, int y)
    : HDialogWindow(parent, nullptr, x, y, 0, 0), form_(form), layout_(new HVerticalLayout(kAlignCentre, 0)) {
  if (!form_) {
    form_ = new HForm(nullptr);
    ownsForm_ = 1;
  }
  form_->link(this);
}

HPageDialog::~HPageDialog() {
  delete layout_;
  if (ownsForm_) {
    delete form_;
  } else {
    // A form of the caller's lives on, so it must drop its link to this dialog.
    form_->unlink(this);
  }
  delete buttonBar_;
}

void HPageDialog::setButtonBar(HButtonBar* bar) {
  delete buttonBar_;
  buttonBar_ = bar;
}

HFormField* HPageDialog::addField(const char* name, HMemberLocator* locator, HDataType* type) {
  return static_cast<HFormField*>(form_->addColumn(name, locator, type));
}

HFormField* HPageDialog::addFieldAt(const char* name, void* address, HDataType* type) {
  return addField(name, new HFixedLocator(address), type);
}

void HPageDialog::onInit() {
  setTitle(form_->title().text());
  // The topic is settled before the bar is made, since the standard bar adds Help only for a
  // dialog that has one.
  if (!helpTopic().text()) setHelpTopic(form_->helpTopic().text());
  HDialogWindow::onInit();
  form_->show(this);
  form_->transferData(0, nullptr);
  if (!buttonBar_) buttonBar_ = new HStandardButtonBar(this);
  buttonBar_->createButtons(this);
  layout_->addChild(form_->takeLayout(), kAppendIndex);
  layout_->addChild(buttonBar_->takeLayout(), kAppendIndex);
  fitToLayout();
}

void HPageDialog::fitToLayout() {
  layout_->layout();
  setClientSize(layout_->bounds.cx, layout_->bounds.cy);
}

void HPageDialog::accept() {
  // The variables already hold the new values when validate() runs; a zero verdict keeps the
  // dialog open without taking them back.
  form_->transferData(1, nullptr);
  if (validate()) HDialogWindow::accept();
}

int HPageDialog::validate() { return form_->validate(); }

void HPageDialog::beforeClose() {
  form_->hideControls();
  if (buttonBar_) buttonBar_->forgetButtons();
  HDialogWindow::beforeClose();
}

int HPageDialog::handleMessage(HMessage* message) {
  int result = HDialogWindow::handleMessage(message);
  if (message->type == kNotifyMessageType) {
    HNotifyMessage* notice = static_cast<HNotifyMessage*>(message);
    // The column is laid out again before it is compared: until then it
    // still has the size the form had before it changed.
    if (notice->code == kNotifyResized && notice->sender == static_cast<HNotifier*>(form_) && handle()) {
      layout_->layout();
      // An unchanged size is not set again.
      if (layout_->bounds.cx != client().cx || layout_->bounds.cy != client().cy) {
        setClientSize(layout_->bounds.cx, layout_->bounds.cy);
      }
    }
  }
  return result;
}
