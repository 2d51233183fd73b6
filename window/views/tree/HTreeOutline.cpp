/*
 * Keeps a tree as one flat list of rows in display order, where a row's descendants are the run of
 * deeper rows right after it. Children are loaded on the first expand; later expands and collapses
 * only change visible flags, so the list also holds hidden rows. Each public change to the rows
 * ends in layout, which places the visible ones from the changed row down. Row indexes shift when
 * rows are added or removed, so collapse, refresh and remove also correct the caller's current
 * index.
 */
#include "window/views/tree/HTreeOutline.h"

#include <algorithm>
#include <utility>

#include "foundation/io/HTreeNode.h"
#include "window/views/scene/HLayoutItem.h"

namespace {
// Rows start this far right of their level, and the label this far right
// of the icon.
constexpr int kMargin = 4;
constexpr int kMinBox = 9;
}  // namespace

HTreeOutline::HTreeOutline(int indent, int box) : indent_(indent), box_(box) {}

int HTreeOutline::boxSizeFor(int cellWidth, int cellHeight) {
  int box = std::max(cellWidth * 6 / 5, kMinBox);
  // The minimum is applied first, so a low cell can still push the box below it. The last step
  // makes the size odd, which gives the box a middle pixel: a cell of 10 by 20 gives 12, then 13.
  box = std::min(box, cellHeight - 3);
  return box | 1;
}

void HTreeOutline::reset(HTreeNode* root, HTextMeasurer* measurer) {
  rows_.clear();
  if (root) rows_.emplace_back(root, 0, measurer);
  layout(0);
}

const HTreeRow& HTreeOutline::row(int index) const {
  // One shared empty row answers every bad index, so callers get a valid reference without a range
  // check.
  static const HTreeRow none;
  return index >= 0 && index < count() ? rows_[static_cast<std::size_t>(index)] : none;
}

int HTreeOutline::indexOf(const HTreeNode* node) const {
  if (!node) return -1;
  for (int i = 0; i < count(); ++i)
    if (rows_[i].node == node) return i;
  return -1;
}

int HTreeOutline::subtreeEnd(int index) const {
  if (index < 0 || index >= count()) return index;
  // The end is exclusive: with depths 0, 1, 2, 1 the subtree of row 1 ends at 3, and a leaf ends
  // right after itself.
  int end = index + 1;
  while (end < count() && rows_[end].depth > rows_[index].depth) ++end;
  return end;
}

bool HTreeOutline::expand(int index, HTextMeasurer* measurer) {
  if (index < 0 || index >= count()) return false;
  HTreeRow& parent = rows_[index];
  if (!parent.hasChildren()) return false;
  if (!parent.childrenLoaded()) {
    // Node and depth are copied because the insert below can move the rows in memory and leave
    // parent dangling; after it the row is reached by index again.
    HTreeNode* node = parent.node;
    const int depth = parent.depth;
    const int wanted = node ? node->childCount() : 0;
    std::vector<HTreeRow> children;
    for (int i = 0; i < wanted; ++i) {
      // A node that reports more children than it gives shows those it has.
      if (HTreeNode* child = node->childAt(i)) children.emplace_back(child, depth + 1, measurer);
    }
    rows_.insert(rows_.begin() + index + 1, std::make_move_iterator(children.begin()),
                 std::make_move_iterator(children.end()));
    rows_[index].childCount = static_cast<int>(children.size());
  } else {
    // The limit is the greatest depth that may show at this point. A collapsed row at depth 1
    // leaves it at 1, so its children at depth 2 stay hidden; an expanded one raises it to 2. This
    // brings back the state from before a collapse.
    int limit = parent.depth + 1;
    const int end = subtreeEnd(index);
    for (int r = index + 1; r < end; ++r) {
      HTreeRow& row = rows_[r];
      if (row.depth > limit) {
        row.visible = 0;
        continue;
      }
      row.visible = 1;
      limit = row.expanded ? row.depth + 1 : row.depth;
    }
  }
  rows_[index].expanded = 1;
  layout(index);
  return true;
}

