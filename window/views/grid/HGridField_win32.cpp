/*
 * Lets a form treat a grid view as a field whose value is a pointer to the rows array. The field
 * creates the grid and listens to it, and grid_ becomes null once the grid is destroyed elsewhere.
 * From then on setting a value does nothing.
 */
#include "window/views/grid/HGridField.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/views/grid/HGridView.h"

HGridField::HGridField(HWindow* parent, HPtrArray<void>* rows, HTableMapping* mapping, HGridSettings* settings, int x,
                       int y, int width, int height)
    : grid_(new HGridView(parent, rows, mapping, settings, x, y, width, height)), gridNotifier_(grid_) {
  grid_->link(this);
}

HGridField::~HGridField() {
  if (!grid_) return;
  HGridView* grid = grid_;
  grid_ = nullptr;
  // Unlinking before the delete keeps the grid's destruction notice from reaching a field that is
  // itself being destroyed.
  grid->unlink(this);
  delete grid;
}

int HGridField::handleMessage(HMessage* message) {
  if (grid_ && HNotifyMessage::isDestructionOf(message, gridNotifier_)) {
    grid_ = nullptr;
    return 1;
  }
  return 0;
}

void HGridField::Value::setValue(const void* block) {
  if (!field_->grid_) return;
  field_->grid_->setRows(block ? *static_cast<HPtrArray<void>* const*>(block) : nullptr);
}

void* HGridField::Value::getValueCopy() {
  // Even without a grid the caller gets a block, one holding null, which it reads and frees in the
  // usual way.
  if (!field_->grid_) return new HPtrArray<void>*(nullptr);
  field_->grid_->endEditing(1);
  return new HPtrArray<void>*(field_->grid_->rows());
}

void HGridField::Value::freeValueCopy(void* block) { delete static_cast<HPtrArray<void>**>(block); }

HWindow* HGridField::Value::owner() { return field_->grid_; }
