/*
 * Shows objects as table rows on two linked panes and lets the user select, edit, sort and resize
 * them. Messages from the panes and from the open editor arrive in handleMessage, which turns them
 * into selection, editing or events for the grid's listeners. The current cell is held as a
 * display position, while the rows array and most events use row indexes; order_ translates
 * between the two and must be updated before cells are made from it. A refresh rebuilds order,
 * cells and widths in that sequence and then selects the first cell. While editor_ is set, it
 * belongs to the current cell.
 */
#include "window/views/grid/HGridView.h"

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/datamodel/HTableMapping.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/text/langText.h"
#include "window/core/HDragOffer.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HKeyState.h"
#include "window/core/HMouseEvent.h"
#include "window/core/HWindowCanvas.h"
#include "window/core/applicationColours.h"
#include "window/core/frameKeys.h"
#include "window/core/screenMetrics.h"
#include "window/forms/HForm.h"
#include "window/forms/HPageDialog.h"
#include "window/views/grid/HGridCell.h"
#include "window/views/sort/HSortOrderType.h"

namespace {
constexpr int kGridBorder = 2;
constexpr int kSortDialogX = 50;
constexpr int kSortDialogY = 50;
constexpr std::uint32_t kHeaderCellFlags = kCellRaised | kCellHeightFollows | kCellAlignCentre;
// The extent of this text sets the smallest size of an editor, so that a narrow column still gives
// room to type.
constexpr const char* kEditorSample = "0000000";
constexpr int kKeyInsert = 45;
constexpr int kKeyDelete = 46;
// The key codes of the digits equal their character codes, which lets onBodyKey pass the key on as
// a typed character.
constexpr int kKeyDigit0 = 48;
constexpr int kKeyDigit9 = 57;

// Both callers unlink the grid from the control first, so that the destruction is not reported
// back to a grid that is already letting go of it.
void deleteEditor(HValueHolderBase* editor) {
  // The control carries its value interface; without a control the
  // interface stands alone.
  if (HWindow* window = editor->owner()) {
    delete window;
  } else {
    delete editor;
  }
}
}  // namespace

HGridColors::HGridColors()
    : normalBackground_(applicationColour(HAppSettings::kWindow)),
      normalText_(applicationColour(HAppSettings::kWindowText)),
      selectedBackground_(applicationColour(HAppSettings::kHighlight)),
      selectedText_(applicationColour(HAppSettings::kHighlightText)) {}

// The settings are applied before the first refresh because that refresh sorts by the keys they
// produce.
HGridView::HGridView(HWindow* parent, HPtrArray<void>* rows, HTableMapping* mapping, HGridSettings* settings, int x,
                     int y, int width, int height)
    : HChildWindow(parent, x, y, width, height, kGridBorder),
      header_(this, 0, 0, width, height, 0),
      body_(this, 0, 0, width, height, 0),
      rows_(rows),
      mapping_(mapping),
      sortKeys_(HPtrArrayBase::kOwning),
      settings_(settings),
      columnReadOnly_(10, 10) {
  // The header has no bar of its own: it follows the body's horizontal bar, which keeps the titles
  // above their columns.
  header_.useScrollBars(body_.horizontalScrollBar(), nullptr);
  header_.setGridLines(0);
  body_.keysRefused = 0;
  header_.link(this);
  body_.link(this);
  applySettings();
  refresh();
}

HGridView::~HGridView() {
  if (editor_) {
    if (HWindow* window = editor_->owner()) window->unlink(this);
    deleteEditor(editor_);
    editor_ = nullptr;
  }
  header_.unlink(this);
  body_.unlink(this);
  // The header scrolls with the body's bar, which goes with the body before
  // the header would let go of it.
  header_.useScrollBars(nullptr, nullptr);
}

// Without a mapping the count is 0, which empties the column loops and makes currentIsValid false,
// so later code may use mapping_ after that check.
int HGridView::columnCount() const { return mapping_ ? mapping_->count() : 0; }

// Overwrites read-only flags set through setReadOnly and setColumnReadOnly with those of the
// settings. New sort keys take effect in the display at the next refresh.
void HGridView::applySettings() {
  if (!settings_ || !mapping_) return;
  settings_->applyTo(*mapping_, columnReadOnly_, sortKeys_);
  setReadOnly(settings_->readOnly);
}

