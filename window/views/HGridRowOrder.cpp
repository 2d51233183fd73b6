#include "window/views/HGridRowOrder.h"

#include <algorithm>
#include <vector>

#include "foundation/datamodel/HTableMapping.h"

HGridRowOrder::HGridRowOrder() : positionOfRow_(20, 20), rowAtPosition_(20, 20) {
  positionOfRow_.setDefaultValue(-1);
  rowAtPosition_.setDefaultValue(-1);
}

void HGridRowOrder::clear() {
  positionOfRow_.clear();
  rowAtPosition_.clear();
}

void HGridRowOrder::rebuild(const HPtrArray<void>* rows, const HTableMapping* mapping,
                            const HPtrArray<HGridSortKey>& keys) {
  clear();
  if (!rows) return;
  const int n = rows->count();
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  if (mapping && keys.count() > 0) {
    // Stable: rows equal on every key stay in row-index order, the order
    // that exchanging neighbours only on a strict difference gives.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      for (int k = 0; k < keys.count(); ++k) {
        const HGridSortKey* key = keys.at(k);
        const HColumnBinding* binding = mapping->binding(key->column);
        if (!binding) continue;
        const int difference = binding->compareMembers(rows->at(a), rows->at(b));
        if (difference == 0) continue;
        return key->ascending ? difference < 0 : difference > 0;
      }
      return false;
    });
  }
  positionOfRow_.setSize(n, true);
  for (int p = 0; p < n; ++p) {
    const int row = order[static_cast<std::size_t>(p)];
    rowAtPosition_.addValue(row);
    *positionOfRow_.at(row) = p;
  }
}

void HGridRowOrder::insertRow(int at) {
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
  const int position = positionOf(rowIndex);
  rowAtPosition_.removeAt(position);
  positionOfRow_.removeAt(rowIndex);
  for (int r = 0; r < positionOfRow_.count(); ++r) {
    if (*positionOfRow_.at(r) > position) --*positionOfRow_.at(r);
  }
  for (int p = 0; p < rowAtPosition_.count(); ++p) {
    if (*rowAtPosition_.at(p) > rowIndex) --*rowAtPosition_.at(p);
  }
}
