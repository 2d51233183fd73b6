/*
 * Sizes and places the cells of an HTML table. A layout resolves the spans, finds the column
 * widths by measuring the cells, then the row heights, and last moves each uncovered cell into its
 * box; every step reads what the earlier ones left in the cells and the width and height lists, so
 * the order is fixed. A nested table keeps the sizes of its measuring passes and answers from them
 * until the outermost layout starts a new generation. Painting and hit testing walk the same lists
 * and gaps, so they need a finished layout.
 */
#include "web/html/layout/HHtmlTableLayout.h"

#include <algorithm>
#include <cstdint>

#include "foundation/geometry/HPoint.h"
#include "window/views/scene/HPaintContext.h"

// Both counters are shared by all tables and changed without a lock, so layouts must not run on
// two threads at once. The depth tells a nested layout from the outermost one; the generation
// tells a size kept during this run from an older one.
int HHtmlTableLayout::layoutDepth_ = 0;
std::uint32_t HHtmlTableLayout::generation_ = 0;

namespace {
constexpr int kUnbounded = HPaintContext::kUnbounded;

// Sums are made in 64 bits and cut here, so many wide columns give kUnbounded at most instead of
// overflowing an int.
int clampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, -kUnbounded, kUnbounded));
}

// A page's length within what the table can size with.
HLength clampedLength(HLength length) {
  if (length.kind == HLength::kAbsolute) length.value = std::clamp(length.value, 0, HHtmlTableLayout::kMaxLength);
  if (length.kind == HLength::kPercent) length.value = std::clamp(length.value, 0, HHtmlTableLayout::kMaxPercent);
  return length;
}

// Several cells may state a length for the same column or row. Of two lengths of one kind the
// larger stays, while one of another kind replaces what is stored: absolute 50 and then absolute
// 80 leave 80, and 20 percent after that leaves 20 percent. Text that parses to no length changes
// nothing.
void mergeSpec(std::vector<HLength>& specs, int index, int limit, const char* text) {
  if (index < 0 || index >= limit) return;
  HLength parsed;
  parsed.parse(text);
  if (parsed.kind == HLength::kUnset) return;
  parsed = clampedLength(parsed);
  // Entries skipped by this growth hold a default length, the same value that columnSpec and
  // rowSpec give past the end.
  if (static_cast<int>(specs.size()) <= index) specs.resize(static_cast<std::size_t>(index) + 1);
  HLength& stored = specs[static_cast<std::size_t>(index)];
  if (stored.kind == parsed.kind)
    stored.value = std::max(stored.value, parsed.value);
  else
    stored = parsed;
}

// Counts the layouts of tables inside tables.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  // A copy would lower the counter a second time, and a nested table would then pass for the
  // outermost one.
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};
}  // namespace

HHtmlTableLayout::~HHtmlTableLayout() {
  for (std::vector<Cell>& row : rows_)
    for (Cell& c : row) delete c.item;
}

// Returns 0 and does not take the item when the position is refused; on 1 the table owns it. Rows
// and columns grow on demand, and the slots skipped on the way have no item, so code that walks
// the cells has to test for null.
int HHtmlTableLayout::setCell(int row, int column, HLayoutItem* item) {
  if (row < 0 || column < 0 || column >= kMaxColumns) return 0;
  if (static_cast<int>(rows_.size()) <= row) rows_.resize(static_cast<std::size_t>(row) + 1);
  std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
  if (static_cast<int>(cells.size()) <= column) cells.resize(static_cast<std::size_t>(column) + 1);
  Cell& target = cells[static_cast<std::size_t>(column)];
  // A position filled twice keeps the later item; the earlier is the
  // table's and goes.
  delete target.item;
  // The reset also drops the spans of the earlier item, so setSpans has to come after setCell.
  target = Cell();
  target.item = item;
  return 1;
}

// Spans for a slot that setCell has not made are ignored. The values are cut to fixed limits
// before they are narrowed to 16 bits; resolveSpans later fits them to the real size of the table.
void HHtmlTableLayout::setSpans(int row, int column, int rowspan, int colspan) {
  if (row < 0 || row >= rowCount()) return;
  std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(cells.size())) return;
  Cell& target = cells[static_cast<std::size_t>(column)];
  target.rowspan = static_cast<std::uint16_t>(std::clamp(rowspan, 1, kMaxRowSpan));
  target.colspan = static_cast<std::uint16_t>(std::clamp(colspan, 1, kMaxColSpan));
}