void HGridView::setReadOnly(int flag) {
  readOnly_ = flag;
  body_.keysRefused = flag;
}

void HGridView::setColumnReadOnly(int column, int flag) {
  if (column < 0 || column >= columnCount()) return;
  while (columnReadOnly_.count() <= column) columnReadOnly_.addValue(0);
  *columnReadOnly_.at(column) = flag;
}

void HGridView::setColumnWidth(int column, int width) {
  header_.setColumnWidth(column, width, false);
  body_.setColumnWidth(column, width, false);
}

void HGridView::notifySized() {
  HChildWindow::notifySized();
  layoutPanes();
}

// A grid lower than its titles gives the body height 0: with a client height of 20 and a header of
// 24 the difference is -4.
void HGridView::layoutPanes() {
  HSize preferred;
  header_.getSize(preferred);
  const int headerHeight = preferred.cy;
  header_.move(0, 0, client().cx, headerHeight);
  const int bodyHeight = client().cy - headerHeight;
  body_.move(0, headerHeight, client().cx, bodyHeight > 0 ? bodyHeight : 0);
}

void HGridView::activated() {
  HChildWindow::activated();
  body_.setFocus();
}

void HGridView::focusLost() {
  HChildWindow::focusLost();
  // The focus left the grid with a cell being edited (Tab, or a press on
  // the dialog's OK): what was typed is kept.
  if (editor_) storeEditorValue();
}

// Makes a new cell from the object shown at the position. The empty text cell stands in when there
// is no binding, no rows array or no cell from the binding, so callers need no null check.
HGridCell* HGridView::cellFor(int position, int column) const {
  HGridCell* cell = nullptr;
  const HColumnBinding* binding = mapping_ ? mapping_->binding(column) : nullptr;
  if (binding && rows_) cell = binding->createCell(rows_->at(order_.rowAt(position)));
  return cell ? cell : new HTextGridCell("", 0);
}

// The cells get the normal colours even in the current row, so a caller that refills that row has
// to highlight the current cell again. Refresh passes false and invalidates the pane once at the
// end.
void HGridView::fillRow(int position, bool repaint) {
  for (int c = 0; c < columnCount(); ++c) {
    HGridCell* cell = cellFor(position, c);
    cell->setColors(colors_.normalBackground(position), colors_.normalText(position));
    body_.putCell(c, position, cell, false);
  }
  if (repaint) body_.paintRange(0, position, columnCount() - 1, position);
}

void HGridView::fillHeader() {
  const HColor text = applicationColour(HAppSettings::kButtonText);
  const HColor face = applicationColour(HAppSettings::kButtonFace);
  for (int c = 0; c < columnCount(); ++c) {
    auto* title = new HTextGridCell(mapping_->binding(c)->name(), kHeaderCellFlags);
    title->setColors(face, text);
    header_.putCell(c, 0, title, false);
  }
}

void HGridView::applyColumnWidths() {
  if (!settings_ || !mapping_) return;
  for (int c = 0; c < columnCount(); ++c) {
    const HColumnBinding* binding = mapping_->binding(c);
    const HColumnSetting* setting = settings_->find(binding->name());
    int width = setting ? setting->width : -1;
    // A missing setting or a negative width falls back to the data type's width in characters: 10
    // columns at 8 pixels give 80.
    if (width < 0) width = binding->dataType()->columns() * standardCellSize().cx;
    setColumnWidth(c, width);
  }
  body_.updateScrollBars();
  header_.invalidate();
}

void HGridView::refresh() {
  header_.clearTable();
  body_.clearTable();
  order_.rebuild(rows_, mapping_, sortKeys_);
  for (int p = 0; p < order_.count(); ++p) fillRow(p, false);
  fillHeader();
  applyColumnWidths();
  // Forgetting the announced row makes selectCell announce again, even if the first row has the
  // same index as before, since the object behind it may differ.
  announcedRow_ = -1;
  header_.invalidate();
  body_.invalidate();
  // The header's height may have changed with its titles.
  layoutPanes();
  selectCell(0, 0);
}

void HGridView::setRows(HPtrArray<void>* rows) {
  rows_ = rows;
  refresh();
}

void HGridView::broadcastEvent(std::int32_t code, std::int32_t row, std::int32_t column) {
  HGridEvent event(this, code, row, column);
  broadcast(&event);
}

