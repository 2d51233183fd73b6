/*
 * Checks the queue through which other threads hand calls to the user-interface thread. A posted
 * call waits there until drain puts a clone of it into the deferred calls, and runAll then
 * executes the clone. The tally separates originals from clones and notes the thread, which shows
 * both the copying and the change of thread. Both queues are shared by the whole process, so the
 * tests empty the deferred calls before they count.
 */
#include "foundation/notify/HUiCallQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallList.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HThreadCall.h"
#include "foundation/notify/callQueueMessages.h"
#include "foundation/process/HProgram.h"
#include "foundation/process/HSyncEvent.h"

namespace {
// Counts, per original, how often it or a clone ran and on which thread.
struct Tally {
  // Expected to stay 0, since the posted object itself is only cloned and deleted.
  std::atomic<int> originalRuns{0};
  std::atomic<int> cloneRuns{0};
  std::atomic<int> lastThreadNumber{-99};
  // Not atomic like the counters: the calls in these tests must append to it from one thread only.
  std::string order;
};

class TallyCall : public HCallback {
 public:
  TallyCall(Tally* tally, char letter, bool isClone = false) : tally_(tally), letter_(letter), isClone_(isClone) {}
  int invoke() override {
    (isClone_ ? tally_->cloneRuns : tally_->originalRuns)++;
    tally_->lastThreadNumber = currentProgram() ? currentProgram()->currentThreadNumber() : -2;
    tally_->order.push_back(letter_);
    return 0;
  }
  // A clone of a clone is marked as a clone too, so further copying on the way does not change
  // which counter rises.
  HCallback* clone() const override { return new TallyCall(tally_, letter_, true); }

 private:
  Tally* tally_;
  char letter_;
  bool isClone_;
};

std::atomic<int> threadCallsMessages{0};
void countPost(unsigned message) {
  // The filter is needed because the poster also receives kRunDeferredMessage when drain adds to
  // the deferred calls.
  if (message == kRunThreadCallsMessage) threadCallsMessages++;
}

// Waits for its event: a thread frees itself when its body returns, so a
// body starts only once the test holds its own reference to the thread.
class GateCall : public HCallback {
 public:
  explicit GateCall(HSyncEvent* gate) : gate_(gate) {}
  int invoke() override { return HProgram::wait(gate_, -1) ? 1 : 0; }
  HCallback* clone() const override { return new GateCall(gate_); }

 private:
  HSyncEvent* gate_;
};

// Body of a worker: invokes a thread call without target, i.e. posts to
// the user-interface queue.
class PostingFactory : public HCallFactory {
 public:
  PostingFactory(Tally* tally, HSyncEvent* gate) : tally_(tally), gate_(gate) {}
  HCallback* makeCall(void*) override {
    // The gate comes first in the list, so the post happens only after the test has opened it.
    return new HCallList(new GateCall(gate_), new HThreadCall(nullptr, new TallyCall(tally_, 'w')));
  }

 private:
  Tally* tally_;
  HSyncEvent* gate_;
};
}  // namespace

TEST(HUiCallQueue, DrainMovesClonesIntoDeferredCallsInPostingOrder) {
  HUiCallQueue& queue = HUiCallQueue::instance();
  HDeferredCalls::instance().runAll();
  EXPECT_STRNE(queue.lock().name(), nullptr);
  EXPECT_EQ(std::string(queue.lock().name()).rfind("HTPC_0x", 0), 0u) << queue.lock().name();

  threadCallsMessages = 0;
  setCallQueuePoster(countPost);
  Tally tally;
  queue.post(new TallyCall(&tally, 'a'));
  queue.post(new TallyCall(&tally, 'b'));
  EXPECT_EQ(threadCallsMessages, 2);
  EXPECT_EQ(queue.pendingCount(), 2);
  queue.drain();
  setCallQueuePoster(nullptr);
  EXPECT_EQ(queue.pendingCount(), 0);
  // Draining two posts gives two deferred calls. Their run then raises cloneRuns to 2 and logs
  // "ab", the order of posting.
  EXPECT_EQ(HDeferredCalls::instance().count(), 2);
  EXPECT_EQ(tally.cloneRuns + tally.originalRuns, 0) << "nothing runs before the deferred calls do";
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(tally.originalRuns, 0) << "the posted objects are deleted unrun";
  EXPECT_EQ(tally.cloneRuns, 2);
  EXPECT_EQ(tally.order, "ab");
}

TEST(HUiCallQueue, WorkerThreadPostsForTheUserInterfaceThread) {
  HProgram program("Tester");
  HDeferredCalls::instance().runAll();
  Tally tally;
  // The worker waits on this through a bare pointer, so it must exist until the thread has ended.
  HSyncEvent gate(nullptr);
  HThread* worker = program.startThread(new PostingFactory(&tally, &gate), 0);
  ASSERT_NE(worker, nullptr);
  // Must come before the gate opens; after that the worker may finish and free itself at any
  // moment.
  worker->addRef();
  gate.set();
  // Once the thread has ended its post has surely been made, so the pending count can be checked.
  ASSERT_TRUE(HProgram::wait(worker, -1));
  worker->release();
  EXPECT_EQ(HUiCallQueue::instance().pendingCount(), 1);
  // No window: the call waits until the user-interface thread drains.
  HUiCallQueue::instance().drain();
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(tally.originalRuns, 0);
  EXPECT_EQ(tally.cloneRuns, 1);
  EXPECT_EQ(tally.lastThreadNumber, 0) << "ran on the main thread";
}