void HHtmlTableLayout::setColumnWidth(int column, const char* text) {
  mergeSpec(columnSpecs_, column, kMaxColumns, text);
}

// The limit is the present row count, so a height is dropped unless its row already exists. A
// column's width may come before any cell, as its limit is kMaxColumns.
void HHtmlTableLayout::setRowHeight(int row, const char* text) { mergeSpec(rowSpecs_, row, rowCount(), text); }

int HHtmlTableLayout::columnWidth(int column) const {
  return column >= 0 && column < columnCount() ? columnWidths_[static_cast<std::size_t>(column)] : 0;
}

int HHtmlTableLayout::rowHeight(int row) const {
  return row >= 0 && row < static_cast<int>(rowHeights_.size()) ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

// The pointer leads into the row's vector, so a setCell that lengthens that row can leave it
// dangling.
const HHtmlTableLayout::Cell* HHtmlTableLayout::cell(int row, int column) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
  return column >= 0 && column < static_cast<int>(cells.size()) ? &cells[static_cast<std::size_t>(column)] : nullptr;
}

HLength HHtmlTableLayout::columnSpec(int column) const {
  return column >= 0 && column < static_cast<int>(columnSpecs_.size()) ? columnSpecs_[static_cast<std::size_t>(column)]
                                                                       : HLength();
}

HLength HHtmlTableLayout::rowSpec(int row) const {
  return row >= 0 && row < static_cast<int>(rowSpecs_.size()) ? rowSpecs_[static_cast<std::size_t>(row)] : HLength();
}

// Counts slots, not spans: if the longest row has one slot, a colspan of 3 in it still gives 1,
// and resolveSpans then cuts that span to 1.
int HHtmlTableLayout::maxColumns() const {
  std::size_t longest = 0;
  for (const std::vector<Cell>& row : rows_) longest = std::max(longest, row.size());
  return static_cast<int>(longest);
}

// Each item, covered or not, shifts by the table's own offset, which keeps the alignment that
// place gave it.
void HHtmlTableLayout::moveTo(int x, int y) {
  if (x == bounds.x && y == bounds.y) return;
  const int dx = x - bounds.x;
  const int dy = y - bounds.y;
  setPosition(x, y);
  for (std::vector<Cell>& row : rows_)
    for (Cell& c : row)
      if (c.item) c.item->moveTo(c.item->bounds.x + dx, c.item->bounds.y + dy);
}

void HHtmlTableLayout::setColor(const HColor* background, const HColor* foreground) {
  for (std::vector<Cell>& row : rows_)
    for (Cell& c : row)
      if (c.item) c.item->setColor(background, foreground);
}

// Fits the spans to the table and marks the slots they hide. The walk goes row by row from the top
// left, and a slot that is already covered is skipped, so its own spans hide nothing. The cut
// spans are stored: rows added after a layout do not lengthen a span that was cut before.
void HHtmlTableLayout::resolveSpans() {
  const int columns = maxColumns();
  const int rowTotal = rowCount();
  // Marks from an earlier layout are cleared first, or a slot would stay hidden after the cell
  // covering it was replaced.
  for (std::vector<Cell>& row : rows_)
    for (Cell& c : row) c.covered = 0;
  for (int r = 0; r < rowTotal; ++r) {
    std::vector<Cell>& cells = rows_[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      Cell& here = cells[static_cast<std::size_t>(c)];
      if (here.covered) continue;
      // With 3 columns, a colspan of 5 at column 1 becomes 2 and covers column 2. The upper bound
      // is at least 1, because c lies within this row and no row is longer than columns.
      here.colspan = static_cast<std::uint16_t>(std::clamp<int>(here.colspan, 1, columns - c));
      for (int k = 1; k < here.colspan && c + k < static_cast<int>(cells.size()); ++k)
        cells[static_cast<std::size_t>(c + k)].covered = 1;
      here.rowspan = static_cast<std::uint16_t>(std::clamp<int>(here.rowspan, 1, rowTotal - r));
      for (int k = 1; k < here.rowspan; ++k) {
        std::vector<Cell>& below = rows_[static_cast<std::size_t>(r + k)];
        if (c < static_cast<int>(below.size())) below[static_cast<std::size_t>(c)].covered = 1;
      }
    }
  }
}

