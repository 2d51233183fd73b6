#pragma once

#include <cstdint>
#include <vector>

// Lock counts of the elements of one object page, kept while any of them is
// locked, so that freeing a locked element can be refused. The tracker holds
// the page's one page lock for all its element locks.
class HLockTracker {
 public:
  // pageBytes is the locked object page; its word 0 is the element size.
  HLockTracker(std::uint32_t storePage, const std::uint8_t* pageBytes, int wordsPerPage);

  std::uint32_t storePage() const { return storePage_; }
  const std::uint8_t* pageBytes() const { return pageBytes_; }
  int slotCount() const { return static_cast<int>(counters_.size()); }
  std::uint32_t totalLocks() const { return totalLocks_; }
  // 0 for a slot past the page's slots.
  std::uint32_t lockCount(int slot) const;

  // A slot past the page's slots is refused with false.
  bool addLock(int slot);
  bool removeLock(int slot);

 private:
  std::uint32_t storePage_;
  const std::uint8_t* pageBytes_;
  std::uint32_t totalLocks_ = 0;
  std::vector<std::uint32_t> counters_;
};
