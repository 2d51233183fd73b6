#include <gtest/gtest.h>

#include <string>

#include "foundation/notify/HCallFactory.h"
#include "foundation/process/HChildProcess.h"
#include "foundation/process/HMutex.h"
#include "foundation/process/HProgram.h"
#include "foundation/process/HSyncEvent.h"
#include "tests/foundation/process/openHandles.h"

namespace {
// The thread frees itself when its body returns, so the body waits until the
// test holds its own reference.
int gatedBody(void* gate, void*) {
  HProgram::wait(static_cast<HSyncEvent*>(gate), -1);
  return 0;
}

// Makes and drops one of every kernel object the library wraps.
void useEveryKind(HProgram& program) {
  const std::string name = "MorvantaTest-handles-" + std::to_string(reinterpret_cast<std::uintptr_t>(&program));
  {
    HMutex named(name.c_str(), 0);
    HMutex unnamed(nullptr, 0);
    HSyncEvent event(name.c_str());
    HSyncEvent unnamedEvent(nullptr);
    ASSERT_TRUE(named.lock());
    named.unlock();
  }
  HSyncEvent gate(nullptr);
  HThread* thread = program.startThread(new HBoundFunctionCallFactory(&gate, gatedBody), 0);
  ASSERT_NE(thread, nullptr);
  thread->addRef();
  gate.set();
  ASSERT_TRUE(HProgram::wait(thread, -1));
  thread->release();
  HChildProcess child(HProgram::modulePath().text(), "--gtest_filter=NoSuchSuite.NoSuchTest");
  ASSERT_TRUE(child.isStarted());
  ASSERT_TRUE(HProgram::wait(&child, 120000));
}
}  // namespace

TEST(HKernelObject, HandlesAreClosedWhenTheirObjectsGo) {
  // The first round makes the objects that live until the process ends.
  {
    HProgram program("Tester");
    useEveryKind(program);
  }
  const int before = openHandleCount();
  if (before <= 0) GTEST_SKIP() << "this system does not count the handles of a process";
  for (int i = 0; i < 3; ++i) {
    HProgram program("Tester");
    useEveryKind(program);
  }
  EXPECT_EQ(openHandleCount(), before);
}

TEST(HKernelObject, NamedObjectGoesWithItsLastObject) {
  const std::string name = "MorvantaTest-last-" + std::to_string(reinterpret_cast<std::uintptr_t>(&name));
  {
    HSyncEvent first(name.c_str());
    HSyncEvent second(name.c_str());
    first.set();
  }
  // A handle left open would keep the signalled event alive under its name.
  HSyncEvent again(name.c_str());
  EXPECT_FALSE(HProgram::wait(&again, 0));
}