// The gaps between the spanned columns belong to the cell: widths 30 and 40 with a gap of 4 give
// 74. A missing slot counts as a span of 1, and columns past the last add nothing.
int HHtmlTableLayout::spannedWidth(int row, int column) const {
  const Cell* here = cell(row, column);
  const int span = here ? here->colspan : 1;
  std::int64_t total = 0;
  int counted = 0;
  for (int k = 0; k < span && column + k < columnCount(); ++k, ++counted)
    total += columnWidths_[static_cast<std::size_t>(column + k)];
  if (counted > 1) total += std::int64_t{hGap_} * (counted - 1);
  return clampToInt(total);
}

int HHtmlTableLayout::spannedHeight(int row, int column) const {
  const Cell* here = cell(row, column);
  const int span = here ? here->rowspan : 1;
  std::int64_t total = 0;
  int counted = 0;
  for (int k = 0; k < span && row + k < static_cast<int>(rowHeights_.size()); ++k, ++counted)
    total += rowHeights_[static_cast<std::size_t>(row + k)];
  if (counted > 1) total += std::int64_t{vGap_} * (counted - 1);
  return clampToInt(total);
}

// A measuring pass hands the cells the caller's area as it is. The final pass gives each cell its
// spanned width at position 0, 0 and leaves the moving to place.
void HHtmlTableLayout::layoutCells(const HPaintContext& context, bool final) {
  for (int r = 0; r < rowCount(); ++r) {
    std::vector<Cell>& cells = rows_[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      Cell& here = cells[static_cast<std::size_t>(c)];
      if (!here.item || here.covered) continue;
      // Each cell gets its own copy, since layout takes the context by reference and one cell
      // could otherwise change what the next one sees.
      HPaintContext copy = context;
      if (final) {
        copy.area = HRect(0, 0, spannedWidth(r, c), kUnbounded);
      }
      here.item->layout(copy);
    }
  }
}

// Widths only grow here. distributeWidths clears the list before each measuring pass, while layout
// calls this on the finished widths to make room for content wider than its column. Single-column
// cells and absolute widths come first, so that a spanning cell adds only what is still missing.
void HHtmlTableLayout::widthsFromCells() {
  for (const std::vector<Cell>& row : rows_)
    if (columnWidths_.size() < row.size()) columnWidths_.resize(row.size(), 0);
  for (const std::vector<Cell>& row : rows_)
    for (std::size_t c = 0; c < row.size(); ++c)
      if (row[c].item && !row[c].covered && row[c].colspan == 1)
        columnWidths_[c] = std::max(columnWidths_[c], row[c].item->bounds.cx);
  for (int c = 0; c < columnCount(); ++c) {
    const HLength spec = columnSpec(c);
    if (spec.kind == HLength::kAbsolute)
      columnWidths_[static_cast<std::size_t>(c)] = std::max(columnWidths_[static_cast<std::size_t>(c)], spec.value);
  }
  for (int r = 0; r < rowCount(); ++r) {
    const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      const Cell& here = cells[static_cast<std::size_t>(c)];
      if (!here.item || here.covered || here.colspan <= 1) continue;
      const int spanned = spannedWidth(r, c);
      if (spanned >= here.item->bounds.cx) continue;
      const std::int64_t missing = std::int64_t{here.item->bounds.cx} - spanned;
      // The share is rounded up so that the columns together are wide enough: three columns of 20
      // with a gap of 2 span 64, an item of 75 misses 11, and each column gets 4, which makes 76.
      const int share = clampToInt((missing + here.colspan - 1) / here.colspan);
      for (int k = 0; k < here.colspan && c + k < columnCount(); ++k)
        columnWidths_[static_cast<std::size_t>(c + k)] =
            clampToInt(std::int64_t{columnWidths_[static_cast<std::size_t>(c + k)]} + share);
    }
  }
}

