#include "foundation/process/HProgram.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"
#include "foundation/process/HMutex.h"
#include "foundation/process/HSyncEvent.h"

namespace {
// What a started thread saw, and the events that pace it.
struct Probe {
  HSyncEvent running{nullptr};
  HSyncEvent go{nullptr};
  HSyncEvent bodyGone{nullptr};
  std::atomic<int> seenNumber{-99};
  std::atomic<HThread*> seenThread{nullptr};
};

// The body the factory makes: waits for go, then records what
// HProgram reports for the calling thread. Deleting it signals bodyGone.
class ProbeBody : public HCallback {
 public:
  ProbeBody(Probe* probe, HThread* thread) : probe_(probe), thread_(thread) {}
  ~ProbeBody() override { probe_->bodyGone.set(); }
  int invoke() override {
    probe_->running.set();
    HProgram::wait(&probe_->go, -1);
    probe_->seenNumber = currentProgram()->currentThreadNumber();
    probe_->seenThread = currentProgram()->currentThread();
    return 0;
  }
  HCallback* clone() const override { return new ProbeBody(probe_, thread_); }

 private:
  Probe* probe_;
  HThread* thread_;
};

class ProbeFactory : public HCallFactory {
 public:
  explicit ProbeFactory(Probe* probe) : probe_(probe) {}
  HCallback* makeCall(void* argument) override { return new ProbeBody(probe_, static_cast<HThread*>(argument)); }

 private:
  Probe* probe_;
};

// Starts a probed thread and holds a reference to it before letting it run.
HThread* startHeld(HProgram& program, Probe& probe, int priority = 0) {
  HThread* thread = program.startThread(new ProbeFactory(&probe), priority);
  if (thread) thread->addRef();
  return thread;
}
}  // namespace

TEST(HProgram, InfoDefaultsAndMainThread) {
  HProgram program("Tester");
  EXPECT_EQ(currentProgram(), &program);
  HProgramInfo* info = program.info();
  EXPECT_STREQ(info->name(), "Tester");
  EXPECT_STREQ(info->title(), "Tester");
  EXPECT_STREQ(info->maker(), "Pelorin");
  EXPECT_EQ(info->description(), nullptr);
  EXPECT_NE(info->webAddress(), nullptr);
  EXPECT_EQ(info->version(), 1u);

  ASSERT_EQ(program.threads().count(), 1);
  HThread* mainThread = program.currentThread();
  ASSERT_NE(mainThread, nullptr);
  EXPECT_EQ(mainThread, program.threads().at(0));
  EXPECT_EQ(mainThread->number(), 0);
  EXPECT_EQ(mainThread->body(), nullptr);
  EXPECT_NE(mainThread->handle(), nullptr);
  EXPECT_EQ(program.currentThreadNumber(), 0);

  HThread* seenElsewhere = mainThread;
  int numberElsewhere = 0;
  std::thread foreign([&] {
    seenElsewhere = program.currentThread();
    numberElsewhere = program.currentThreadNumber();
  });
  foreign.join();
  EXPECT_EQ(seenElsewhere, nullptr) << "a thread the library did not start";
  EXPECT_EQ(numberElsewhere, -1);
}

TEST(HProgram, DestroyedProgramIsNoLongerCurrent) {
  { HProgram program("Gone"); }
  EXPECT_EQ(currentProgram(), nullptr);
}

TEST(HProgram, StartedThreadsAreNumberedInStartOrderAndSeeThemselves) {
  HProgram program("Tester");
  Probe first;
  Probe second;
  HThread* one = startHeld(program, first);
  HThread* two = startHeld(program, second);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  // The counter is the process's: earlier tests have used numbers too.
  EXPECT_GT(one->number(), 0);
  EXPECT_EQ(two->number(), one->number() + 1);
  EXPECT_EQ(program.threads().count(), 3);
  EXPECT_EQ(program.threads().at(1), one);
  EXPECT_NE(one->handle(), nullptr);

  first.go.set();
  second.go.set();
  EXPECT_TRUE(HProgram::wait(one, -1));
  EXPECT_TRUE(HProgram::wait(two, -1));
  EXPECT_EQ(first.seenNumber, one->number());
  EXPECT_EQ(second.seenNumber, two->number());
  EXPECT_EQ(first.seenThread, one);
  // The runs have ended; ours are the last references.
  EXPECT_EQ(one->references(), 1);
  one->release();
  two->release();
  EXPECT_EQ(program.threads().count(), 1);
}

