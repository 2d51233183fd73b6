/*
 * Keeps the display order of a grid as two inverse mappings, row to position and position to row,
 * so that neither direction needs a search. A rebuild sorts the row indexes by the keys and fills
 * both arrays; inserting or removing a row then patches them without sorting again. After each
 * change the arrays must have the same count and still be inverse to each other.
 */
#include "window/views/HGridRowOrder.h"

#include "foundation/datamodel/HTableMapping.h"
#include "window/views/bubbleSorts.h"

HGridRowOrder::HGridRowOrder() : positionOfRow_(20, 20), rowAtPosition_(20, 20) {
  positionOfRow_.setDefaultValue(-1);
  rowAtPosition_.setDefaultValue(-1);
}

void HGridRowOrder::clear() {
  positionOfRow_.clear();
  rowAtPosition_.clear();
}

namespace {
struct RowComparison {
  const HPtrArray<void>* rows;
  const HTableMapping* mapping;
  const HPtrArray<HGridSortKey>* keys;
};

// The first key with a difference decides; an ascending key's difference
// is negated, so that the sort (greater first) puts the smaller value first.
int compareRows(std::int32_t a, std::int32_t b, void* context) {
  const RowComparison& c = *static_cast<const RowComparison*>(context);
  for (int k = 0; k < c.keys->count(); ++k) {
    const HGridSortKey* key = c.keys->at(k);
    const HColumnBinding* binding = c.mapping->binding(key->column);
    // A key whose column has no binding is passed over, and the next key decides.
    if (!binding) continue;
    const int difference = binding->compareMembers(c.rows->at(a), c.rows->at(b));
    if (difference == 0) continue;
    // Only the sign of the difference counts: -2 gives 1 for an ascending key and -1 for a
    // descending one.
    return key->ascending ? (difference < 0 ? 1 : -1) : (difference < 0 ? -1 : 1);
  }
  return 0;
}
}  // namespace

void HGridRowOrder::rebuild(const HPtrArray<void>* rows, const HTableMapping* mapping,
                            const HPtrArray<HGridSortKey>& keys) {
  clear();
  // Without rows the order stays empty.
  if (!rows) return;
  const int n = rows->count();
  HValueArray order(n, 20);
  for (int i = 0; i < n; ++i) order.addValue(i);
  if (mapping && keys.count() > 0) {
    RowComparison comparison{rows, mapping, &keys};
    bubbleSortValues(order, 0, nullptr, compareRows, &comparison);
  }
  // Sized in advance because the loop writes rows in sorted order, not by rising index. The order
  // 2, 0, 1 gives the positions 1, 2, 0 for rows 0, 1, 2.
  positionOfRow_.setSize(n, true);
  for (int p = 0; p < n; ++p) {
    const int row = *order.at(p);
    rowAtPosition_.addValue(row);
    *positionOfRow_.at(row) = p;
  }
}

void HGridRowOrder::insertRow(int at) {
  // The new row gets the next free index wherever it is shown, so existing rows keep theirs.
  // Inserting at position 1 into the order 0, 1, 2 gives 0, 3, 1, 2.
  const int newRow = count();
  if (at < 0) at = 0;
  if (at > newRow) at = newRow;
  for (int r = 0; r < positionOfRow_.count(); ++r) {
    if (*positionOfRow_.at(r) >= at) ++*positionOfRow_.at(r);
  }
  positionOfRow_.addValue(at);
  rowAtPosition_.insertAt(at, &newRow);
}

void HGridRowOrder::removeRow(int rowIndex) {
  if (rowIndex < 0 || rowIndex >= count()) return;
  // Looked up before the removals, which destroy the entry it is read from.
  const int position = positionOf(rowIndex);
  rowAtPosition_.removeAt(position);
  positionOfRow_.removeAt(rowIndex);
  for (int r = 0; r < positionOfRow_.count(); ++r) {
    if (*positionOfRow_.at(r) > position) --*positionOfRow_.at(r);
  }
  // Row indexes above the removed one drop by one, just as positions behind the gap did. Removing
  // row 0 from the order 2, 0, 1 leaves 1, 0.
  for (int p = 0; p < rowAtPosition_.count(); ++p) {
    if (*rowAtPosition_.at(p) > rowIndex) --*rowAtPosition_.at(p);
  }
}