void HGridView::postEvent(std::int32_t code, std::int32_t row, std::int32_t column) {
  HGridEvent event(this, code, row, column);
  post(&event);
}

void HGridView::postAccept() {
  HKeyEvent accept(kKeyAccept, HKeyState::instance().modifierState(), this);
  post(&accept);
}

HColor HGridView::cellBackground(int position, int, int selected) {
  return selected ? colors_.selectedBackground(position) : colors_.normalBackground(position);
}

HColor HGridView::cellTextColor(int position, int, int selected) {
  return selected ? colors_.selectedText(position) : colors_.normalText(position);
}

// Recolours the current cell through the virtual colour methods, so a derived grid's colours apply
// here. An empty grid has no cell at the current place and nothing is painted.
void HGridView::paintCurrent(int selected) {
  HGridCell* cell = body_.table().cellAt(currentColumn_, currentPosition_);
  if (!cell) return;
  cell->setColors(cellBackground(currentPosition_, currentColumn_, selected),
                  cellTextColor(currentPosition_, currentColumn_, selected));
  body_.paintRange(currentColumn_, currentPosition_, currentColumn_, currentPosition_);
}

void HGridView::selectCell(int position, int column) {
  if (position < 0) position = 0;
  if (column < 0) column = 0;
  // With 5 rows, position 7 becomes 4. With no rows it becomes -1, which is why the lower bounds
  // are applied a second time below.
  if (rows_ && position >= order_.count()) position = order_.count() - 1;
  if (column >= columnCount()) column = columnCount() - 1;
  if (position < 0) position = 0;
  if (column < 0) column = 0;
  const int row = order_.rowAt(position);
  if (row != announcedRow_) {
    // This must be a broadcast: the answer is read back from the event on the next line. A refusal
    // leaves position, highlight and announced row as they were. Moving within the announced row
    // asks nobody.
    HGridEvent changing(this, HGridEvent::kRowChanging, 1, 0);
    broadcast(&changing);
    if (changing.row == 0) return;
  }
  // The old cell loses its highlight while the members still point at it.
  if (position != currentPosition_ || column != currentColumn_) paintCurrent(0);
  currentPosition_ = position;
  currentColumn_ = column;
  // In an empty list rowAt gives -1, the same as the reset announcedRow_, so the count is tested
  // too; otherwise listeners would not hear that no row is left.
  if (row != announcedRow_ || order_.count() == 0) {
    announcedRow_ = row;
    broadcastEvent(HGridEvent::kRowChanged, 0, 0);
  }
  paintCurrent(1);
  body_.scrollIntoView(currentColumn_, currentPosition_);
}

int HGridView::rowAtPoint(const HPoint& point) const {
  // The pane tests points in its own coordinates: with the body 20 below the grid's top, y 50
  // becomes 30.
  const HPoint inBody(point.x - body_.x(), point.y - body_.y());
  const HGridPlace place = body_.hitTest(inBody);
  return place.column >= 0 ? place.row : -1;
}

HDragOffer* HGridView::dragData(const HPoint& point) {
  if (header_.isResizing() || body_.isResizing() || !rows_ || !mapping_) return nullptr;
  const HPoint inBody(point.x - body_.x(), point.y - body_.y());
  const HGridPlace place = body_.hitTest(inBody);
  if (place.column < 0 || place.column >= columnCount() || place.row < 0 || place.row >= order_.count()) return nullptr;
  const std::uint32_t* format = mapping_->dragFormat();
  bool anyFormat = false;
  // A format whose words are all zero means that the mapping offers no dragging.
  for (int i = 0; i < HTableMapping::kDragFormatWords; ++i) anyFormat = anyFormat || format[i] != 0;
  if (!anyFormat) return nullptr;
  HDragOffer* offer = new (std::nothrow) HDragOffer(format);
  if (offer) offer->objects.add(rows_->at(order_.rowAt(place.row)));
  return offer;
}

// An empty grid still keeps 0, 0 as its current cell, so this check is needed before an object is
// fetched for it.
bool HGridView::currentIsValid() const {
  return currentColumn_ >= 0 && currentColumn_ < columnCount() && rows_ && currentPosition_ >= 0 &&
         currentPosition_ < order_.count();
}