// Only a nested table keeps sizes, and only for the two widths that measuring uses, 0 and
// unbounded. The final pass of a nested table measures its own cells again, and tables deeper down
// can then answer from these caches instead of being laid out anew.
HHtmlTableLayout::PassCache* HHtmlTableLayout::measuringPass(const HPaintContext& context) {
  if (layoutDepth_ <= 1) return nullptr;
  if (context.area.cx == 0) return &minimalPass_;
  if (context.area.cx == kUnbounded) return &naturalPass_;
  return nullptr;
}

void HHtmlTableLayout::distributeWidths(const HPaintContext& context) {
  const int available = context.area.cx;
  columnWidths_.clear();
  // Width 0 or unbounded is itself a measuring request: one pass over the cells answers it, and
  // there is no width to share out.
  if (available == 0 || available == kUnbounded) {
    layoutCells(context, false);
    widthsFromCells();
    return;
  }

  // The pass at width 0 finds the least width of each column, the one at unbounded width its
  // natural width. The list is cleared in between, because widthsFromCells would otherwise carry
  // the first result into the second.
  HPaintContext measuring = context;
  measuring.area.cx = 0;
  measuring.area.cy = kUnbounded;
  layoutCells(measuring, false);
  widthsFromCells();
  const std::vector<int> minWidths = columnWidths_;

  columnWidths_.clear();
  measuring.area.cx = kUnbounded;
  layoutCells(measuring, false);
  widthsFromCells();
  // columnWidths_ keeps these natural widths too; they are the result when nothing has to be
  // redistributed.
  const std::vector<int> maxWidths = columnWidths_;
  const int columns = columnCount();
  if (columns == 0) return;

  std::int64_t natural = std::int64_t{hGap_} * (columns - 1);
  for (int w : maxWidths) natural += w;

  enum Kind { kAutomatic, kFixed, kPercentColumn };
  std::vector<Kind> kinds(static_cast<std::size_t>(columns), kAutomatic);
  bool anyPercent = false;
  bool anyAutomatic = false;
  for (int c = 0; c < columns; ++c) {
    const int kind = columnSpec(c).kind;
    kinds[static_cast<std::size_t>(c)] = kind == HLength::kAbsolute  ? kFixed
                                         : kind == HLength::kPercent ? kPercentColumn
                                                                     : kAutomatic;
    anyPercent = anyPercent || kind == HLength::kPercent;
    anyAutomatic = anyAutomatic || kinds[static_cast<std::size_t>(c)] == kAutomatic;
  }
  const bool widthWasUnset = width.kind == HLength::kUnset;
  // A table with percent columns but no width of its own takes 100 percent, and the value stays in
  // width for later layouts.
  if (widthWasUnset && anyPercent) width = HLength(HLength::kPercent, 100);
  const std::int64_t avail = clampedLength(width).resolve(available);
  // With a natural width of 300 and no percent columns, a table without a stated width keeps 300
  // when avail is 400 and is shrunk when it is 200. A stated width is aimed at in both directions.
  const bool redistribute = anyPercent || (widthWasUnset && avail < natural) || (!widthWasUnset && avail != natural);
  if (!redistribute) return;

  std::int64_t rest = avail - std::int64_t{hGap_} * (columns - 1);
  const auto minOf = [&](int c) { return minWidths[static_cast<std::size_t>(c)]; };
  if (!anyPercent) {
    // When all columns are fixed, none could take up the difference, so all of them are treated as
    // automatic.
    if (!anyAutomatic)
      for (Kind& k : kinds) k = kAutomatic;
    for (int c = 0; c < columns; ++c)
      if (kinds[static_cast<std::size_t>(c)] == kFixed) {
        // The least width already includes the column's absolute width, because widthsFromCells
        // applied it in the first pass.
        columnWidths_[static_cast<std::size_t>(c)] = minOf(c);
        rest -= minOf(c);
      }
    // Fixed columns may use up more than there is; at least 1 is kept so that the shares do not
    // turn negative.
    rest = std::max<std::int64_t>(rest, 1);
    std::int64_t total = 0;
    for (int c = 0; c < columns; ++c)
      if (kinds[static_cast<std::size_t>(c)] == kAutomatic) total += maxWidths[static_cast<std::size_t>(c)];
    int first = -1;
    std::int64_t others = 0;
    for (int c = 0; c < columns; ++c) {
      if (kinds[static_cast<std::size_t>(c)] != kAutomatic) continue;
      // The first automatic column is left for last and takes what rounding down leaves over. With
      // rest 100 and natural widths 50, 100 and 150 the other two get 33 and 50, and the first
      // gets 17.
      if (first < 0) {
        first = c;
        continue;
      }
      const double share = total == 0 ? 0.0
                                      : static_cast<double>(maxWidths[static_cast<std::size_t>(c)]) *
                                            static_cast<double>(rest) / static_cast<double>(total);
      columnWidths_[static_cast<std::size_t>(c)] = clampToInt(static_cast<std::int64_t>(share));
      others += columnWidths_[static_cast<std::size_t>(c)];
    }
    if (first >= 0) columnWidths_[static_cast<std::size_t>(first)] = clampToInt(rest - others);
    // No column goes below its least width, so the sum can exceed avail and the table becomes
    // wider than asked.
    for (int c = 0; c < columns; ++c)
      if (kinds[static_cast<std::size_t>(c)] == kAutomatic)
        columnWidths_[static_cast<std::size_t>(c)] = std::max(columnWidths_[static_cast<std::size_t>(c)], minOf(c));
    return;
  }

  for (int c = 0; c < columns; ++c)
    if (kinds[static_cast<std::size_t>(c)] != kPercentColumn) {
      // Beside percent columns an automatic column gets just its least width, as a fixed one does;
      // the percent columns share all that remains.
      columnWidths_[static_cast<std::size_t>(c)] = minOf(c);
      rest -= minOf(c);
    }
  rest = std::max<std::int64_t>(rest, 1);
  std::int64_t total = 0;
  for (int c = 0; c < columns; ++c)
    if (kinds[static_cast<std::size_t>(c)] == kPercentColumn) total += columnSpec(c).value;
  // Columns that all ask for 0 percent share the rest equally.
  const bool equalShares = total == 0;
  int percentColumns = 0;
  for (Kind k : kinds) percentColumns += k == kPercentColumn;
  if (equalShares) total = percentColumns;
  int first = -1;
  std::int64_t others = 0;
  for (int c = 0; c < columns; ++c) {
    if (kinds[static_cast<std::size_t>(c)] != kPercentColumn) continue;
    if (first < 0) {
      first = c;
      continue;
    }
    const double percent = equalShares ? 1.0 : static_cast<double>(columnSpec(c).value);
    // Percentages count against their own sum, not against the table's width: 50 and 25 with rest
    // 300 give the second column 100 and leave 200 to the first.
    const double share = percent * static_cast<double>(rest) / static_cast<double>(total);
    columnWidths_[static_cast<std::size_t>(c)] = clampToInt(static_cast<std::int64_t>(share));
    others += columnWidths_[static_cast<std::size_t>(c)];
  }
  if (first >= 0) columnWidths_[static_cast<std::size_t>(first)] = clampToInt(rest - others);
  for (int c = 0; c < columns; ++c)
    if (kinds[static_cast<std::size_t>(c)] == kPercentColumn)
      columnWidths_[static_cast<std::size_t>(c)] = std::max(columnWidths_[static_cast<std::size_t>(c)], minOf(c));
}

