// Thread priorities can only be read back from the Windows thread itself.
#include <windows.h>

#include <gtest/gtest.h>

#include "foundation/notify/HCallFactory.h"
#include "foundation/process/HProgram.h"
#include "foundation/process/HSyncEvent.h"

namespace {
// Keeps the new thread alive until the event is set, so that its priority can be read while it
// runs.
int waitForGo(void* go, void*) {
  HProgram::wait(static_cast<HSyncEvent*>(go), -1);
  return 0;
}
}  // namespace

TEST(HProgram, StartsThreadsAtTheMappedPriority) {
  HProgram program("Tester");
  struct Case {
    int priority;
    int expected;
  };
  // Priorities from -2 to 2 map one to one. Those outside, 3 and -3, fall back to normal instead
  // of being cut to the nearest step.
  const Case cases[] = {
      {2, THREAD_PRIORITY_HIGHEST},       {1, THREAD_PRIORITY_ABOVE_NORMAL}, {0, THREAD_PRIORITY_NORMAL},
      {-1, THREAD_PRIORITY_BELOW_NORMAL}, {-2, THREAD_PRIORITY_LOWEST},      {3, THREAD_PRIORITY_NORMAL},
      {-3, THREAD_PRIORITY_NORMAL},
  };
  for (const Case& c : cases) {
    HSyncEvent go(nullptr);
    HThread* thread = program.startThread(new HBoundFunctionCallFactory(&go, waitForGo), c.priority);
    ASSERT_NE(thread, nullptr);
    // A reference of the test's own, given back by release() below, keeps the object usable after
    // the thread has ended.
    thread->addRef();
    EXPECT_EQ(GetThreadPriority(thread->handle()), c.expected) << c.priority;
    go.set();
    EXPECT_TRUE(HProgram::wait(thread, -1));
    thread->release();
  }
}
