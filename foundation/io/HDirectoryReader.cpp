/*
 * Walks a file listing in either direction by keeping the entries the finder yields in entries_
 * and moving index_ over them.
 */
#include "foundation/io/HDirectoryReader.h"

HDirectoryReader::HDirectoryReader(const char* pattern) : finder_(pattern) {}

void HDirectoryReader::rewind() {
  if (direction_ == kForwards) {
    index_ = 0;
    return;
  }
  while (HFileName* entry = finder_.next()) entries_.add(entry);
  // One past the last entry, because backward reads decrement first.
  index_ = entries_.count();
}

HFileName* HDirectoryReader::nextEntry() {
  if (direction_ != kForwards) return index_ > 0 ? entries_.at(--index_) : nullptr;
  if (index_ >= entries_.count()) {
    HFileName* entry = finder_.next();
    if (!entry) return nullptr;
    entries_.add(entry);
  }
  return entries_.at(index_++);
}