// Follows the scheme of widthsFromCells but starts from 0 each time. It reads the item heights
// left by the last pass over the cells, so it has to run after that pass. Only absolute row
// heights count; a percent height has no effect here.
void HHtmlTableLayout::computeRowHeights() {
  rowHeights_.assign(rows_.size(), 0);
  for (int r = 0; r < rowCount(); ++r) {
    const HLength spec = rowSpec(r);
    if (spec.kind == HLength::kAbsolute)
      rowHeights_[static_cast<std::size_t>(r)] = std::max(rowHeights_[static_cast<std::size_t>(r)], spec.value);
  }
  for (int r = 0; r < rowCount(); ++r)
    for (const Cell& here : rows_[static_cast<std::size_t>(r)])
      if (here.item && !here.covered && here.rowspan == 1)
        rowHeights_[static_cast<std::size_t>(r)] =
            std::max(rowHeights_[static_cast<std::size_t>(r)], here.item->bounds.cy);
  for (int r = 0; r < rowCount(); ++r) {
    const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      const Cell& here = cells[static_cast<std::size_t>(c)];
      if (!here.item || here.covered || here.rowspan <= 1) continue;
      const int spanned = spannedHeight(r, c);
      if (spanned >= here.item->bounds.cy) continue;
      const std::int64_t missing = std::int64_t{here.item->bounds.cy} - spanned;
      // Rounded up as for widths: two rows of 10 with a gap of 2 span 22, an item of 31 misses 9,
      // and each row gets 5, which makes 32.
      const int share = clampToInt((missing + here.rowspan - 1) / here.rowspan);
      for (int k = 0; k < here.rowspan && r + k < rowCount(); ++k)
        rowHeights_[static_cast<std::size_t>(r + k)] =
            clampToInt(std::int64_t{rowHeights_[static_cast<std::size_t>(r + k)]} + share);
    }
  }
}

