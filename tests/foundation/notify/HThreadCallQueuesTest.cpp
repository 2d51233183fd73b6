/*
 * Checks the per-thread call queues and the calls that post into them. A worker waits at a gate
 * and then runs what is queued for it, while the test posts from outside and reads a tally once
 * the thread has ended. Other tests use threads without a body to follow reference counts and to
 * see that queued calls are deleted unrun with their thread. An entry for a thread appears with
 * its first post or wait and goes when the thread object does.
 */
#include "foundation/notify/HThreadCallQueues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallList.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HThreadCall.h"
#include "foundation/notify/HUiCallQueue.h"
#include "foundation/process/HProgram.h"
#include "foundation/process/HSyncEvent.h"

namespace {
struct Tally {
  // Atomic because a worker writes the tally while the test's thread owns it.
  std::atomic<int> runs{0};
  std::atomic<int> deleted{0};
  // Stays at -99 until a call runs; -2 means that a call ran with no current program.
  std::atomic<int> threadNumber{-99};
};

class TallyCall : public HCallback {
 public:
  explicit TallyCall(Tally* tally) : tally_(tally) {}
  // Counting deletions shows that calls which never ran were still freed, so a tally must outlive
  // its calls.
  ~TallyCall() override { tally_->deleted++; }
  int invoke() override {
    tally_->runs++;
    tally_->threadNumber = currentProgram() ? currentProgram()->currentThreadNumber() : -2;
    return 0;
  }
  HCallback* clone() const override { return new TallyCall(tally_); }

 private:
  Tally* tally_;
};

// A worker that waits for go, then runs its queued calls once.
struct Worker {
  HSyncEvent go{nullptr};
  int timeoutMs = -1;
};
int workerBody(void* object, void*) {
  Worker* worker = static_cast<Worker*>(object);
  // Holds the worker back until the test has taken its reference to the thread and, where the
  // order matters, has posted its call.
  HProgram::wait(&worker->go, -1);
  HThreadCallQueues::instance().waitAndRun(worker->timeoutMs);
  return 0;
}
}  // namespace

TEST(HThreadCallQueues, CallPostedBeforeTheWorkerWaitsRunsWithoutWaiting) {
  HProgram program("Tester");
  HThreadCallQueues& queues = HThreadCallQueues::instance();
  EXPECT_EQ(std::string(queues.lock().name()).rfind("HTCM_0x", 0), 0u) << queues.lock().name();
  Worker worker;
  HThread* thread = program.startThread(new HBoundFunctionCallFactory(&worker, workerBody), 0);
  ASSERT_NE(thread, nullptr);
  // The body's end would otherwise free the thread, and the test still needs it for waiting and
  // for its number.
  thread->addRef();
  Tally tally;
  EXPECT_FALSE(queues.hasEntry(thread));
  queues.post(thread, new TallyCall(&tally));
  EXPECT_TRUE(queues.hasEntry(thread));
  EXPECT_EQ(queues.pendingCount(thread), 1);
  // Opened after the post, so the worker finds the call already pending when it starts to wait.
  worker.go.set();
  // The tally is read only after the thread has ended; earlier the counts could still change.
  ASSERT_TRUE(HProgram::wait(thread, -1));
  EXPECT_EQ(tally.runs, 1);
  EXPECT_EQ(tally.threadNumber, thread->number());
  EXPECT_EQ(queues.pendingCount(thread), 0);
  // Drops the last reference. Afterwards the pointer serves as a lookup key and is not
  // dereferenced.
  thread->release();
  EXPECT_FALSE(queues.hasEntry(thread)) << "the thread took its entry with it";
}

TEST(HThreadCallQueues, WaitingWorkerIsWokenByAPost) {
  HProgram program("Tester");
  Worker worker;
  HThread* thread = program.startThread(new HBoundFunctionCallFactory(&worker, workerBody), 0);
  ASSERT_NE(thread, nullptr);
  thread->addRef();
  // Opened before the post, the reverse of the previous test, so the worker may already be waiting
  // when the call arrives.
  worker.go.set();
  Tally tally;
  // Whether the worker already waits or not, the call reaches it.
  HThreadCallQueues::instance().post(thread, new TallyCall(&tally));
  ASSERT_TRUE(HProgram::wait(thread, -1));
  EXPECT_EQ(tally.runs, 1);
  thread->release();
}

