/*
 * Checks that HMutex objects with the same name act as one mutex, owned by a thread that may lock
 * it repeatedly, and that time-outs, ended owners and failed creation give the right lock()
 * result. Contention is tried from a second thread, because a nested lock by the owner would
 * succeed and prove nothing.
 */
#include "foundation/process/HMutex.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {
// Names unique to this test program's run, so parallel runs do not meet.
std::string uniqueName(const char* what) {
  static int counter = 0;
  // The raised counter keeps names apart within a run, even for the same text.
  return std::string("MorvantaTest-") + what + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&counter)) + "-" +
         std::to_string(++counter);
}

// Lock with time-out 0 from another thread.
bool lockableElsewhere(const std::string& name) {
  bool locked = false;
  // join() comes before the result is read, so a plain bool is enough.
  std::thread other([&] {
    HMutex mutex(name.c_str(), 0);
    locked = mutex.lock();
    if (locked) mutex.unlock();
  });
  other.join();
  return locked;
}
}  // namespace

TEST(HMutex, SameNameIsOneMutexAndOwnerMayNest) {
  const std::string name = uniqueName("nest");
  HMutex mutex(name.c_str(), -1);
  ASSERT_TRUE(mutex.hasHandle());
  EXPECT_STREQ(mutex.name(), name.c_str());
  // handle() is null even for a mutex that was made; hasHandle() tells whether making it worked.
  EXPECT_EQ(mutex.handle(), nullptr);
  EXPECT_TRUE(lockableElsewhere(name));

  ASSERT_TRUE(mutex.lock());
  ASSERT_TRUE(mutex.lock());
  EXPECT_FALSE(lockableElsewhere(name));
  mutex.unlock();
  EXPECT_FALSE(lockableElsewhere(name)) << "one unlock per lock";
  mutex.unlock();
  EXPECT_TRUE(lockableElsewhere(name));
}

TEST(HMutex, UnnamedMutexesAreSeparate) {
  HMutex first(nullptr, 0);
  HMutex second(nullptr, 0);
  ASSERT_TRUE(first.hasHandle());
  EXPECT_EQ(first.name(), nullptr);
  ASSERT_TRUE(first.lock());
  bool secondLocked = false;
  // If both objects were one mutex, this lock would fail, since the main thread still holds the
  // first.
  std::thread other([&] {
    secondLocked = second.lock();
    if (secondLocked) second.unlock();
  });
  other.join();
  EXPECT_TRUE(secondLocked);
  first.unlock();
}

TEST(HMutex, LockWithTimeoutReturnsFalseWhileHeldElsewhere) {
  const std::string name = uniqueName("timeout");
  HMutex mutex(name.c_str(), -1);
  ASSERT_TRUE(mutex.lock());
  // Starts as true, so the false checked below must come from lock().
  bool locked = true;
  std::thread other([&] {
    HMutex waiting(name.c_str(), 50);
    locked = waiting.lock();
  });
  other.join();
  EXPECT_FALSE(locked);
  mutex.unlock();
}

TEST(HMutex, MutexLeftLockedByEndedThreadIsAcquired) {
  const std::string name = uniqueName("abandoned");
  // Opened before the owner starts and kept open, so the mutex lives on after the owner's object
  // is gone.
  HMutex mutex(name.c_str(), 0);
  std::thread owner([&] {
    HMutex held(name.c_str(), -1);
    ASSERT_TRUE(held.lock());
  });
  owner.join();
  EXPECT_TRUE(mutex.lock());
  // The lock taken over is a real one: other threads are refused until it is released.
  EXPECT_FALSE(lockableElsewhere(name));
  mutex.unlock();
}

TEST(HMutex, MutexThatCouldNotBeMadeNeverLocks) {
  // Too long for a POSIX name, and below a directory Windows does not have.
  const std::string name = "NoSuchDirectory\\" + std::string(300, 'x');
  // Despite the time-out of -1, lock() has to return false instead of waiting, and the unlock()
  // after it must cope with a lock that was never taken.
  HMutex mutex(name.c_str(), -1);
  EXPECT_FALSE(mutex.hasHandle());
  EXPECT_FALSE(mutex.lock());
  mutex.unlock();
}
