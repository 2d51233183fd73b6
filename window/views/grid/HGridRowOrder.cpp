#include "window/views/grid/HGridRowOrder.h"

#include <vector>

#include "foundation/containers/comparators.h"
#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HTableMapping.h"
#include "window/views/sort/bubbleSorts.h"

HGridRowOrder::HGridRowOrder() : positionOfRow_(20, 20), rowAtPosition_(20, 20) {
  positionOfRow_.setDefaultValue(-1);
  rowAtPosition_.setDefaultValue(-1);
}

void HGridRowOrder::clear() {
  positionOfRow_.clear();
  rowAtPosition_.clear();
}

namespace {
// One sort key with every row's member located once, so that the sort's
// n log n comparisons do not walk the member paths again each time.
struct LocatedKey {
  const HColumnBinding* binding;
  int ascending;
  std::vector<void*> members;
};

struct RowComparison {
  std::vector<LocatedKey> keys;
};

// The first key with a difference decides, compared as the binding
// compares members (a member that cannot be reached orders first); an
// ascending key's difference is negated, so that the sort (greater first)
// puts the smaller value first.
int compareRows(std::int32_t a, std::int32_t b, void* context) {
  const RowComparison& c = *static_cast<const RowComparison*>(context);
  for (const LocatedKey& key : c.keys) {
    const void* x = key.members[static_cast<std::size_t>(a)];
    const void* y = key.members[static_cast<std::size_t>(b)];
    const int difference =
        x && y ? key.binding->dataType()->compareValues(x, y) : compareInts(x != nullptr, y != nullptr);
    if (difference == 0) continue;
    return key.ascending ? (difference < 0 ? 1 : -1) : (difference < 0 ? -1 : 1);
  }
  return 0;
}
}  // namespace

void HGridRowOrder::rebuild(const HPtrArray<void>* rows, const HTableMapping* mapping,
                            const HPtrArray<HGridSortKey>& keys) {
  clear();
  if (!rows) return;
  const int n = rows->count();
  HValueArray order(n, 20);
  for (int i = 0; i < n; ++i) order.addValue(i);
  if (mapping && keys.count() > 0) {
    RowComparison comparison;
    for (int k = 0; k < keys.count(); ++k) {
      const HColumnBinding* binding = mapping->binding(keys.at(k)->column);
      if (!binding) continue;
      LocatedKey key{binding, keys.at(k)->ascending, std::vector<void*>(static_cast<std::size_t>(n))};
      for (int r = 0; r < n; ++r) key.members[static_cast<std::size_t>(r)] = binding->locator()->locate(rows->at(r), 0);
      comparison.keys.push_back(std::move(key));
    }
    bubbleSortValues(order, 0, nullptr, compareRows, &comparison);
    for (const LocatedKey& key : comparison.keys) {
      for (void* member : key.members) {
        if (member) key.binding->locator()->release(member);
      }
    }
  }
  positionOfRow_.setSize(n, true);
  for (int p = 0; p < n; ++p) {
    const int row = *order.at(p);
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
