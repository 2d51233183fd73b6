/*
 * Hosts a form's controls in a child window and keeps the window and the form's layout the same
 * size. With fitting on, the form leads: its sized notice makes the view take the layout's bounds.
 * With fitting off, the view leads and lays the form out at its own client size.
 */
#include "window/forms/HFormView.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/forms/HForm.h"
#include "window/forms/HFormLayoutItem.h"

HFormView::HFormView(HWindow* parent, HForm* form, void* object, int border)
    : HChildWindow(parent, 0, 0, 0, 0, border), form_(form), object_(object) {
  // The editors must exist before the transfer, which skips fields without one.
  form_->show(this);
  form_->transferData(0, object_);
  fitClientToLayout();
  form_->link(this);
}

HFormView::~HFormView() {
  // The form outlives the view, so it must stop notifying it.
  form_->unlink(this);
  // The controls die with this window; the fields must not point at them.
  for (int i = 0; i < form_->fieldCount(); ++i) {
    HFormField* field = form_->fieldAt(i);
    field->label = nullptr;
    field->editor = nullptr;
  }
}

void HFormView::fitClientToLayout() {
  if (HFormLayoutItem* layout = form_->layoutItemHeld()) setClientSize(layout->bounds.cx, layout->bounds.cy);
}

void HFormView::notifySized() {
  HChildWindow::notifySized();
  if (fitToForm_) return;
  HSize size(client().cx, client().cy);
  form_->relayout(&size);
}

int HFormView::handleMessage(HMessage* message) {
  int result = HChildWindow::handleMessage(message);
  if (message->type != kNotifyMessageType || !fitToForm_) return result;
  HNotifyMessage* notice = static_cast<HNotifyMessage*>(message);
  HFormLayoutItem* layout = form_->layoutItemHeld();
  // Laying out again posts another sized notice; once the client size equals the layout's bounds
  // this test fails and the round ends.
  if (notice->code == kNotifyResized && notice->sender == static_cast<HNotifier*>(form_) && layout &&
      (layout->bounds.cx != client().cx || layout->bounds.cy != client().cy)) {
    form_->relayout(nullptr);
    fitClientToLayout();
  }
  return result;
}

void HFormView::Value::setValue(const void* block) {
  view_->object_ = const_cast<void*>(block);
  view_->form_->transferData(0, view_->object_);
}

void* HFormView::Value::getValueCopy() {
  view_->form_->transferData(1, view_->object_);
  return nullptr;
}