// Opens an editor over the current cell, loads the member into it and then enlarges and places it.
// It may return with no editor, so callers test editor_ afterwards.
void HGridView::startEditing() {
  if (!currentIsValid() || editor_) return;
  const int row = order_.rowAt(currentPosition_);
  postEvent(HGridEvent::kEditingRequested, row, currentColumn_);
  if (readOnly_ || *columnReadOnly_.at(currentColumn_)) return;
  const HColumnBinding* binding = mapping_->binding(currentColumn_);
  const HBox box = body_.visibleCellBox(currentColumn_, currentPosition_);
  editor_ = binding->createEditor(&body_, box.left, box.top, box.right - box.left, box.bottom - box.top);
  if (!editor_) return;
  broadcastEvent(HGridEvent::kEditorCreated, 0, 0);
  // Listeners and deferred calls run here and may end the editing, so editor_ is tested again
  // before it is used.
  HDeferredCalls::instance().runAll();
  if (!editor_) return;
  // The last argument is the direction: 0 loads the editor from the object, 1 stores the editor's
  // value into it.
  binding->transferValue(rows_->at(row), editor_, 0);
  if (HWindow* window = editor_->owner()) {
    HSize extent;
    {
      HWindowCanvas canvas(window);
      extent = canvas.textExtent(kEditorSample);
    }
    // The editor is at least as wide as the sample and 5/4 of its height, so a text 16 high gives
    // 20. It is then moved back inside the body: at x 250 with width 80 in a client 300 wide, x
    // becomes 220.
    int width = window->width() > extent.cx ? window->width() : extent.cx;
    int height = window->height() > extent.cy * 5 / 4 ? window->height() : extent.cy * 5 / 4;
    if (height > body_.client().cy) height = body_.client().cy;
    int x = window->x();
    int y = window->y();
    if (x + width > body_.client().cx) x = body_.client().cx - width;
    if (y + height > body_.client().cy) y = body_.client().cy - height;
    window->move(x, y, width, height);
    window->setFocus();
    // From here the control's accept and cancel keys and its destruction notice reach
    // handleMessage.
    window->link(this);
  }
  broadcastEvent(HGridEvent::kEditorPlaced, 0, 0);
}

void HGridView::storeEditorValue() {
  if (!editor_ || !currentIsValid()) return;
  void* object = rows_->at(order_.rowAt(currentPosition_));
  const HColumnBinding* binding = mapping_->binding(currentColumn_);
  binding->transferValue(object, editor_, 1);
  // The cell is made anew from the object, so it shows the value as stored rather than as typed.
  // It takes the selected colours because the edited cell is the current one.
  HGridCell* cell = cellFor(currentPosition_, currentColumn_);
  cell->setColors(cellBackground(currentPosition_, currentColumn_, 1),
                  cellTextColor(currentPosition_, currentColumn_, 1));
  body_.putCell(currentColumn_, currentPosition_, cell, false);
  body_.paintRange(currentColumn_, currentPosition_, currentColumn_, currentPosition_);
}

void HGridView::endEditing(int store) {
  if (!editor_) return;
  if (store) storeEditorValue();
  HValueHolderBase* editor = editor_;
  // Cleared before the deletion, because losing the control can move the focus, and focusLost
  // would otherwise store from an editor being destroyed.
  editor_ = nullptr;
  if (HWindow* window = editor->owner()) window->unlink(this);
  deleteEditor(editor);
  postEvent(HGridEvent::kEditingEnded, order_.rowAt(currentPosition_), 0);
  body_.setFocus();
}

void HGridView::clickCell(const HPoint& point) {
  if (!currentIsValid() || readOnly_ || *columnReadOnly_.at(currentColumn_)) return;
  HGridCell* cell = body_.table().cellAt(currentColumn_, currentPosition_);
  if (!cell) return;
  const HBox box = body_.visibleCellBox(currentColumn_, currentPosition_);
  // The cell gets the point relative to its own corner: x 47 in a cell whose left edge is 40
  // becomes 7.
  const HPoint inCell(point.x - box.left, point.y - box.top);
  const HRect rect(0, 0, box.right - box.left, box.bottom - box.top);
  // A clickable cell holds the value itself: the click changes it and it is stored at once,
  // without an editor. Other cells decide by the point whether an editor opens.
  if (HValueGridCell* clickable = cell->clickable()) {
    clickable->click(inCell, rect);
    const int row = order_.rowAt(currentPosition_);
    mapping_->binding(currentColumn_)->transferValue(rows_->at(row), clickable, 1);
    body_.paintRange(currentColumn_, currentPosition_, currentColumn_, currentPosition_);
    postEvent(HGridEvent::kEditingEnded, row, 0);
  } else if (cell->wantsEditor(inCell, rect)) {
    startEditing();
  }
}