TEST(HProgram, ThreadWithoutHolderIsDeletedWhenItsBodyReturns) {
  HProgram program("Tester");
  Probe probe;
  HThread* thread = program.startThread(new ProbeFactory(&probe), 0);
  ASSERT_NE(thread, nullptr);
  probe.go.set();
  // The body goes with its thread.
  EXPECT_TRUE(HProgram::wait(&probe.bodyGone, -1));
  // The thread leaves the list last.
  HMutex threadList("HTHREADMUTEX", -1);
  for (;;) {
    ASSERT_TRUE(threadList.lock());
    const int count = program.threads().count();
    threadList.unlock();
    if (count == 1) break;
    HProgram::sleep(1);
  }
}

namespace {
// A body whose deletion, the start of its thread's own deletion, takes a
// while: it says when it has begun and notes when it got to its end.
struct SlowDeletion {
  HSyncEvent deleting{nullptr};
  HSyncEvent never{nullptr};
  std::atomic<bool> finished{false};
};

class SlowlyDeletedBody : public HCallback {
 public:
  explicit SlowlyDeletedBody(SlowDeletion* state) : state_(state) {}
  ~SlowlyDeletedBody() override {
    state_->deleting.set();
    HProgram::wait(&state_->never, 200);
    state_->finished = true;
  }
  int invoke() override { return 0; }
  HCallback* clone() const override { return new SlowlyDeletedBody(state_); }

 private:
  SlowDeletion* state_;
};

class SlowDeletionFactory : public HCallFactory {
 public:
  explicit SlowDeletionFactory(SlowDeletion* state) : state_(state) {}
  HCallback* makeCall(void*) override { return new SlowlyDeletedBody(state_); }

 private:
  SlowDeletion* state_;
};
}  // namespace

TEST(HProgram, DestructionLetsAThreadThatIsDeletingItselfFinish) {
  SlowDeletion state;
  {
    HProgram program("Tester");
    ASSERT_NE(program.startThread(new SlowDeletionFactory(&state), 0), nullptr);
    ASSERT_TRUE(HProgram::wait(&state.deleting, -1));
    // The thread is still listed while it deletes itself; terminating it
    // now would end it inside its own deletion.
  }
  EXPECT_TRUE(state.finished);
}

TEST(HProgram, TerminateEndsThreadAndDropsTheRunReference) {
  HProgram program("Tester");
  Probe probe;
  HThread* thread = startHeld(program, probe);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(thread->references(), 2);
  // Ended inside its body, not while the system is still starting it.
  ASSERT_TRUE(HProgram::wait(&probe.running, -1));
  EXPECT_TRUE(thread->terminate());
  EXPECT_EQ(thread->record(), nullptr);
  EXPECT_EQ(thread->handle(), nullptr);
  EXPECT_EQ(thread->references(), 1);
  EXPECT_FALSE(thread->terminate()) << "no record any more";
  EXPECT_EQ(probe.seenNumber, -99) << "the body never got past its wait";
  thread->release();
  EXPECT_TRUE(HProgram::wait(&probe.bodyGone, 0));
  EXPECT_EQ(program.threads().count(), 1);
}

TEST(HProgram, WaitsOnObjects) {
  HPtrArray<HKernelObject> none;
  EXPECT_TRUE(HProgram::waitAll(none));
  EXPECT_FALSE(HProgram::wait(nullptr, 0));

  HSyncEvent a(nullptr);
  HSyncEvent b(nullptr);
  HPtrArray<HKernelObject> both;
  both.add(&a);
  both.add(&b);
  a.set();
  b.set();
  EXPECT_TRUE(HProgram::waitAll(both));
  EXPECT_FALSE(HProgram::wait(&a, 0)) << "waitAll took both signals";
}

TEST(HProgram, ModulePathNamesTheRunningProgram) {
  HString path = HProgram::modulePath();
  ASSERT_TRUE(path.notEmpty());
  EXPECT_NE(std::string(path.text()).find("foundation_tests"), std::string::npos) << path.text();
}