// Half a gap lies before the first and after the last column, a whole one between two columns, and
// rows work the same way. With border 1, gap 4 and columns of 30 and 40, the cells start 3 and 37
// from the table's left edge, and the table is 80 wide.
void HHtmlTableLayout::place() {
  const int border = borderWidth;
  std::int64_t y = std::int64_t{bounds.y} + border + vGap_ / 2;
  std::int64_t widest = 0;
  for (int r = 0; r < rowCount(); ++r) {
    std::vector<Cell>& cells = rows_[static_cast<std::size_t>(r)];
    std::int64_t x = std::int64_t{bounds.x} + border + hGap_ / 2;
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      Cell& here = cells[static_cast<std::size_t>(c)];
      if (here.item && !here.covered) {
        const int spanW = spannedWidth(r, c);
        const int spanH = spannedHeight(r, c);
        HLayoutItem* item = here.item;
        std::int64_t left = x;
        std::int64_t top = y;
        // Alignment works within the spanned box: an item 60 wide in a box of 100 moves right by
        // 20 when centred and by 40 when right-aligned. Other flags leave it at the left, or at
        // the top for the vertical part.
        const std::uint32_t horizontal = item->flags & kHorizontalMask;
        if (horizontal == kAlignCentre)
          left += (spanW - item->bounds.cx) / 2;
        else if (horizontal == kAlignRight)
          left += spanW - item->bounds.cx;
        const std::uint32_t vertical = item->flags & kVerticalMask;
        if (vertical == kAlignMiddle)
          top += (spanH - item->bounds.cy) / 2;
        else if (vertical == kAlignBottom)
          top += spanH - item->bounds.cy;
        item->moveTo(clampToInt(left), clampToInt(top));
        const int boxLeft = clampToInt(x);
        const int boxTop = clampToInt(y);
        // The area is the whole spanned box, even where the item itself is smaller.
        item->setArea(HBox(boxLeft, boxTop, clampToInt(x + spanW), clampToInt(y + spanH)));
      }
      x += columnWidth(c);
      x += c + 1 < static_cast<int>(cells.size()) ? hGap_ : hGap_ / 2;
    }
    // Rows may have fewer slots than others, so the row reaching furthest right sets the table's
    // width.
    widest = std::max(widest, x + border - bounds.x);
    y += rowHeight(r);
    y += r + 1 < rowCount() ? vGap_ : vGap_ / 2;
  }
  resize(clampToInt(widest), clampToInt(y + border - bounds.y));
}

