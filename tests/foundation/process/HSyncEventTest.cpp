/*
 * Checks the event through HProgram::wait, where a timeout of 0 polls the state and -1 waits
 * without limit. A successful wait also takes the signal, so the order of the waits in each test
 * matters.
 */
#include "foundation/process/HSyncEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundation/process/HProgram.h"

TEST(HSyncEvent, SignalWakesOneWaitAndResets) {
  HSyncEvent event(nullptr);
  ASSERT_NE(event.handle(), nullptr);
  EXPECT_FALSE(HProgram::wait(&event, 0)) << "starts non-signalled";
  event.set();
  // Two sets with no wait between them leave one signal: the first wait below takes it and the
  // second finds nothing.
  event.set();
  EXPECT_TRUE(HProgram::wait(&event, 0));
  EXPECT_FALSE(HProgram::wait(&event, 0)) << "a signal is taken by one wait";
}

TEST(HSyncEvent, SameNameIsOneEvent) {
  // The address of a local makes the name unlikely to meet an event of another test process.
  const std::string name = "MorvantaTest-event-" + std::to_string(reinterpret_cast<std::uintptr_t>(&name));
  HSyncEvent first(name.c_str());
  HSyncEvent second(name.c_str());
  HSyncEvent other((name + "-other").c_str());
  first.set();
  EXPECT_FALSE(HProgram::wait(&other, 0));
  EXPECT_TRUE(HProgram::wait(&second, 0));
  EXPECT_FALSE(HProgram::wait(&first, 0));
}

TEST(HSyncEvent, SetWakesWaiterOnAnotherThread) {
  HSyncEvent event(nullptr);
  HSyncEvent waiting(nullptr);
  bool woken = false;
  std::thread waiter([&] {
    waiting.set();
    woken = HProgram::wait(&event, -1);
  });
  // Holds the main thread until the waiter is running. A set that comes before the waiter reaches
  // its own wait is not lost, since the event stays signalled until a wait takes it.
  ASSERT_TRUE(HProgram::wait(&waiting, -1));
  event.set();
  waiter.join();
  EXPECT_TRUE(woken);
}
