/*
 * Checks the 32-bit row stamp in two steps: how marks, slot and operation number share its bits,
 * and what rowVisibility makes of a stamp for a given reader. The second test builds its stamps
 * with makeStamp, so its table relies on the packing checked by the first.
 */
#include "dbengine/storage/rowStamps.h"

#include <gtest/gtest.h>

TEST(rowStamps, FieldsPackIntoTheirBits) {
  const std::uint32_t stamp = makeStamp(kStampNew | kStampPinned, 3, 0x12345);
  EXPECT_EQ(stamp, 0x80000000u | (3u << 19) | 0x12345u) << "marks other than 29-31 are not the stamp's";
  EXPECT_EQ(stampSlot(stamp), 3);
  EXPECT_EQ(stampOperation(stamp), 0x12345u);
  // The slot has eight bits, 19 to 26. A slot of 0x1FF is cut to 0xFF, so its ninth bit does not
  // spill into the bits above.
  EXPECT_EQ(stampSlot(makeStamp(0, 0x1FF, 0)), 0xFF);
  EXPECT_EQ(stampOperation(makeStamp(0, 0, 0xFFFFFFFF)), kMaxOperationNumber);
  EXPECT_EQ(committedStamp(0xFFFFFFFFu), kStampPinned | kStampLinked);
}

TEST(rowStamps, VisibilityForTheReadingSession) {
  using V = HRowVisibility;
  struct Case {
    std::uint32_t stamp;
    bool hasSession;
    int reader;
    bool locking;
    V expected;
  };
  // Absence outranks a lock: a row that slot 3 has both inserted and locked is invisible to slot
  // 4, even for a locking read. Without a session, even a row marked new and old is visible.
  const Case cases[] = {
      {0, true, 4, false, V::kVisible},                                           // committed
      {0, true, 0, true, V::kVisible},                                            // committed, slot 0
      {kStampLinked | kStampPinned, true, 4, true, V::kVisible},                  // link bits only
      {makeStamp(kStampNew, 3, 1), true, 4, false, V::kInvisible},                // other's insert
      {makeStamp(kStampNew, 3, 1), true, 3, false, V::kVisible},                  // own insert
      {makeStamp(kStampOld, 3, 1), true, 4, false, V::kVisible},                  // other's delete
      {makeStamp(kStampOld, 3, 1), true, 3, false, V::kInvisible},                // own delete
      {makeStamp(kStampNew | kStampOld, 3, 1), true, 3, false, V::kInvisible},    // own insert, deleted
      {makeStamp(kStampOld, 3, 1), true, 4, true, V::kLockedByOther},             // locking read
      {makeStamp(kStampLocked, 3, 1), true, 4, true, V::kLockedByOther},          // FOR UPDATE
      {makeStamp(kStampLocked, 3, 1), true, 4, false, V::kVisible},               // plain read
      {makeStamp(kStampLocked, 3, 1), true, 3, true, V::kVisible},                // own lock
      {makeStamp(kStampNew | kStampLocked, 3, 1), true, 4, true, V::kInvisible},  // not there yet
      {makeStamp(kStampNew | kStampOld, 3, 1), false, 0, true, V::kVisible},      // catalog read
  };
  for (const Case& c : cases)
    EXPECT_EQ(rowVisibility(c.stamp, c.hasSession, c.reader, c.locking), c.expected) << std::hex << c.stamp;
}