void HHtmlTableLayout::layout(HPaintContext& context) {
  // The guard has to exist before the depth is read: 1 then means the outermost table, whose new
  // generation makes the sizes kept by nested tables stale.
  const DepthGuard depth(layoutDepth_);
  if (layoutDepth_ == 1) ++generation_;
  setPosition(context.area.x, context.area.y);
  resize(0, 0);
  // The gaps are set before any widths are summed, since spannedWidth and spannedHeight add them;
  // painting and hit testing use the same values later.
  hGap_ = hSpacing + (cellFrames ? kFrameGap : 0);
  vGap_ = vSpacing + (cellFrames ? kFrameGap : 0);

  // Within one layout of the outermost table the cells do not change, so
  // a measuring pass that was made once gives the same size again; the
  // cells keep where the pass left them until the final pass places them.
  PassCache* pass = measuringPass(context);
  if (pass && pass->generation == generation_ && pass->availableWidth == context.area.cx &&
      pass->availableHeight == context.area.cy) {
    resize(pass->size.cx, pass->size.cy);
    return;
  }

  // Has to come before the measuring, which skips covered cells and treats spanning ones apart.
  resolveSpans();
  distributeWidths(context);
  // Cells laid out at their spanned widths only matter for the final
  // placement; a measuring pass of a nested table is read for its width
  // alone, which a cell at least as wide as its content does not change.
  if (!pass) {
    layoutCells(context, true);
    widthsFromCells();
  }
  // Row heights wait until the widths are settled, because the final pass can give the cells new
  // heights.
  computeRowHeights();
  place();
  if (pass) {
    pass->generation = generation_;
    pass->availableWidth = context.area.cx;
    pass->availableHeight = context.area.cy;
    pass->size = HSize(bounds.cx, bounds.cy);
  }
}

// Picks the cells to paint by their vertical extent alone; the horizontal range of visible is not
// looked at. Slots without an item are returned as well, with a null item, so the caller has to
// test for it.
std::vector<HHtmlTableLayout::CellPaint> HHtmlTableLayout::visibleCells(const HRect& visible) const {
  std::vector<CellPaint> out;
  const std::int64_t visibleTop = visible.y;
  const std::int64_t visibleBottom = std::int64_t{visible.y} + visible.cy;
  std::int64_t y = std::int64_t{bounds.y} + borderWidth + vGap_ / 2;
  for (int r = 0; r < rowCount(); ++r) {
    const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(r)];
    std::int64_t x = std::int64_t{bounds.x} + borderWidth + hGap_ / 2;
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      const Cell& here = cells[static_cast<std::size_t>(c)];
      if (!here.covered) {
        const int spanH = spannedHeight(r, c);
        // The spanned height is used, so a cell that starts above the visible part but reaches
        // down into it is found. Cells that just touch an edge count as visible.
        if (y + spanH >= visibleTop && visibleBottom >= y) {
          const int spanW = spannedWidth(r, c);
          out.push_back({here.item, HBox(clampToInt(x - hGap_ / 2), clampToInt(y - vGap_ / 2),
                                         clampToInt(x + spanW + hGap_), clampToInt(y + spanH + vGap_))});
        }
      }
      x += std::int64_t{columnWidth(c)} + hGap_;
    }
    y += std::int64_t{rowHeight(r)} + vGap_;
  }
  return out;
}

// The gap after a column or row belongs to it: with bounds.x 0, no border, gap 4 and widths 30 and
// 40, x 35 falls in column 0 and x 36 in column 1. A point left of or above the cells counts for
// the first column or row.
HLayoutItem* HHtmlTableLayout::hitTest(const HPoint& point, int exact) {
  const int columns = columnCount();
  std::int64_t x = std::int64_t{bounds.x} + borderWidth + hGap_ / 2;
  int column = -1;
  for (int c = 0; c < columns; ++c) {
    x += std::int64_t{columnWidth(c)} + hGap_;
    if (point.x < x) {
      column = c;
      break;
    }
  }
  std::int64_t y = std::int64_t{bounds.y} + borderWidth + vGap_ / 2;
  int row = -1;
  for (int r = 0; r < rowCount(); ++r) {
    y += std::int64_t{rowHeight(r)} + vGap_;
    if (point.y < y) {
      row = r;
      break;
    }
  }
  // A point past the last column or row hits nothing, and neither does one in a slot without an
  // item.
  if (column < 0 || row < 0) return nullptr;
  const Cell* here = cell(row, column);
  return here && here->item ? here->item->hitTest(point, exact) : nullptr;
}
