/*
 * Counts the locks on the elements of one object page, by slot and in total. addLock and
 * removeLock change both numbers together or neither, so totalLocks_ stays the sum of counters_
 * and is 0 exactly when no slot is locked.
 */
#include "dbengine/storage/HLockTracker.h"

#include <algorithm>

#include "dbengine/storage/dataFileFormat.h"

using dataFile::wordAt;

HLockTracker::HLockTracker(std::uint32_t storePage, const std::uint8_t* pageBytes, int wordsPerPage)
    : storePage_(storePage), pageBytes_(pageBytes) {
  // The lower limit of 4 prevents a division by zero. Two words of the page are not counted as
  // element space: 1024 words with 32-byte elements give 4088 / 32 = 127 slots.
  const std::uint32_t slotBytes = std::max<std::uint32_t>(wordAt(pageBytes, 0), 4);
  const std::uint32_t usable = wordsPerPage > 2 ? static_cast<std::uint32_t>(4 * wordsPerPage - 8) : 0;
  counters_.assign(usable / slotBytes, 0);
}

std::uint32_t HLockTracker::lockCount(int slot) const {
  return slot >= 0 && slot < slotCount() ? counters_[static_cast<std::size_t>(slot)] : 0;
}

bool HLockTracker::addLock(int slot) {
  if (slot < 0 || slot >= slotCount()) return false;
  ++counters_[static_cast<std::size_t>(slot)];
  ++totalLocks_;
  return true;
}

bool HLockTracker::removeLock(int slot) {
  // An unlock without its lock must not wrap the counters round and release
  // the page under another holder.
  if (slot < 0 || slot >= slotCount() || counters_[static_cast<std::size_t>(slot)] == 0) return false;
  --counters_[static_cast<std::size_t>(slot)];
  --totalLocks_;
  return true;
}
