#include "window/forms/HForm.h"

#include <new>

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HCallList.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HNotifyMessage.h"
#include "window/controls/HLabel.h"
#include "window/core/HWindow.h"
#include "window/forms/HFormChanged.h"
#include "window/forms/HFormLayoutItem.h"
#include "window/forms/HFormTableLayout.h"
#include "window/forms/HPageDialog.h"

namespace {
constexpr std::uint32_t kLabelStyle = 1;
}  // namespace

HForm::HForm(const char* title) : title_(title), changeHandlers_(new HCallList) {}

HForm::~HForm() {
  // The controls are the parent window's; the fields only point at them.
  delete changeHandlers_;
}

void* HForm::addBinding(HColumnBinding* binding) {
  HTableMapping::addBinding(binding);
  return fields_.add(new HFormField(binding));
}

void HForm::show(HWindow* parent) {
  buildLayout();
  bool focused = false;
  for (int i = 0; i < fields_.count(); ++i) {
    HFormField* field = fields_.at(i);
    if (!field->label) field->label = new HLabel(parent, kLabelStyle, field->binding->name(), 0, 0, 0, 0);
    if (!field->editor) field->editor = field->binding->createEditorDefault(parent);
    HWindow* control = field->editor ? field->editor->owner() : nullptr;
    if (!control) continue;
    if (!focused) {
      control->setFocus();
      focused = true;
    }
    control->link(this);
  }
  HDeferredCalls::instance().runAll();
  if (layout_) {
    layout_->resize(parent->client().cx, parent->client().cy);
    layout_->layout();
  }
}

void HForm::hideControls() {
  for (int i = 0; i < fields_.count(); ++i) {
    HFormField* field = fields_.at(i);
    delete field->label;
    field->label = nullptr;
    if (field->editor) delete field->editor->owner();
    field->editor = nullptr;
    field->laidOutWidth = -1;
    field->laidOutHeight = -1;
  }
}

void HForm::transferData(int direction, void* object) {
  for (int i = 0; i < fields_.count(); ++i) transferField(i, direction, object);
  if (direction == 1) changeHandlers_->invoke();
  modified_ = 0;
}

void HForm::transferField(int index, int direction, void* object) {
  HFormField* field = fields_.at(index);
  if (field && field->editor) field->binding->transferValue(object, field->editor, direction);
}

void HForm::buildLayout() {
  if (layout_) return;
  HFormTableLayout* table = new HFormTableLayout;
  for (int i = 0; i < fields_.count(); ++i) table->addField(fields_.at(i));
  layout_ = table;
}

int HForm::validate() {
  // A field that shows no value of its type (31/02) kept its variable as
  // it was; the user is taken back to it.
  for (int i = 0; i < fields_.count(); ++i) {
    HValueHolderBase* editor = fields_.at(i)->editor;
    if (editor && !editor->holdsValidValue()) {
      if (HWindow* control = editor->owner()) control->setFocus();
      return 0;
    }
  }
  for (int i = 0; i < validators_.count(); ++i) {
    if (!validators_.at(i)->invoke()) return 0;
  }
  return 1;
}

void HForm::relayout(const HSize* size) {
  relayoutRunning_ = 1;
  if (layout_) {
    if (size) layout_->resize(size->cx, size->cy);
    layout_->layout();
  }
  HDeferredCalls::instance().runAll();
  relayoutRunning_ = 0;
  // Also without a layout of its own: a page dialog holds the form's layout
  // inside its own and lays both out when it hears this.
  HNotifyMessage sized(kNotifyResized, this);
  sized.postTo(this);
}

int HForm::runDialog(HWindow* parent, int x, int y) {
  HPageDialog dialog(parent, this, x, y);
  dialog.setHelpTopic(helpTopic_.text());
  return dialog.runModal();
}

int HForm::handleMessage(HMessage* message) {
  if (message->type != kNotifyMessageType) return 0;
  HNotifyMessage* notice = static_cast<HNotifyMessage*>(message);
  int index = -1;
  HWindow* control = nullptr;
  for (int i = 0; i < fields_.count(); ++i) {
    HFormField* field = fields_.at(i);
    control = field->editor ? field->editor->owner() : nullptr;
    if (control && static_cast<HNotifier*>(control) == notice->sender) {
      index = i;
      break;
    }
  }
  if (index < 0) return 0;
  HFormField* field = fields_.at(index);
  if (notice->code == kNotifyChanged) {
    modified_ = 1;
    HFormChanged changed(this, index);
    changed.postTo(this);
  } else if (notice->code == kNotifyResized && !relayoutRunning_) {
    // Notices are posted: by now the control has the size the last layout
    // left it, or a size of its own making, and only the latter is news.
    const HRect& client = control->client();
    if (client.cx == field->laidOutWidth && client.cy == field->laidOutHeight) return 0;
    field->laidOutWidth = client.cx;
    field->laidOutHeight = client.cy;
    relayout(nullptr);
  }
  return 0;
}