bool HTreeOutline::collapse(int index, int& current) {
  if (index < 0 || index >= count() || !rows_[index].hasChildren()) return false;
  const int end = subtreeEnd(index);
  // Descendants are hidden but keep their expanded flags, which expand reads to show the same rows
  // again.
  for (int r = index + 1; r < end; ++r) rows_[r].visible = 0;
  // A current row that is now hidden gives way to the collapsed row.
  if (current > index && current < end) current = index;
  rows_[index].expanded = 0;
  layout(index);
  return true;
}

// Matches the rows below index with the node's present children. Children that remain keep their
// rows, including loaded descendants and expanded state; new ones get a fresh row and the rest are
// dropped. currentLost is only ever set to true, so the caller must clear it beforehand. Positions
// are left to the caller's layout.
void HTreeOutline::reloadChildren(int index, HTextMeasurer* measurer, int& current, bool& currentLost) {
  const int depth = rows_[index].depth;
  const int oldEnd = subtreeEnd(index);
  const HTreeNode* currentNode = current > index && current < oldEnd ? rows_[current].node : nullptr;
  const bool currentInside = current > index && current < oldEnd;

  // One run per old child: the child's row and its descendants.
  std::vector<std::vector<HTreeRow>> oldRuns;
  for (int r = index + 1; r < oldEnd; ++r) {
    // The second test makes sure that there is a run to append to.
    if (rows_[r].depth == depth + 1 || oldRuns.empty()) oldRuns.emplace_back();
    oldRuns.back().push_back(std::move(rows_[r]));
  }
  HTreeNode* node = rows_[index].node;
  const int wanted = node ? node->childCount() : 0;
  // A new child is shown when its parent shows its children.
  const int shown = rows_[index].visible && rows_[index].expanded ? 1 : 0;
  std::vector<HTreeRow> children;
  int made = 0;
  for (int k = 0; k < wanted; ++k) {
    HTreeNode* child = node->childAt(k);
    if (!child) continue;
    ++made;
    auto old = std::find_if(oldRuns.begin(), oldRuns.end(), [child](const std::vector<HTreeRow>& run) {
      // A run already taken is empty and is skipped here, so a child given twice gets a new row
      // the second time.
      return !run.empty() && run.front().node == child;
    });
    if (old != oldRuns.end()) {
      for (HTreeRow& row : *old) children.push_back(std::move(row));
      old->clear();
      continue;
    }
    children.emplace_back(child, depth + 1, measurer);
    children.back().visible = shown;
  }
  // The runs of children that are gone go here, with their items.
  oldRuns.clear();
  // These rows were moved from above and hold nothing of use any more.
  rows_.erase(rows_.begin() + index + 1, rows_.begin() + oldEnd);
  const int newCount = static_cast<int>(children.size());
  rows_.insert(rows_.begin() + index + 1, std::make_move_iterator(children.begin()),
               std::make_move_iterator(children.end()));
  rows_[index].childCount = made;

  // With three old rows and five new ones the shift is 2, so a current row below the subtree moves
  // from 8 to 10.
  const int shift = newCount - (oldEnd - index - 1);
  if (currentInside) {
    int found = -1;
    for (int r = index + 1; r < index + 1 + newCount && found < 0; ++r)
      if (rows_[r].node == currentNode) found = r;
    if (found >= 0) {
      current = found;
    } else {
      // The current node is gone, so its nearest surviving place is the reloaded row.
      current = index;
      currentLost = true;
    }
  } else if (current >= oldEnd) {
    current += shift;
  }
}

int HTreeOutline::refresh(const HTreeNode* node, HTextMeasurer* measurer, int& current, bool& currentLost) {
  const int index = indexOf(node);
  if (index < 0) return -1;
  rows_[index].buildItems(measurer);
  if (rows_[index].childrenLoaded()) {
    reloadChildren(index, measurer, current, currentLost);
  } else {
    HTreeRow& row = rows_[index];
    // Nothing is loaded below it: it shows a plus box again when the node
    // has children now.
    row.childCount = row.node ? -row.node->childCount() : 0;
    row.expanded = 0;
  }
  layout(index);
  return index;
}

