/*
 * Runs a dialog of labelled fields. onInit makes the controls, builds a grid from them, sizes the
 * dialog to the measured grid and loads the values. accept stores the values, and beforeClose
 * drops the grid and the fields. Fields have to be added before onInit runs, since it makes
 * controls only for those in the list.
 */
#include "window/forms/HFieldDialog.h"

#include <windows.h>

#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/text/langText.h"
#include "window/controls/HLabel.h"
#include "window/controls/HPushButton.h"
#include "window/forms/HGridLayout.h"
#include "window/forms/HMarginCell.h"
#include "window/forms/HSlotCallback.h"

namespace {
constexpr int kRowSpacing = 16;
constexpr int kButtonMarginX = 6;
constexpr int kButtonMarginY = 2;
constexpr std::uint32_t kLabelStyle = 1;

// The room between two rows of fields.
class RowGap : public HLayoutCell {
 public:
  void measure() override { HLayoutElement::resize(0, kRowSpacing); }
};
}  // namespace

HFieldDialog::HFieldDialog(HWindow* parent, const char* title, int x, int y)
    : HDialogWindow(parent, title, x, y, 0, 0) {}

// Deletes a grid that beforeClose has not already dropped; after beforeClose the pointer is null.
HFieldDialog::~HFieldDialog() { delete layout_; }

void HFieldDialog::addField(HFormField* field) { fields_.add(field); }

void HFieldDialog::onInit() {
  HDialogWindow::onInit();
  createControls();
  // The controls have to exist by now, because the cells take the button pointers and the fields
  // as they are.
  if (!layout_) buildLayout();
  // The grid's bounds give the client size below, so it has to be measured first.
  layout_->measure();
  forceRelayout();
  setClientSize(layout_->bounds.cx, layout_->bounds.cy);
  setClientSize(layout_->bounds.cx, layout_->bounds.cy);
  transfer(0);
}

void HFieldDialog::createControls() {
  HSlotCallback ok(this, &HDialogWindow::accept);
  HSlotCallback cancel(this, &HDialogWindow::cancel);
  okButton_ = new HPushButton(this, "&Ok", 0, 0, 0, 0, &ok);
  cancelButton_ = new HPushButton(this, langText("&Cancel", "Отменить"), 0, 0, 0, 0, &cancel);
  bool focused = false;
  for (int i = 0; i < fields_.count(); ++i) {
    HFormField* field = fields_.at(i);
    // A label or editor that the field already has is kept.
    if (!field->label) field->label = new HLabel(this, kLabelStyle, field->binding->name(), 0, 0, 0, 0);
    if (!field->editor) field->editor = field->binding->createEditor(this, 0, 0, 0, 0);
    HWindow* control = field->editor ? field->editor->owner() : nullptr;
    // The focus goes to the first field with an editor control, although the buttons were made
    // earlier.
    if (control && !focused) {
      control->setFocus();
      focused = true;
    }
  }
  // Calls deferred while the controls were made run here, before onInit measures the grid.
  HDeferredCalls::instance().runAll();
}

void HFieldDialog::buildLayout() {
  HGridLayout* fields = new HGridLayout;
  for (int i = 0; i < fields_.count(); ++i) {
    // Gaps stand only between fields: three fields give five rows.
    if (i > 0) fields->addRow(new RowGap);
    fields->addFieldRow(fields_.at(i), false);
  }
  HGridLayout* buttons = new HGridLayout;
  buttons->alignment = HGridLayout::kCentreHorizontally;
  buttons->addToFirstRow(new HMarginCell(okButton_, kButtonMarginX, kButtonMarginY));
  buttons->addToFirstRow(new HMarginCell(cancelButton_, kButtonMarginX, kButtonMarginY));
  HGridLayout* column = new HGridLayout;
  column->addRow(fields);
  column->addRow(buttons);
  layout_ = column;
}

// Direction 0 fills the editors, as onInit needs, and 1 stores what they hold, as accept needs.
// Fields without an editor are passed over.
void HFieldDialog::transfer(int direction) {
  for (int i = 0; i < fields_.count(); ++i) {
    HFormField* field = fields_.at(i);
    if (field->editor) field->binding->transferValue(nullptr, field->editor, direction);
  }
}

void HFieldDialog::accept() {
  // Has to come before the base call: once the dialog closes, beforeClose has emptied the list and
  // there is nothing left to store.
  transfer(1);
  HDialogWindow::accept();
}

void HFieldDialog::beforeClose() {
  HDialogWindow::beforeClose();
  // The controls go with the window; the layout's cells point at the fields.
  delete layout_;
  // Keeps the destructor from deleting the grid twice and makes the next onInit build a new one.
  layout_ = nullptr;
  fields_.clear();
}
