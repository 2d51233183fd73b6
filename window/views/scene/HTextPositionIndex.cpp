/*
 * Keeps item and position pairs in the order they were added and answers each lookup with a linear
 * scan. Nothing here sorts the entries, while nextPosition, previousPosition and itemNear read
 * neighbours by index, so addEntry must be called in increasing position.
 */
#include "window/views/scene/HTextPositionIndex.h"

namespace {
constexpr int kEntryStep = 10;
}

HTextPositionIndex::HTextPositionIndex() : entries_(kEntryStep, kEntryStep) {}

void HTextPositionIndex::addEntry(HLayoutItem* item, int position) {
  Entry entry;
  entry.item = item;
  entry.position = position;
  entries_.add(&entry);
  // Checked after the add, so the entry that brings the count to 256 already switches later growth
  // to the large step.
  if (entries_.count() >= kLargeIndex) entries_.setGrowBy(kLargeGrowBy);
}

HLayoutItem* HTextPositionIndex::itemAt(int position) const {
  for (int i = 0; i < entries_.count(); ++i)
    if (entries_.at(i)->position == position) return entries_.at(i)->item;
  return nullptr;
}

int HTextPositionIndex::positionOf(const HLayoutItem* item) const {
  for (int i = 0; i < entries_.count(); ++i)
    if (entries_.at(i)->item == item) return entries_.at(i)->position;
  return -1;
}

HPtrArray<HLayoutItem>* HTextPositionIndex::itemsInRange(int from, int to) const {
  auto* items = new HPtrArray<HLayoutItem>(0, 10, 10);
  for (int i = 0; i < entries_.count(); ++i) {
    const Entry* entry = entries_.at(i);
    if (from <= entry->position && entry->position <= to) items->add(entry->item);
  }
  return items;
}

int HTextPositionIndex::nextPosition(int position) const {
  // The loop leaves out the last entry because it has no successor to read; a match there falls
  // through to the last position + 1.
  const int last = entries_.count() - 1;
  for (int i = 0; i < last; ++i)
    if (entries_.at(i)->position == position) return entries_.at(i + 1)->position;
  // The default entry of an empty index has position 0.
  return entries_.at(last)->position + 1;
}

int HTextPositionIndex::previousPosition(int position) const {
  for (int i = entries_.count() - 1; i >= 0; --i)
    if (entries_.at(i)->position == position) return i > 0 ? entries_.at(i - 1)->position : 0;
  return 0;
}

HLayoutItem* HTextPositionIndex::itemNear(int position, int inexact) const {
  if (!inexact) return nullptr;
  // The entry after the last one that starts before the position...
  int lastBelow = -1;
  for (int i = entries_.count() - 1; i >= 0; --i)
    if (entries_.at(i)->position < position) {
      lastBelow = i;
      break;
    }
  // With entries at 0, 5 and 9, position 7 gives 2 here and the loop below lowers it to 1, the
  // entry at 5. Position 12 gives 3, which nothing lowers, so the range check returns null.
  int answer = lastBelow + 1;
  // ...unless an entry beyond the position comes first: then the one
  // before that.
  for (int i = 0; i < entries_.count(); ++i)
    if (entries_.at(i)->position > position) {
      answer = i - 1;
      break;
    }
  return answer >= 0 && answer < entries_.count() ? entries_.at(answer)->item : nullptr;
}