// Serves the implicit requests, Down on the last row and activation of an empty list, which need
// autoAppend. The Insert key broadcasts its request without these conditions.
void HGridView::newRowRequest() {
  if (!editor_ && autoAppend) broadcastEvent(HGridEvent::kNewRowRequested, 0, 0);
}

void HGridView::onBodyKey(int key) {
  switch (key) {
    case kKeyEnter:
      if (!editor_) startEditing();
      // Reached without an editor when the cell cannot be edited; Enter then accepts the row
      // instead.
      if (!editor_) postAccept();
      return;
    case kKeyLeft: selectCell(currentPosition_, currentColumn_ - 1); return;
    case kKeyUp: selectCell(currentPosition_ - 1, currentColumn_); return;
    case kKeyRight: selectCell(currentPosition_, currentColumn_ + 1); return;
    case kKeyDown:
      if (currentPosition_ + 1 < order_.count()) {
        selectCell(currentPosition_ + 1, currentColumn_);
      } else {
        newRowRequest();
      }
      return;
    case kKeyInsert: broadcastEvent(HGridEvent::kNewRowRequested, 0, 0); return;
    case kKeyDelete: broadcastEvent(HGridEvent::kDeleteRequested, announcedRow_, 0); return;
    case kKeyF12: postAccept(); return;
    default: break;
  }
  if (key >= kKeyDigit0 && key <= kKeyDigit9 && !editor_) {
    // The digit was typed before the editor existed, so it is handed to the new control, which
    // would otherwise miss the first character.
    startEditing();
    if (editor_ && editor_->owner()) {
      HCharRequest typed(key);
      editor_->owner()->handleMessage(&typed);
    }
  }
}

void HGridView::onBodyMouse(std::int32_t code, const HPoint& point) {
  // A press elsewhere in the body stores and closes the editor. Moves and the left release are
  // excepted, since the release that follows the opening press would close the editor at once.
  if (editor_ && code != HMouseEvent::kMove && code != HMouseEvent::kLeftUp) endEditing(1);
  const HGridPlace place = body_.hitTest(point);
  if (place.column >= 0 && place.row >= 0) {
    switch (code) {
      case HMouseEvent::kLeftDown:
        selectCell(place.row, place.column);
        clickCell(point);
        break;
      case HMouseEvent::kDoubleClick:
        // A double click accepts the current row as Enter does, so that a
        // list closes on it with the row chosen.
        startEditing();
        if (!editor_) postAccept();
        break;
      case HMouseEvent::kRightDown: selectCell(place.row, place.column); break;
      default: break;
    }
  }
  if (!editor_) {
    // Passed on as the grid's own event, so the point is shifted by the body's place and the
    // client area's offset.
    HMouseEvent moved(code, HKeyState::instance().modifierState(), this,
                      HPoint(point.x + body_.x() + client().x, point.y + body_.y() + client().y));
    post(&moved);
  }
}

void HGridView::insertRow(int select) {
  if (!rows_) return;
  // The new row goes directly below the current one: with 4 rows and position 1 current, row index
  // 4 is shown at position 2. The current position itself does not shift.
  const int position = order_.count() == 0 ? 0 : currentPosition_ + 1;
  // The order comes first, because fillRow finds the new object through it, and the body needs the
  // gap before cells are put there.
  order_.insertRow(position);
  body_.insertRow(position, true);
  fillRow(position, true);
  if (order_.count() == 1) applyColumnWidths();
  if (select) selectCell(position, currentColumn_);
}

