#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"
#include "window/views/grid/HGridSettings.h"

class HTableMapping;

// A grid's display order: for each row index (into the rows array) the
// display position, and for each position the row index, always inverse
// permutations of 0..n-1. Both give -1 out of range.
class HGridRowOrder {
 public:
  HGridRowOrder();

  // Sorted by the keys through the mapping's members; rows equal on every
  // key keep their row-index order. Without keys, the rows' own order.
  void rebuild(const HPtrArray<void>* rows, const HTableMapping* mapping, const HPtrArray<HGridSortKey>& keys);
  void clear();
  // The row just appended at the end of the rows array is shown at
  // position `at` (every later position moves up by one).
  void insertRow(int at);
  // The row index the caller removed from the rows array; later positions
  // and row indexes move down. Ignored out of range.
  void removeRow(int rowIndex);

  int count() const { return rowAtPosition_.count(); }
  int rowAt(int position) const { return *rowAtPosition_.at(position); }
  int positionOf(int rowIndex) const { return *positionOfRow_.at(rowIndex); }

 private:
  HValueArray positionOfRow_;
  HValueArray rowAtPosition_;
};
