#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"
#include "window/views/scene/HLayoutItem.h"

// Which item came from which text position: entries appended in text
// order, so that a view can map a position to its label and back.
class HTextPositionIndex {
 public:
  struct Entry {
    HLayoutItem* item = nullptr;
    std::int32_t position = 0;
  };

  // From this many entries on, the index grows in large steps.
  static constexpr int kLargeIndex = 256;
  static constexpr int kLargeGrowBy = 0x4000;

  HTextPositionIndex();

  void addEntry(HLayoutItem* item, int position);
  // The item of the first entry at the position; null when none.
  HLayoutItem* itemAt(int position) const;
  // The position of the item's first entry; -1 when none.
  int positionOf(const HLayoutItem* item) const;
  // A new non-owning array (the caller deletes it) of the items at
  // positions from..to inclusive, in index order.
  HPtrArray<HLayoutItem>* itemsInRange(int from, int to) const;
  // The position of the entry after the first one at the position; past
  // the last entry, or for a position without entry, the last position + 1.
  int nextPosition(int position) const;
  // The position of the entry before the last one at the position; 0 when
  // there is none.
  int previousPosition(int position) const;
  // Null unless inexact: then the item of the entry whose text holds the
  // position, null before the first and after the last entry.
  HLayoutItem* itemNear(int position, int inexact) const;

  int count() const { return entries_.count(); }
  int growBy() const { return entries_.growBy(); }

 private:
  HValueArrayOf<Entry> entries_;
};