TEST(HThreadCallQueues, WaitWithTimeoutZeroAndNothingPendingReturns) {
  HProgram program("Tester");
  HThreadCallQueues::instance().waitAndRun(0);
  HThread* mainThread = program.currentThread();
  // Waiting creates the entry for the calling thread even though nothing was ever posted to it.
  EXPECT_TRUE(HThreadCallQueues::instance().hasEntry(mainThread));
  EXPECT_EQ(HThreadCallQueues::instance().pendingCount(mainThread), 0);
  // A wake without calls ends the next wait at once.
  HThreadCallQueues::instance().wake(mainThread);
  HThreadCallQueues::instance().waitAndRun(-1);
}

TEST(HThreadCallQueues, RemovingAThreadDropsItsCallsUnrun) {
  Tally tally;
  {
    // Lives only in this block, so its destructor runs before the tally is checked. No body was
    // started, so nothing could run the two calls.
    HThread idle(nullptr);
    HThreadCallQueues::instance().post(&idle, new TallyCall(&tally));
    HThreadCallQueues::instance().post(&idle, new TallyCall(&tally));
    EXPECT_EQ(HThreadCallQueues::instance().pendingCount(&idle), 2);
  }
  EXPECT_EQ(tally.runs, 0);
  EXPECT_EQ(tally.deleted, 2);
}

TEST(HThreadCall, PostsACloneToItsTargetAndHoldsItAlive) {
  HThread* target = new HThread(nullptr);
  target->addRef();
  Tally tally;
  HThreadCall* call = new HThreadCall(target, new TallyCall(&tally));
  // One reference belongs to the test and one to the call; the clone below adds a third.
  EXPECT_EQ(target->references(), 2);
  HCallback* copy = call->clone();
  EXPECT_EQ(target->references(), 3);
  // Posts a clone of the inner call and keeps the original, which is why the same thread call can
  // be invoked twice.
  call->invoke();
  call->invoke();
  EXPECT_EQ(HThreadCallQueues::instance().pendingCount(target), 2);
  EXPECT_EQ(tally.runs, 0);
  delete copy;
  delete call;
  // Both thread calls have given back their references, and the queued clones hold none, so the
  // target can go although calls are pending.
  EXPECT_EQ(target->references(), 1);
  target->release();
  EXPECT_EQ(tally.runs, 0);
  EXPECT_EQ(tally.deleted, 4) << "inner, the copy's inner and both queued clones";
}

TEST(HThreadCall, WithoutTargetPostsToTheUserInterfaceQueue) {
  HProgram program("Tester");
  // Empties the shared queue first, so that the run below executes this test's call alone.
  HDeferredCalls::instance().runAll();
  Tally tally;
  HThreadCall call(nullptr, new TallyCall(&tally));
  call.invoke();
  EXPECT_EQ(HUiCallQueue::instance().pendingCount(), 1);
  // Takes two steps: drain moves the call into the deferred calls, and only runAll executes it.
  HUiCallQueue::instance().drain();
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(tally.runs, 1);
  EXPECT_EQ(tally.threadNumber, 0);
}

TEST(HThreadCallFactory, MakesThreadCallsForItsTarget) {
  HThread* target = new HThread(nullptr);
  target->addRef();
  Tally tally;
  struct Maker : HCallFactory {
    Tally* tally;
    void* seen = nullptr;
    explicit Maker(Tally* t) : tally(t) {}
    HCallback* makeCall(void* argument) override {
      seen = argument;
      return new TallyCall(tally);
    }
  };
  Maker* inner = new Maker(&tally);
  HThreadCallFactory* factory = new HThreadCallFactory(target, inner);
  EXPECT_EQ(target->references(), 2);
  int argument = 0;
  HCallback* made = factory->makeCall(&argument);
  // The factory passes its argument on to the inner factory unchanged and wraps the call that
  // comes back.
  EXPECT_EQ(inner->seen, &argument);
  auto* threadCall = dynamic_cast<HThreadCall*>(made);
  ASSERT_NE(threadCall, nullptr);
  EXPECT_EQ(threadCall->target(), target);
  // Test, factory and made call hold one reference each. The made call has its own, so the factory
  // may be deleted before it.
  EXPECT_EQ(target->references(), 3);
  delete factory;
  delete made;
  EXPECT_EQ(target->references(), 1);
  EXPECT_EQ(tally.deleted, 1);
  target->release();
}

TEST(HThreadCall, CallToTheMainThreadLeavesItListed) {
  HProgram program("Tester");
  HThread* mainThread = program.currentThread();
  ASSERT_NE(mainThread, nullptr);
  Tally tally;
  // Takes a reference to the main thread and gives it back. That must not end the thread: it stays
  // current and the program still lists exactly one.
  delete new HThreadCall(mainThread, new TallyCall(&tally));
  EXPECT_EQ(program.currentThread(), mainThread);
  EXPECT_EQ(program.threads().count(), 1);
}
