/*
 * Turns a grid into a chooser of one object from its rows. The value holder translates between
 * object pointers and grid rows, while handleMessage keeps a single column as wide as the grid and
 * can end the object together with its grid. The grid may be gone while this object remains, so
 * its pointer is tested before use.
 */
#include "window/views/lists/HListChoice.h"

#include "foundation/datamodel/HTableMapping.h"
#include "foundation/notify/HNotifyMessage.h"
#include "window/views/grid/HGridView.h"

HListChoice::HListChoice(HWindow* parent, HPtrArray<void>* rows, HTableMapping* mapping, HGridSettings* settings, int x,
                         int y, int width, int height)
    : HGridField(parent, rows, mapping, settings, x, y, width, height) {
  if (!grid()) return;
  grid()->setReadOnly(1);
  singleColumn_ = mapping && mapping->count() == 1;
  if (singleColumn_) fitSingleColumn();
}

HListChoice::~HListChoice() = default;

void HListChoice::fitSingleColumn() {
  if (HGridView* view = grid()) view->setColumnWidth(0, view->client().cx);
}

int HListChoice::handleMessage(HMessage* message) {
  // The base may drop its grid while handling the message; a choice that goes with it deletes
  // itself, so it must have been made with new.
  if (HGridField::handleMessage(message)) {
    // Nothing of this object is used after it.
    if (goesWithGrid_ && !grid()) delete this;
    return 1;
  }
  if (singleColumn_ && grid() && message->type == kNotifyMessageType) {
    const auto* notice = static_cast<HNotifyMessage*>(message);
    if (notice->code == kNotifyResized && notice->sender == static_cast<HNotifier*>(grid())) {
      fitSingleColumn();
      return 1;
    }
  }
  return 0;
}

void HListChoice::Choice::setValue(const void* block) {
  HGridView* view = field_->grid();
  if (!view) return;
  const void* object = block ? *static_cast<void* const*>(block) : nullptr;
  const int rowIndex = view->rows() && object ? view->rows()->indexOf(object) : -1;
  // selectRow takes a position in the shown order, not an index into the rows.
  view->selectRow(rowIndex >= 0 ? view->order().positionOf(rowIndex) : 0);
}

void* HListChoice::Choice::getValueCopy() {
  HGridView* view = field_->grid();
  void* object = nullptr;
  // announcedRow serves directly as an index into the rows, without going through the order.
  if (view && view->rows()) object = view->rows()->at(view->announcedRow());
  return new void*(object);
}

void HListChoice::Choice::freeValueCopy(void* block) { delete static_cast<void**>(block); }

HWindow* HListChoice::Choice::owner() { return field_->grid(); }
