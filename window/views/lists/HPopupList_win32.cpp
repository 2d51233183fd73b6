/*
 * Fills a one-column grid with texts and keeps one row highlighted as the selection. Keys, mouse
 * movement, clicks and values set from outside all go through select(), which clamps the index and
 * repaints only the two rows concerned. Accepting is separate: Enter or a click posts a key event
 * with this list as sender, and the receiver then reads the index through the value holder.
 */
#include "window/views/lists/HPopupList.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HKeyState.h"
#include "window/core/applicationColours.h"
#include "window/core/frameKeys.h"
#include "window/core/screenMetrics.h"
#include "window/views/grid/HGridCell.h"

namespace {
constexpr int kMaxRows = 15;
constexpr int kMaxCharacters = 40;
constexpr int kFrameAllowance = 5;
}  // namespace

HPopupList::HPopupList(HWindow* parent, const HPtrArray<char>* items, int x, int y, int width, int height, int border)
    : HGridPane(parent, x, y, width, height, border), items_(items) {
  keysRefused = 0;
  table().setGridLines(0);
  fill();
}

void HPopupList::paintRow(int index, bool selected) {
  HGridCell* cell = table().cellAt(0, index);
  if (!cell) return;
  cell->setColors(applicationColour(selected ? HAppSettings::kHighlight : HAppSettings::kWindow),
                  applicationColour(selected ? HAppSettings::kHighlightText : HAppSettings::kWindowText));
  paintRange(0, index, 0, index);
}

void HPopupList::fill() {
  clearTable();
  // With -1 the closing select(0) counts as a change; if 0 were left here it would return early
  // and the new first row would stay without its highlight.
  selected_ = -1;
  const int count = items_ ? items_->count() : 0;
  int total = 0;
  for (int i = 0; i < count; ++i) {
    auto* cell = new HTextGridCell(items_->at(i), 0);
    cell->setColors(applicationColour(HAppSettings::kWindow), applicationColour(HAppSettings::kWindowText));
    putCell(0, i, cell, false);
    total += rowHeight(i);
  }
  const HSize cellSize = standardCellSize();
  // With cells 8 wide and 16 high, 20 rows of 16 total 320 and are cut to 15 * 16 = 240, so the
  // list is resized to a height of 245. The width is cut at 40 * 8 = 320 in the same way.
  int height = kMaxRows * cellSize.cy;
  if (total < height) height = total;
  int width = this->width() > columnWidth(0) ? this->width() : columnWidth(0);
  if (width > kMaxCharacters * cellSize.cx) width = kMaxCharacters * cellSize.cx;
  resize(width + kFrameAllowance, height + kFrameAllowance);
  invalidate();
  select(0);
}

void HPopupList::select(int index) {
  const int count = items_ ? items_->count() : 0;
  // The upper bound comes first: an empty list turns any index into -1, which the next line lifts
  // to 0. With 5 items, 9 becomes 4 and -1 becomes 0, so the arrow keys stop at the ends.
  if (index >= count) index = count - 1;
  if (index < 0) index = 0;
  // Mouse moves within one row end here and cause no repainting.
  if (index == selected_) return;
  if (selected_ >= 0 && selected_ < count) paintRow(selected_, false);
  selected_ = index;
  if (count > 0) {
    paintRow(selected_, true);
    scrollIntoView(0, selected_);
  }
}

void HPopupList::postAccept() {
  HKeyEvent accept(kKeyAccept, HKeyState::instance().modifierState(), this);
  post(&accept);
}

void HPopupList::notifySized() {
  HGridPane::notifySized();
  setColumnWidth(0, client().cx, true);
}

void HPopupList::onKey(int key) {
  HGridPane::onKey(key);
  if (key == kKeyEnter) postAccept();
  if (key == kKeyUp) select(selected_ - 1);
  if (key == kKeyDown) select(selected_ + 1);
}

void HPopupList::onMouseMove(const HPoint& point) {
  HGridPane::onMouseMove(point);
  const HGridPlace place = hitTest(point);
  if (place.column == 0 && place.row >= 0) select(place.row);
}

void HPopupList::leftDown(const HPoint& point) {
  HGridPane::leftDown(point);
  const HGridPlace place = hitTest(point);
  if (place.column == 0 && place.row >= 0) {
    select(place.row);
    postAccept();
  } else if (!items_ || items_->count() == 0) {
    // The -1 is clamped to 0. A click on an empty list therefore still accepts, with index 0.
    select(-1);
    postAccept();
  }
}

void HPopupList::Value::setValue(const void* block) {
  list_->select(block ? *static_cast<const std::int32_t*>(block) : 0);
}

void* HPopupList::Value::getValueCopy() { return new std::int32_t(list_->selected()); }

void HPopupList::Value::freeValueCopy(void* block) { delete static_cast<std::int32_t*>(block); }
