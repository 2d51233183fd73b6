/*
 * Shows the sort keys of a list of column settings as rows of controls and writes them back into
 * the same settings. Setting the value stores the list pointer and rebuilds the rows; reading it
 * runs applyRows, so edits reach the settings only then. A choice's selection is always one more
 * than an index into the list, with 0 for no column, so the list's order must not change while
 * rows exist.
 */
#include "window/views/sort/HSortOrderEditor.h"

#include "foundation/notify/HNotifyMessage.h"
#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"
#include "window/forms/HCharSizedCell.h"
#include "window/forms/HForm.h"
#include "window/forms/HFormLayoutItem.h"
#include "window/views/lists/HPrecisionChoice.h"
#include "window/views/sort/bubbleSorts.h"

namespace {
constexpr int kMinimumRows = 3;
constexpr int kChoiceColumns = 20;
// A plain border, and the popup's border 1.
constexpr std::uint32_t kChoiceFlags = 18;

// The place of a shown form in a layout: as large as the form's own layout
// once fitted, which it moves along.
class HShownFormCell : public HFormLayoutItem {
 public:
  explicit HShownFormCell(HForm* form) : form_(form) {}

  void preferredSize(HSize& size) override {
    HFormLayoutItem* layout = form_->layoutItemHeld();
    if (!layout) {
      size = HSize(0, 0);
      return;
    }
    // The form's layout is computed first, as its bounds hold the size only after that.
    layout->layout();
    size = HSize(layout->bounds.cx, layout->bounds.cy);
  }
  void moveTo(int x, int y) override {
    HFormLayoutItem::moveTo(x, y);
    if (HFormLayoutItem* layout = form_->layoutItemHeld()) layout->moveTo(x, y);
  }

 private:
  HForm* form_;
};
}  // namespace

// The choice is not deleted here: clearRows does that before it drops the rows.
HSortOrderEditor::Row::~Row() { delete direction; }

HSortOrderEditor::HSortOrderEditor(HWindow* parent) : HChildWindow(parent, 0, 0, 0, 0, 0) {}

HSortOrderEditor::~HSortOrderEditor() { clearRows(); }

void HSortOrderEditor::Value::setValue(const void* block) {
  // The list is kept by pointer, not copied, so it must outlive its use by the editor.
  editor_->items_ = static_cast<HPtrArray<HColumnSetting>*>(const_cast<void*>(block));
  editor_->refresh();
}

void* HSortOrderEditor::Value::getValueCopy() {
  editor_->applyRows();
  // The result is in the settings themselves, so there is no block to hand out and freeValueCopy
  // has nothing to free.
  return nullptr;
}

HPrecisionChoice* HSortOrderEditor::choiceAt(int row) const {
  const Row* record = rows_.at(row);
  return record ? record->choice : nullptr;
}

HForm* HSortOrderEditor::directionAt(int row) const {
  const Row* record = rows_.at(row);
  return record ? record->direction : nullptr;
}

void HSortOrderEditor::clearRows() {
  for (int i = 0; i < rows_.count(); ++i) {
    Row* row = rows_.at(i);
    delete row->choice;
    row->choice = nullptr;
    // The form is only hidden here; clearing the owning row array then deletes it through the Row
    // destructor.
    if (row->direction) row->direction->hideControls();
  }
  rows_.clear();
  layout_.clear();
}

void HSortOrderEditor::refresh() {
  // The rows go first because their choices were built on choiceTexts_, which is emptied next.
  clearRows();
  choiceTexts_.clear();
  choiceTexts_.add(strDup(langText("No sorting", "Не сортировать")));
  // Sorting works on this second list, so items_ keeps the order that the choice numbers refer to.
  HPtrArray<HColumnSetting> sorted;
  for (int i = 0; items_ && i < items_->count(); ++i) {
    HColumnSetting* item = items_->at(i);
    HString name;
    item->name(name);
    choiceTexts_.add(strDup(name.text() ? name.text() : ""));
    sorted.add(item);
  }
  bubbleSortPointers(sorted, 1, nullptr);
  // Unsorted items carry 0 and are skipped. Sort numbers 2, 0, 1 give rows with choices 3 and 1,
  // and the empty row added after the loop makes three.
  for (int i = 0; i < sorted.count(); ++i) {
    if (sorted.at(i)->sortNumber != 0) addRow(items_->indexOf(sorted.at(i)) + 1);
  }
  addRow(0);
  while (rows_.count() < kMinimumRows) addRow(0);
  fitToLayout();
}

void HSortOrderEditor::addRow(int choice) {
  const int r = rows_.count();
  auto* column = new HPrecisionChoice(this, &choiceTexts_, choice, kChoiceFlags, nullptr);
  layout_.setCell(r, 0, new HCharSizedCell(column->valueHolder(), kChoiceColumns, 1));
  HForm* direction = nullptr;
  // Every row asks the first item for its form and fills it from its own.
  if (items_ && items_->count() > 0) direction = items_->at(0)->directionForm();
  if (direction) layout_.setCell(r, 1, new HShownFormCell(direction));
  rows_.add(new Row{column, direction});
  if (direction) {
    direction->show(this);
    // Choice 0 asks for index -1, which yields no item, so the form of an empty row is not filled.
    // The 0 passed to transferData fills the form; applyRows passes 1 for the way back.
    if (HColumnSetting* item = items_->at(choice - 1)) direction->transferData(0, item);
  }
  // Linking brings the choice's change notices to handleMessage.
  column->link(this);
}

void HSortOrderEditor::fitToLayout() {
  layout_.moveTo(0, 0);
  layout_.layout();
  setClientSize(layout_.bounds.cx, layout_.bounds.cy);
}

void HSortOrderEditor::applyRows() {
  if (!items_) return;
  // All numbers are cleared first: this drops columns no longer chosen, and lets a non-zero number
  // below mean that an earlier row has taken the item.
  for (int i = 0; i < items_->count(); ++i) items_->at(i)->sortNumber = 0;
  for (int i = 0; i < rows_.count(); ++i) {
    const Row* row = rows_.at(i);
    // A column chosen twice counts in its first row only.
    HColumnSetting* item = items_->at(row->choice->selected() - 1);
    if (!item || item->sortNumber != 0) continue;
    // Empty rows leave gaps: columns in rows 0 and 2 get 1 and 3, which still sort in the right
    // order.
    item->sortNumber = i + 1;
    if (row->direction) row->direction->transferData(1, item);
  }
}

int HSortOrderEditor::handleMessage(HMessage* message) {
  int result = HChildWindow::handleMessage(message);
  if (message->type != kNotifyMessageType || !items_ || rows_.count() == 0) return result;
  const HNotifyMessage* notify = static_cast<HNotifyMessage*>(message);
  HPrecisionChoice* last = rows_.last()->choice;
  // Only a column chosen in the last row adds a row, which keeps one empty row at the end. The
  // cast compares the sender with the choice's own notifier base.
  if (notify->code == kNotifyChanged && notify->sender == static_cast<HNotifier*>(last) &&
      items_->at(last->selected() - 1)) {
    addRow(0);
    fitToLayout();
  }
  return result;
}
