/*
 * Turns the outline's rows into a scrolling, clickable window. User actions and calls from outside
 * change the outline first; the scroll ranges are then recomputed and the view is repainted from
 * the affected row down or invalidated whole. The outline works in content coordinates, so hit
 * tests add the view origin to a client point and drawing sets the canvas origin to its negative.
 * The origin is not stored but derived from the scroll bar positions on each use. The current row
 * and the drop target are row indexes shared by selection, drag and painting, so they have to be
 * settled before anything is drawn.
 */
#include "window/views/tree/HTreeView.h"

#include <algorithm>

#include "foundation/io/HTreeNode.h"
#include "foundation/notify/HNotifyMessage.h"
#include "window/core/HCanvas.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HScrollBar.h"
#include "window/core/HWindowCanvas.h"
#include "window/core/applicationColours.h"
#include "window/core/frameKeys.h"
#include "window/core/screenMetrics.h"
#include "window/views/scene/HLayoutItem.h"

namespace {
// Room left beyond the last row in the preferred size.
constexpr int kSizeMargin = 4;
const HColor kGuideGrey(127, 127, 127);
const HColor kBlack(0, 0, 0);

// An unchecked downcast: pass only what horizontalBar() or verticalBar() returned. Null stays
// null.
HScrollBar* barOf(HWindow* bar) { return static_cast<HScrollBar*>(bar); }
}  // namespace

HTreeView::HTreeView(HWindow* parent, HTreeSource* source, int x, int y, int width, int height, int border)
    : HChildWindow(parent, x, y, width, height, border),
      outline_(2 * standardCellSize().cx, HTreeOutline::boxSizeFor(standardCellSize().cx, standardCellSize().cy)),
      rowBackground_(applicationColour(HAppSettings::kWindow)),
      rowText_(applicationColour(HAppSettings::kWindowText)),
      selectedBackground_(applicationColour(HAppSettings::kHighlight)),
      selectedText_(applicationColour(HAppSettings::kHighlightText)) {
  setSource(source);
}

HTreeView::~HTreeView() = default;

// Posts no HTreeEvent, although the current row goes back to 0. A null source leaves the view
// without rows.
void HTreeView::setSource(HTreeSource* source) {
  source_ = source;
  current_ = 0;
  dropTarget_ = -1;
  HWindowCanvas canvas(this);
  outline_.reset(source_ ? source_->root() : nullptr, &canvas);
  // expand(0) returns early when the root has no children or there is no root, so the ranges and
  // the repaint cannot be left to it.
  updateScrollBars();
  expand(0);
  invalidate();
}

// The two bars count differently: the horizontal position is used directly as x, while the
// vertical one is a number of shown rows that originY() turns into a y. A missing bar counts as
// position 0.
HPoint HTreeView::viewOrigin() const {
  const HWindow* horizontal = horizontalBar();
  const HWindow* vertical = verticalBar();
  const int x = horizontal ? static_cast<const HScrollBar*>(horizontal)->position() : 0;
  const int position = vertical ? static_cast<const HScrollBar*>(vertical)->position() : 0;
  return HPoint(x, outline_.originY(position));
}

int HTreeView::rowAt(const HPoint& point) const {
  const HPoint origin = viewOrigin();
  // From client to content coordinates: with the origin at y 48, a click at y 10 looks for the row
  // at y 58.
  return outline_.rowAt(HPoint(point.x + origin.x, point.y + origin.y));
}

void HTreeView::updateScrollBars() {
  const HTreeOutline::ScrollRanges ranges = outline_.scrollRanges(viewOrigin().y, client().cx, client().cy);
  if (HWindow* horizontal = horizontalBar())
    barOf(horizontal)->setRange(0, ranges.horizontalMax, ranges.horizontalPage);
  if (HWindow* vertical = verticalBar()) barOf(vertical)->setRange(0, ranges.verticalMax, ranges.verticalPage);
}

void HTreeView::notifySized() {
  HChildWindow::notifySized();
  updateScrollBars();
}

int HTreeView::onCommand(HWindow* source, HMessage* message) {
  if (source && (source == verticalBar() || source == horizontalBar())) {
    // Painting reads the bar positions afresh, so a repaint is all that a scroll needs.
    invalidate();
    return 1;
  }
  return HChildWindow::onCommand(source, message);
}

void HTreeView::expand(int row) {
  HWindowCanvas canvas(this);
  if (!outline_.expand(row, &canvas)) return;
  updateScrollBars();
  repaintFrom(row);
}

void HTreeView::collapse(int row) {
  // The outline works on a copy, so comparing it with current_ afterwards tells whether the
  // selection was inside the hidden subtree and has moved to this row.
  int current = current_;
  if (!outline_.collapse(row, current)) return;
  const bool moved = current != current_;
  current_ = current;
  updateScrollBars();
  repaintFrom(row);
  if (moved) announceSelection();
}

