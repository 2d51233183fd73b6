#include "foundation/time/HTickCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(HTickCounter, CountsWhileAlive) {
  HTickCounter counter;
  ASSERT_GT(counter.periodMicroseconds(), 0);
  // A generous bound only guards against hanging: the test waits for the
  // first ticks, it does not time them.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (counter.ticks() < 3 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GE(counter.ticks(), 3u);
  HTickCounter second;  // a second live counter shares the period
  EXPECT_EQ(second.periodMicroseconds(), counter.periodMicroseconds());
}