void HGridView::removeRow(int rowIndex) {
  if (!rows_ || rowIndex < 0 || rowIndex >= order_.count()) return;
  // Read before the order drops the row, as the body still has to remove that position.
  const int position = order_.positionOf(rowIndex);
  order_.removeRow(rowIndex);
  body_.removeRow(position, true);
  // The row indexes after the removed one have moved down, so the old number could now name
  // another object.
  announcedRow_ = -1;
  // Removing position 2 while 5 is current gives 4, the same object. Removing the current row
  // selects the one above it, or the new first row if it was at the top.
  if (currentPosition_ >= position) --currentPosition_;
  if (currentPosition_ >= order_.count()) currentPosition_ = order_.count() - 1;
  if (currentPosition_ < 0) currentPosition_ = 0;
  selectCell(currentPosition_, currentColumn_);
}

void HGridView::refreshRow(int rowIndex) {
  if (!rows_ || rowIndex < 0 || rowIndex >= order_.count()) return;
  const int position = order_.positionOf(rowIndex);
  fillRow(position, true);
  if (position == currentPosition_) paintCurrent(1);
}

int HGridView::handleMessage(HMessage* message) {
  if (message->type == kKeyEventType) {
    const auto* key = static_cast<HKeyEvent*>(message);
    // Keys from the editor's control stop here: accept stores and closes, cancel closes without
    // storing, and others are taken without effect.
    if (editor_ && editor_->owner() && key->sender == editor_->owner()) {
      if (key->key == kKeyAccept) endEditing(1);
      if (key->key == kKeyCancel) endEditing(0);
      return 1;
    }
    if (key->sender == &body_) {
      onBodyKey(key->key);
      return 1;
    }
    return HChildWindow::handleMessage(message);
  }
  if (message->type == kMouseEventType) {
    const auto* mouse = static_cast<HMouseEvent*>(message);
    if (mouse->sender == &body_) {
      onBodyMouse(mouse->code, mouse->point);
      return 1;
    }
    if (mouse->sender == &header_ && mouse->code == HMouseEvent::kDoubleClick) sortOrderDialog();
    return 1;
  }
  if (message->type == kCellTableChangedType) {
    const auto* change = static_cast<HCellTableChanged*>(message);
    // Widths are read from the header once the button is released, not during the drag. Both panes
    // have the same widths by then, because each drag step is copied across below.
    if (change->code == kTableButtonReleased && settings_ && mapping_) {
      for (int c = 0; c < columnCount(); ++c) {
        if (HColumnSetting* setting = settings_->find(mapping_->binding(c)->name())) {
          setting->width = header_.columnWidth(c);
        }
      }
      postEvent(HGridEvent::kWidthsStored, 0, 0);
    } else if (change->code == kTableColumnDragged) {
      HGridPane& from = change->source == static_cast<HNotifier*>(&body_) ? body_ : header_;
      HGridPane& to = &from == &body_ ? header_ : body_;
      to.setColumnWidth(change->column, from.columnWidth(change->column), true);
    }
    return 1;
  }
  if (message->type == kNotifyMessageType) {
    const auto* notice = static_cast<HNotifyMessage*>(message);
    // The control was destroyed from elsewhere, so the pointer is dropped without storing or
    // deleting.
    if (editor_ && editor_->owner() && HNotifyMessage::isDestructionOf(message, editor_->owner())) {
      editor_ = nullptr;
      return 1;
    }
    if (notice->sender == &body_ && notice->code == kNotifyActivated) {
      // Activating the body while a cell is being edited sends the focus on to the editor; in an
      // empty list it may ask for a first row.
      if (editor_ && editor_->owner()) {
        editor_->owner()->setFocus();
      } else if (rows_ && rows_->count() == 0) {
        newRowRequest();
      }
      return 1;
    }
  }
  return HChildWindow::handleMessage(message);
}

void HGridView::sortOrderDialog() {
  if (!settings_ || !mapping_) return;
  HPageDialog dialog(nullptr, nullptr, kSortDialogX, kSortDialogY);
  dialog.form()->setTitle(langText("Sort order", "Порядок сортировки"));
  dialog.addFieldAt(nullptr, &settings_->items, new HSortOrderType);
  if (!dialog.runModal()) return;
  // Uses makeSortKeys rather than applyTo, which would also reset the columns' read-only flags
  // from the settings. The refresh then sorts by the new keys and returns to the first cell.
  settings_->makeSortKeys(*mapping_, sortKeys_);
  postEvent(HGridEvent::kSortChanged, 0, 0);
  refresh();
}
