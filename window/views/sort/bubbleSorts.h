#pragma once

#include <cstdint>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"
#include "window/views/sort/HSortItem.h"

class HProgress;

// The three-way comparison of two values of a sorted array (negative,
// zero, positive), with the caller's context.
using HValueComparison = int (*)(std::int32_t a, std::int32_t b, void* context);

// Both sorts give exactly the order of passes that exchange neighbours only
// on a strict difference (equal elements keep their order), but merge in
// n log n, so that a list of 100,000 rows sorts at once. A progress display
// gets one step per merge pass.

// Without the ascending flag the greater elements (by the comparison) come
// first, with it the smaller.
void bubbleSortValues(HValueArray& array, int ascending, HProgress* progress, HValueComparison compare, void* context);

// By sort number; with the ascending flag in increasing number with the
// null entries last, without it the other way round.
void sortBySortNumber(std::vector<HSortItem*>& items, int ascending, HProgress* progress);

// The same over an array of any kind of sort item. Its elements are
// reordered in place, never deleted.
template <typename T>
void bubbleSortPointers(HPtrArray<T>& array, int ascending, HProgress* progress) {
  const int n = array.count();
  if (n < 2) return;
  std::vector<HSortItem*> items;
  items.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) items.push_back(array.at(i));
  sortBySortNumber(items, ascending, progress);
  // Taken out and put back: setting a slot of an owning array would delete
  // the element it held.
  while (array.count() > 0) array.removeAt(array.count() - 1);
  for (HSortItem* item : items) array.add(static_cast<T*>(item));
}