int HTreeOutline::remove(const HTreeNode* node, HTextMeasurer* measurer, int& current, bool& currentLost) {
  const int index = indexOf(node);
  if (index < 0) return -1;
  const int end = subtreeEnd(index);
  // The parent is the nearest row above with a smaller depth. It is looked up before the erase,
  // while the row at index is still there to compare with.
  int parent = index - 1;
  while (parent >= 0 && rows_[parent].depth >= rows_[index].depth) --parent;
  rows_.erase(rows_.begin() + index, rows_.begin() + end);
  if (current >= index && current < end) {
    // The parent takes over as current; without one the index becomes 0, even if no rows are left.
    current = std::max(parent, 0);
    currentLost = true;
  } else if (current >= end) {
    current -= end - index;
  }
  // The removed row had no parent, so there are no children to read again.
  if (parent < 0) {
    layout(0);
    return -1;
  }
  if (rows_[parent].childCount > 0) --rows_[parent].childCount;
  // This asks the parent node for its children again, so a node that it still gives can come back
  // as a new row.
  refresh(rows_[parent].node, measurer, current, currentLost);
  return parent;
}

int HTreeOutline::reveal(HTreeNode* node, HTextMeasurer* measurer) {
  std::vector<HTreeNode*> path;
  for (HTreeNode* n = node; n; n = n->parent()) path.push_back(n);
  std::reverse(path.begin(), path.end());
  std::size_t next = 0;
  // Walks down the path from the root. Expanding a row puts its children right after it, so the
  // same forward scan meets the next node of the path; count is read afresh because the list
  // grows. If the node is not found, the ancestors opened on the way stay expanded.
  for (int r = 0; r < count() && next < path.size(); ++r) {
    if (rows_[r].node != path[next]) continue;
    if (next + 1 == path.size()) return r;
    expand(r, measurer);
    ++next;
  }
  return -1;
}

void HTreeOutline::layout(int from) {
  if (from < 0) from = 0;
  int y = 0;
  // Rows above from keep their places, so y continues at the bottom of the nearest visible one.
  for (int r = std::min(from, count()) - 1; r >= 0; --r) {
    if (rows_[r].visible) {
      y = rows_[r].bottom();
      break;
    }
  }
  for (int r = from; r < count(); ++r) {
    HTreeRow& row = rows_[r];
    // Hidden rows keep outdated bounds, so code that reads bounds must check visible first.
    if (!row.visible) continue;
    // With an indent of 16, depth 0 starts at 20 and depth 1 at 36. levelX gives 12 and 28 for
    // them, so the box lies in the indent left of the row.
    const int x = (row.depth + 1) * indent_ + kMargin;
    row.bounds.x = x;
    row.bounds.y = y;
    if (row.icon) row.icon->moveTo(x, y);
    if (row.label) row.label->moveTo(x + row.iconWidth() + kMargin, y);
    y += row.bounds.cy;
  }
}

int HTreeOutline::rowAt(const HPoint& point) const {
  for (int r = 0; r < count(); ++r)
    if (rows_[r].visible && rows_[r].bounds.contains(point)) return r;
  return -1;
}

int HTreeOutline::levelX(int index) const { return row(index).depth * indent_ + indent_ / 2 + kMargin; }

int HTreeOutline::expanderAt(const HPoint& point) const {
  for (int r = 0; r < count(); ++r) {
    const HTreeRow& row = rows_[r];
    if (!row.visible || !row.hasChildren()) continue;
    // The full height of the row counts, not just the box. A bottom edge is also the next row's
    // top, and the upper row is tried first.
    if (point.y < row.bounds.y || point.y > row.bottom()) continue;
    const int d = levelX(r);
    if (point.x >= d - box_ / 2 && point.x <= d + box_ / 2) return r;
  }
  return -1;
}

// Direction is the step, 1 for down and -1 for up. With no visible row that way the index comes
// back unchanged.
int HTreeOutline::nextShown(int index, int direction) const {
  for (int r = index + direction; r >= 0 && r < count(); r += direction)
    if (rows_[r].visible) return r;
  return index;
}

