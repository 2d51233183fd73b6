/*
 * Checks the process-wide deferred-call queue through its single instance: calls run in the order
 * added, a call may add another while the queue runs, and deferCall feeds the same queue. The
 * tests let small calls append letters to a log and compare the log before and after runAll. As
 * the instance outlives a test, the tests first run whatever an earlier one left behind.
 */
#include "foundation/notify/HDeferredCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/notify/HCallback.h"
#include "foundation/notify/callQueueMessages.h"
#include "foundation/notify/deferredCallHook.h"

namespace {
std::vector<unsigned> postedMessages;
void recordPost(unsigned message) { postedMessages.push_back(message); }

// Appends its letter to a log; the call for 'b' also adds 'c'.
struct Step {
  std::string* log;
  char letter;
};
int runStep(void* argument) {
  Step* step = static_cast<Step*>(argument);
  step->log->push_back(step->letter);
  // Static because the call for 'c' runs after this invocation has returned, when a local Step
  // would be gone.
  static Step third{nullptr, 'c'};
  if (step->letter == 'b') {
    third.log = step->log;
    HDeferredCalls::instance().add(new HMethodCallback(&third, runStep));
  }
  return 0;
}
}  // namespace

TEST(HDeferredCalls, RunsInOrderAddedAlsoCallsAddedWhileRunning) {
  HDeferredCalls& calls = HDeferredCalls::instance();
  calls.runAll();
  postedMessages.clear();
  // Installed after the leftovers have run, so the log of messages holds this test's posts alone.
  setCallQueuePoster(recordPost);
  std::string log;
  Step a{&log, 'a'};
  Step b{&log, 'b'};
  calls.add(new HMethodCallback(&a, runStep));
  calls.add(new HMethodCallback(&b, runStep));
  EXPECT_EQ(calls.count(), 2);
  EXPECT_EQ(postedMessages, (std::vector<unsigned>{kRunDeferredMessage, kRunDeferredMessage}))
      << "one message per call";
  calls.runAll();
  setCallQueuePoster(nullptr);
  EXPECT_EQ(log, "abc");
  EXPECT_EQ(calls.count(), 0);
  // Two messages came from the adds above and the third from the add that 'b' makes inside runAll.
  EXPECT_EQ(postedMessages.size(), 3u);
}

TEST(HDeferredCalls, WithoutWindowCallsWaitForTheNextRun) {
  HDeferredCalls& calls = HDeferredCalls::instance();
  calls.runAll();
  std::string log;
  Step a{&log, 'a'};
  calls.add(new HMethodCallback(&a, runStep));
  EXPECT_EQ(log, "");
  EXPECT_EQ(calls.count(), 1);
  calls.runAll();
  EXPECT_EQ(log, "a");
}

TEST(HDeferredCalls, ReceivesTheCallsNotificationDefers) {
  HDeferredCalls& calls = HDeferredCalls::instance();
  calls.runAll();
  std::string log;
  Step a{&log, 'a'};
  deferCall(new HMethodCallback(&a, runStep));
  EXPECT_EQ(calls.count(), 1);
  calls.runAll();
  EXPECT_EQ(log, "a");
}
