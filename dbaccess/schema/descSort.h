#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/io/HProgress.h"

// The one sort of the schema description: neighbour exchanges, so that
// elements that compare equal keep their order, and missing elements go
// last in ascending order. compare(a, b) answers below, at or above 0.
template <typename T, typename Compare>
void sortDescList(HPtrArray<T>* list, Compare compare, bool ascending = true, HProgress* progress = nullptr) {
  if (!list || list->count() < 2) return;
  const int count = list->count();
  if (progress) {
    progress->setTotal(count - 1);
    progress->setCurrent(0);
  }
  for (int i = count - 1; i >= 1; --i) {
    if (progress) progress->step();
    for (int j = 0; j < i; ++j) {
      T* a = list->at(j);
      T* b = list->at(j + 1);
      int result = a && b ? compare(a, b) : a ? -1 : b ? 1 : 0;
      if (ascending) result = -result;
      if (result < 0) {
        // Out and in again: setAt would delete what an owning list replaces.
        list->insertAt(j, list->removeAt(j + 1));
      }
    }
  }
}
