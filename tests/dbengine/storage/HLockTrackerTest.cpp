/*
 * Checks the lock counters kept for the slots of one page: how many there are, and which calls
 * they refuse.
 */
#include "dbengine/storage/HLockTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "dbengine/storage/dataFileFormat.h"

TEST(HLockTracker, OneCounterPerSlotOfThePage) {
  struct Case {
    int w;
    std::uint32_t size;
    int slots;
  };
  // Two words are reserved, so 64 words leave 248 bytes: 31 slots of 8 bytes or 4 of 62. Sizes
  // below 4 still give one slot per word.
  const Case cases[] = {{256, 4, 254}, {256, 1, 254}, {256, 254, 4}, {64, 62, 4}, {64, 8, 31}, {32, 0, 30}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> page(static_cast<std::size_t>(4 * c.w), 0);
    dataFile::setWordAt(page.data(), 0, c.size);
    HLockTracker tracker(7, page.data(), c.w);
    EXPECT_EQ(tracker.slotCount(), c.slots) << c.w << " " << c.size;
    EXPECT_EQ(tracker.totalLocks(), 0u);
  }
}

TEST(HLockTracker, CountsLocksAndRefusesWhatItDoesNotHold) {
  std::vector<std::uint8_t> page(1024, 0);
  dataFile::setWordAt(page.data(), 0, 254);
  HLockTracker tracker(9, page.data(), 256);
  EXPECT_TRUE(tracker.addLock(3));
  EXPECT_TRUE(tracker.addLock(3));
  EXPECT_TRUE(tracker.addLock(0));
  // Size 254 gives four slots, 0 to 3, so 4 and -1 are both out of range.
  EXPECT_FALSE(tracker.addLock(4));
  EXPECT_FALSE(tracker.addLock(-1));
  EXPECT_EQ(tracker.lockCount(3), 2u);
  EXPECT_EQ(tracker.totalLocks(), 3u);
  // Slot 1 is valid but holds no lock, so its counter can't go below zero.
  EXPECT_FALSE(tracker.removeLock(1));
  EXPECT_TRUE(tracker.removeLock(3));
  EXPECT_EQ(tracker.totalLocks(), 2u);
  EXPECT_EQ(tracker.lockCount(99), 0u);
}