void HTreeView::toggle(int row) {
  if (outline_.row(row).expanded) {
    collapse(row);
  } else {
    expand(row);
  }
}

void HTreeView::select(int row) {
  // The inner max keeps the upper bound at 0 when there are no rows; std::clamp requires that it
  // is not below the lower one.
  row = std::clamp(row, 0, std::max(outline_.count() - 1, 0));
  if (row == current_) return;
  const int old = current_;
  // Set before both repaints, because paintRow() compares with current_ to choose the colours: the
  // old row must already count as unselected.
  current_ = row;
  repaintRow(old);
  repaintRow(current_);
  announceSelection();
}

void HTreeView::announceSelection() {
  HTreeEvent event(this);
  post(&event);
}

void HTreeView::postAccept() {
  HKeyEvent accept(kKeyAccept, 0, this);
  post(&accept);
}

void HTreeView::ensureVisible(int row) {
  HWindow* vertical = verticalBar();
  if (!vertical) return;
  const int position = barOf(vertical)->position();
  const int wanted = outline_.positionShowing(row, position, client().cy);
  if (wanted == position) return;
  barOf(vertical)->setPosition(wanted);
  invalidate();
}

void HTreeView::selectNode(HTreeNode* node) {
  HWindowCanvas canvas(this);
  const int row = outline_.reveal(node, &canvas);
  if (row < 0) return;
  updateScrollBars();
  // The path to the node may have opened at several levels, so the whole view is redrawn rather
  // than the part below one row.
  invalidate();
  select(row);
}

void HTreeView::refreshNode(HTreeNode* node) {
  HWindowCanvas canvas(this);
  int current = current_;
  bool lost = false;
  const int row = outline_.refresh(node, &canvas, current, lost);
  if (row < 0) return;
  current_ = current;
  // Rows below may have moved: the next move over the view finds its
  // drop target again.
  dropTarget_ = -1;
  updateScrollBars();
  repaintFrom(row);
  // Announced only when the current node lost its row; if it merely got another index, the
  // selection is still the same node.
  if (lost) announceSelection();
}

void HTreeView::removeNode(HTreeNode* node) {
  // Checked beforehand because remove() returns -1 both for a node without a row and for a removed
  // root, and the latter still needs the update below.
  if (outline_.indexOf(node) < 0) return;
  HWindowCanvas canvas(this);
  int current = current_;
  bool lost = false;
  const int parent = outline_.remove(node, &canvas, current, lost);
  current_ = current;
  dropTarget_ = -1;
  updateScrollBars();
  // After the root is removed, parent is -1 and the repaint starts at row 0.
  repaintFrom(std::max(parent, 0));
  if (lost) announceSelection();
}

void HTreeView::onKey(int key) {
  HChildWindow::onKey(key);
  switch (key) {
    case kKeyLeft: collapse(current_); break;
    case kKeyRight: expand(current_); break;
    case kKeyUp:
    case kKeyDown: {
      const int next = outline_.nextShown(current_, key == kKeyUp ? -1 : 1);
      // Scrolling comes first so that select() repaints the rows at their new place. At either end
      // nextShown() returns the same row and select() does nothing.
      ensureVisible(next);
      select(next);
      break;
    }
    default: break;
  }
}

// The farthest right and bottom edges of the shown rows plus the margin: edges at 120 and 64 give
// 124 by 68, and no rows give 4 by 4.
void HTreeView::getSize(HSize& size) const {
  int right = 0;
  int bottom = 0;
  for (int r = 0; r < outline_.count(); ++r) {
    const HTreeRow& row = outline_.row(r);
    if (!row.visible) continue;
    right = std::max(right, row.bounds.x + row.bounds.cx);
    bottom = std::max(bottom, row.bottom());
  }
  size = HSize(right + kSizeMargin, bottom + kSizeMargin);
}

void HTreeView::paintRow(HCanvas& canvas, int index, bool whole) {
  const HTreeRow& row = outline_.row(index);
  if (!row.visible || !row.label) return;
  // While a drop target is set it takes the highlight away from the current row, so at most one
  // row is highlighted.
  const bool highlighted = index == dropTarget_ || (index == current_ && dropTarget_ < 0);
  // The name is the label, or the node's own item when it gives one.
  HLayoutItem* name = row.icon ? row.icon.get() : row.label.get();
  const HRect& label = name->bounds;
  if (highlighted) {
    canvas.fillRect(label.x, label.y, label.x + label.cx, label.y + label.cy, &selectedBackground_);
    name->setColor(&selectedBackground_, &selectedText_);
  } else {
    // Needed when a single row is redrawn in place, to wipe an earlier highlight. Callers that
    // pass false paint on a background already filled.
    if (whole) canvas.fillRect(label.x, label.y, label.x + label.cx, label.y + label.cy, &rowBackground_);
    name->setColor(&rowBackground_, &rowText_);
  }
  const HBox clip = canvas.clip();
  const HRect clipRect(clip);
  // The row's items were measured with this same font selected, so the drawn text matches their
  // bounds.
  canvas.selectFont(nullptr);
  if (row.icon) row.icon->draw(canvas, clipRect);
  row.label->draw(canvas, clipRect);
  const HTreeOutline::Guides guides = outline_.guides(index);
  if (guides.hasBox) {
    // The box is filled before the lines are drawn; the other way round it would cover the plus or
    // minus.
    canvas.fillRect(guides.box.left, guides.box.top, guides.box.right, guides.box.bottom, &rowBackground_);
    canvas.frameRect(guides.box.left, guides.box.top, guides.box.right, guides.box.bottom, &kGuideGrey, 1);
  }
  for (const HTreeOutline::Line& line : guides.lines)
    canvas.drawLine(line.x1, line.y1, line.x2, line.y2, line.black ? &kBlack : &kGuideGrey, 1);
}