HTreeOutline::Guides HTreeOutline::guides(int index) const {
  Guides out;
  if (index < 0 || index >= count()) return out;
  const HTreeRow& row = rows_[index];
  const int mid = row.bounds.y + row.bounds.cy / 2;
  const int d = levelX(index);
  // For a box of 9 this is 5, so the box runs from d - 4 to an exclusive d + 5 and is centred on
  // d. The strokes of its sign then run from 2 before the centre to 2 after it.
  const int half = (box_ + 1) / 2;
  out.lines.push_back({row.hasChildren() ? d + half : d, mid, row.bounds.x, mid, false});
  if (row.hasChildren()) {
    out.hasBox = true;
    out.box = HBox(d + half - box_, mid + half - box_, d + half, mid + half);
    out.lines.push_back({out.box.left + 2, mid, out.box.right - 3, mid, true});
    if (!row.expanded) out.lines.push_back({d, out.box.top + 2, d, out.box.bottom - 3, true});
  }
  if (index == 0) return out;
  // Stops at the previous sibling or the parent. Each row draws its line up to there, past the
  // sibling's descendants, so the pieces join into one line per level.
  int above = index - 1;
  while (above >= 0 && rows_[above].depth > row.depth) --above;
  if (above < 0) return out;
  const int from = row.hasChildren() ? mid + half - box_ : mid;
  const HTreeRow& other = rows_[above];
  int to;
  // Below a parent the line starts at its bottom edge; below a sibling it starts at the sibling's
  // box, or at its middle when it has none.
  if (other.depth < row.depth) {
    to = other.bottom();
  } else {
    const int otherMid = other.bounds.y + other.bounds.cy / 2;
    to = other.hasChildren() ? otherMid + half : otherMid;
  }
  out.lines.push_back({d, from, d, to, false});
  return out;
}

int HTreeOutline::shownCount() const {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const HTreeRow& r) { return r.visible != 0; }));
}

int HTreeOutline::shownIndexOf(int index) const {
  int shown = 0;
  for (int r = 0; r < index && r < count(); ++r)
    if (rows_[r].visible) ++shown;
  return shown;
}

int HTreeOutline::rowAtShown(int position) const {
  // Positions are clamped: a negative one means the first shown row and one past the end the last.
  // Only an outline with no shown row gives -1.
  if (position < 0) position = 0;
  int last = -1;
  int shown = 0;
  for (int r = 0; r < count(); ++r) {
    if (!rows_[r].visible) continue;
    if (shown == position) return r;
    last = r;
    ++shown;
  }
  return last;
}

int HTreeOutline::originY(int position) const {
  const int r = rowAtShown(position);
  return r >= 0 ? rows_[r].bounds.y : 0;
}

HTreeOutline::ScrollRanges HTreeOutline::scrollRanges(int origin, int clientWidth, int clientHeight) const {
  int right = 0;
  int shown = 0;
  int inView = 0;
  for (const HTreeRow& row : rows_) {
    if (!row.visible) continue;
    right = std::max(right, row.bounds.x + row.bounds.cx);
    ++shown;
    // Rows that are partly in view count too.
    if (row.bottom() >= origin && row.bounds.y <= origin + clientHeight) ++inView;
  }
  ScrollRanges ranges;
  ranges.horizontalMax = right + 3;
  ranges.horizontalPage = clientWidth;
  // The extra position makes up for a row that is only partly in view. With 20 rows shown and 8 in
  // view the maximum is 20, so a scroll bar that stops at maximum - page + 1 reaches 13 instead of
  // 12.
  if (inView < shown) ++shown;
  ranges.verticalMax = shown - 1;
  ranges.verticalPage = inView;
  return ranges;
}

int HTreeOutline::positionShowing(int index, int position, int clientHeight) const {
  if (index < 0 || index >= count() || !rows_[index].visible) return position;
  const int shown = shownIndexOf(index);
  // A row above the view becomes the top row.
  if (shown < position) return shown;
  const int bottom = rows_[index].bottom();
  if (bottom <= originY(position) + clientHeight) return position;
  // Goes up from the row for as long as its bottom still fits. With rows 20 high, a client height
  // of 100 and a bottom at 200, position 5 fits exactly and 4 does not, so the answer is 5. A row
  // taller than the client area is put at the top.
  int best = shown;
  for (int t = shown - 1; t >= 0; --t) {
    if (bottom - rows_[rowAtShown(t)].bounds.y > clientHeight) break;
    best = t;
  }
  return best;
}