void HTreeView::paint(HCanvas& canvas) {
  HChildWindow::paint(canvas);
  const HPoint origin = viewOrigin();
  canvas.setOrigin(-origin.x, -origin.y);
  const int first = outline_.rowAtShown(barOf(verticalBar()) ? barOf(verticalBar())->position() : 0);
  // Rows come in top-down order, so the first shown row below the client area ends the loop.
  // Hidden rows are left out of that test because layout places only shown ones.
  for (int r = std::max(first, 0); r < outline_.count(); ++r) {
    if (outline_.row(r).visible && outline_.row(r).bounds.y > origin.y + client().cy) break;
    paintRow(canvas, r, false);
  }
  canvas.setOrigin(0, 0);
}

void HTreeView::repaintFrom(int index) {
  if (!hwnd()) return;
  HWindowCanvas canvas(this);
  const HPoint origin = viewOrigin();
  canvas.setOrigin(-origin.x, -origin.y);
  const int top = outline_.row(index).bounds.y;
  // Clears down to the bottom of the client area, not just to the last row, so that rows which
  // moved up after a collapse leave nothing behind.
  canvas.fillRect(origin.x, top, origin.x + client().cx, origin.y + client().cy, &background());
  for (int r = std::max(index, 0); r < outline_.count(); ++r) {
    if (outline_.row(r).visible && outline_.row(r).bounds.y > origin.y + client().cy) break;
    paintRow(canvas, r, false);
  }
}

void HTreeView::repaintRow(int index) {
  if (!hwnd() || index < 0 || index >= outline_.count()) return;
  HWindowCanvas canvas(this);
  const HPoint origin = viewOrigin();
  canvas.setOrigin(-origin.x, -origin.y);
  paintRow(canvas, index, true);
}

void HTreeView::leftDown(const HPoint& point) {
  const int row = rowAt(point);
  if (row >= 0) {
    select(row);
    if (notifyOnClick) postAccept();
  } else {
    const HPoint origin = viewOrigin();
    // The box lies outside the row's bounds, so clicking it opens or closes the row without
    // selecting it.
    const int box = outline_.expanderAt(HPoint(point.x + origin.x, point.y + origin.y));
    if (box >= 0) toggle(box);
  }
  HChildWindow::leftDown(point);
}

void HTreeView::doubleClick(const HPoint& point) {
  HChildWindow::doubleClick(point);
  // Off the rows a double click selects and opens nothing.
  const int row = rowAt(point);
  if (row < 0) return;
  select(row);
  toggle(row);
  // Posted last, so listeners find the new current row and its changed expansion in place.
  postAccept();
}

void HTreeView::rightDown(const HPoint& point) {
  const int row = rowAt(point);
  if (row >= 0) select(row);
  HChildWindow::rightDown(point);
}

int HTreeView::acceptsDrop(HDragOffer* data, const HPoint& point) {
  const int old = dropTarget_;
  int row = rowAt(point);
  if (row >= 0 && !(source_ && source_->canDrop(outline_.row(row).node, data))) row = -1;
  dropTarget_ = row;
  // With row 2 current and the target moving from 3 to 5, row 3 and row 2 are drawn plain and row
  // 5 highlighted. The current row is repainted too because it loses or regains the highlight as a
  // target comes or goes.
  if (old != row && old >= 0) repaintRow(old);
  repaintRow(current_);
  if (row >= 0) repaintRow(row);
  return row >= 0 ? 1 : 0;
}

void HTreeView::dragLeft() {
  const int old = dropTarget_;
  dropTarget_ = -1;
  if (old >= 0) repaintRow(old);
  repaintRow(current_);
}

int HTreeView::drop(HDragOffer* data, const HPoint& point) {
  if (rowAt(point) < 0 || !source_) return 0;
  // The node comes from the target that acceptsDrop() stored; the point itself only has to lie on
  // a row.
  HTreeNode* node = dropTarget_ >= 0 ? outline_.row(dropTarget_).node : nullptr;
  return source_->drop(node, data) ? 1 : 0;
}
