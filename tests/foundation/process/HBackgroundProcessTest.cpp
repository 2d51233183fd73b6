#include "foundation/process/HBackgroundProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "copyTestStreams.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HThreadCallQueues.h"
#include "foundation/process/HBackgroundTask.h"
#include "foundation/process/HCopyProcess.h"
#include "foundation/process/HMutex.h"
#include "foundation/process/HProgram.h"
#include "foundation/process/HSyncEvent.h"
#include "foundation/text/HStringBuilder.h"

namespace {
// Counts its runs; its run touches the process, so a run on a destroyed
// process shows under the address sanitizer.
class CountingProcess : public HBackgroundProcess {
 public:
  ~CountingProcess() override { stop(-1); }
  HString& name(HString& out) override {
    out = HString("counter");
    return out;
  }
  void run() override {
    Guard guard(*this);
    ++runs;
    state_ = kSucceeded;
  }
  std::atomic<int> runs{0};
};

// Waits in its run for an event that nobody sets: only a termination ends it.
class StuckProcess : public HBackgroundProcess {
 public:
  void run() override {
    inRun.set();
    HProgram::wait(&never, -1);
    reachedEnd = true;
  }
  HSyncEvent inRun{nullptr};
  HSyncEvent never{nullptr};
  std::atomic<bool> reachedEnd{false};
};

// Waits until a started process has ended by itself.
void waitEnded(HBackgroundProcess& process) {
  while (process.isRunning()) HProgram::sleep(5);
}

// A thread whose body has returned still releases itself; the program must
// not end (and terminate what it still lists) before that.
void waitThreadsGone(const HProgram& program) {
  while (program.threads().count() > 1) HProgram::sleep(5);
}
}  // namespace

TEST(HBackgroundProcess, LockIsNamedByTheAddress) {
  HBackgroundProcess process;
  char expected[64];
  std::snprintf(expected, sizeof expected, "HBackgroundProcess-0x%X",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&process)));
  EXPECT_STREQ(HBackgroundProcess::lockName(&process).text(), expected);
  EXPECT_EQ(process.state(), HBackgroundProcess::kReady);
  EXPECT_EQ(process.total(), 0);
  EXPECT_EQ(process.position(), 0);
  EXPECT_FALSE(process.isRunning());
  HString name;
  EXPECT_TRUE(process.name(name).isEmpty());
}

TEST(HBackgroundProcess, ThreadedCopySucceedsAndLogs) {
  HProgram program("Tester");
  ScriptedStream source(patternBytes(20000), "payload");
  ScriptedStream target;
  HStringBuilder log;
  HCopyProcess copy(&source, &target, 4096, nullptr);
  copy.setLog(&log);
  EXPECT_EQ(copy.start(0), 1);
  waitEnded(copy);
  EXPECT_EQ(copy.state(), HBackgroundProcess::kSucceeded);
  EXPECT_EQ(copy.position(), 20000);
  EXPECT_EQ(target.contents(), patternBytes(20000));
  EXPECT_STREQ(log.text(), "payload startedpayload successfully finished");
  waitThreadsGone(program);
}

TEST(HBackgroundProcess, ThreadedCopyFailureIsLogged) {
  HProgram program("Tester");
  ScriptedStream source(patternBytes(3000), "short");
  source.reportedSize = 5000;
  ScriptedStream target;
  HStringBuilder log;
  HCopyProcess copy(&source, &target, 4096, nullptr);
  copy.setLog(&log);
  ASSERT_EQ(copy.start(0), 1);
  waitEnded(copy);
  EXPECT_EQ(copy.state(), HBackgroundProcess::kFailed);
  EXPECT_STREQ(log.text(), "short startedshort failed");
  waitThreadsGone(program);
}

TEST(HBackgroundProcess, StopFromTheMainThreadWaitsForTheBlock) {
  HProgram program("Tester");
  // An endless source: the copy ends only by the stop.
  ScriptedStream source;
  source.endless = true;
  source.reportedSize = 0;
  HSyncEvent inSecondRead(nullptr);
  HSyncEvent mayFinishRead(nullptr);
  source.onRead = [&](int readNumber) {
    if (readNumber != 2) return;
    inSecondRead.set();
    HProgram::wait(&mayFinishRead, -1);
  };
  ScriptedStream target;
  HStringBuilder log;
  HCopyProcess copy(&source, &target, 1000, "endless");
  copy.setLog(&log);
  ASSERT_EQ(copy.start(0), 1);
  ASSERT_TRUE(HProgram::wait(&inSecondRead, -1));
  EXPECT_FALSE(lockIsFree(copy)) << "the block in progress holds the lock";
  mayFinishRead.set();
  copy.stop(-1);
  EXPECT_FALSE(copy.isRunning());
  EXPECT_EQ(copy.state(), HBackgroundProcess::kStopped);
  EXPECT_GE(copy.position(), 2000);
  EXPECT_EQ(copy.position() % 1000, 0) << "only whole blocks were copied";
  EXPECT_EQ(static_cast<int>(target.contents().size()), copy.position());
  // The body reached its end by itself; a terminated one writes no last line.
  EXPECT_STREQ(log.text(), "endless startedendless terminated");
  EXPECT_TRUE(lockIsFree(copy));
  waitThreadsGone(program);
}

TEST(HBackgroundProcess, StopRequestedWhileStartingIsKept) {
  HProgram program("Tester");
  ScriptedStream source(patternBytes(100));
  ScriptedStream target;
  HCopyProcess copy(&source, &target, 4096, nullptr);
  // Holding the process's lock keeps the new thread's body from starting.
  HMutex held(HBackgroundProcess::lockName(&copy).text(), -1);
  ASSERT_TRUE(held.lock());
  ASSERT_EQ(copy.start(0), 1);
  EXPECT_EQ(copy.state(), HBackgroundProcess::kStarting);
  EXPECT_TRUE(copy.isRunning());
  copy.requestStop();
  EXPECT_EQ(copy.state(), HBackgroundProcess::kStopRequested);
  held.unlock();
  copy.waitStopped(-1);
  EXPECT_FALSE(copy.isRunning());
  EXPECT_EQ(copy.state(), HBackgroundProcess::kStopped);
  EXPECT_TRUE(source.requests.empty()) << "the copy never began";
  EXPECT_TRUE(target.contents().empty());
  waitThreadsGone(program);
}

TEST(HBackgroundProcess, StopRequestedRightAfterStartIsNeverLost) {
  HProgram program("Tester");
  for (int i = 0; i < 30; ++i) {
    // Long enough that the copy cannot end before the stop is asked for,
    // even when this thread loses the processor right after the start.
    ScriptedStream source(patternBytes(500000));
    ScriptedStream target;
    HCopyProcess copy(&source, &target, 64, nullptr);
    ASSERT_EQ(copy.start(0), 1);
    copy.requestStop();
    copy.waitStopped(-1);
    ASSERT_EQ(copy.state(), HBackgroundProcess::kStopped) << "round " << i;
    ASSERT_FALSE(copy.isRunning());
    ASSERT_EQ(static_cast<int>(target.contents().size()), copy.position());
  }
  waitThreadsGone(program);
}

TEST(HBackgroundProcess, DestroyedWhileStarting) {
  HProgram program("Tester");
  const std::string bytes = patternBytes(5000);
  for (int i = 0; i < 20; ++i) {
    ScriptedStream source(bytes);
    ScriptedStream target;
    HCopyProcess* copy = new HCopyProcess(&source, &target, 64, nullptr);
    ASSERT_EQ(copy->start(0), 1);
    delete copy;
    // Deleting the process waited for its body, so the streams it used may
    // go now; what reached the target is an unbroken start of the source.
    const std::string copied = target.contents();
    ASSERT_EQ(copied, bytes.substr(0, copied.size())) << "round " << i;

    CountingProcess* counter = new CountingProcess;
    ASSERT_EQ(counter->start(0), 1);
    delete counter;
  }
  waitThreadsGone(program);
}

TEST(HBackgroundProcess, StartWhileStartingOrRunningStartsNothing) {
  HProgram program("Tester");
  CountingProcess process;
  HMutex held(HBackgroundProcess::lockName(&process).text(), -1);
  ASSERT_TRUE(held.lock());
  ASSERT_EQ(process.start(0), 1);
  EXPECT_EQ(process.start(0), 1);
  EXPECT_EQ(program.threads().count(), 2) << "the main thread and one started thread";
  held.unlock();
  waitEnded(process);
  EXPECT_EQ(process.runs, 1);
  EXPECT_EQ(process.state(), HBackgroundProcess::kSucceeded);
  // Once ended it can be started again.
  ASSERT_EQ(process.start(0), 1);
  waitEnded(process);
  EXPECT_EQ(process.runs, 2);
  waitThreadsGone(program);
}

TEST(HBackgroundProcess, StartWithoutProgramFails) {
  ASSERT_EQ(currentProgram(), nullptr);
  CountingProcess process;
  EXPECT_EQ(process.start(0), 0);
  EXPECT_EQ(process.state(), HBackgroundProcess::kFailed);
  EXPECT_FALSE(process.isRunning());
}

TEST(HBackgroundProcess, StopOfZeroTerminatesAStuckThread) {
  HProgram program("Tester");
  StuckProcess process;
  HStringBuilder log;
  process.setLog(&log);
  ASSERT_EQ(process.start(0), 1);
  ASSERT_TRUE(HProgram::wait(&process.inRun, -1));
  process.stop(0);
  EXPECT_FALSE(process.isRunning());
  EXPECT_EQ(process.state(), HBackgroundProcess::kStopped);
  EXPECT_FALSE(process.reachedEnd);
  EXPECT_STREQ(log.text(), " started") << "the terminated body wrote no last line";
  EXPECT_EQ(program.threads().count(), 1) << "the terminated thread is released";
}

namespace {
// A task that serves thread calls until its process is asked to stop.
struct ServingTask {
  static int serve(void* object, void* argument) {
    ServingTask* self = static_cast<ServingTask*>(object);
    HBackgroundProcess* process = static_cast<HBackgroundProcess*>(argument);
    self->statesSeen = process->state();
    self->serving.set();
    while (process->state() != HBackgroundProcess::kStopRequested) HThreadCallQueues::instance().waitAndRun(-1);
    return 0;
  }
  HSyncEvent serving{nullptr};
  std::atomic<int> statesSeen{-1};
};
}  // namespace

TEST(HBackgroundTask, StopWakesATaskWaitingForCalls) {
  HProgram program("Tester");
  ServingTask serving;
  HStringBuilder log;
  HBackgroundTask task(HString("server"), new HBoundFunctionCallFactory(&serving, &ServingTask::serve));
  task.setLog(&log);
  HString name;
  EXPECT_STREQ(task.name(name).text(), "server");
  ASSERT_EQ(task.start(0), 1);
  ASSERT_TRUE(HProgram::wait(&serving.serving, -1));
  EXPECT_EQ(serving.statesSeen, HBackgroundProcess::kRunning);
  task.stop(-1);
  EXPECT_EQ(task.state(), HBackgroundProcess::kStopped);
  EXPECT_STREQ(log.text(), "server startedserver terminated");
  waitThreadsGone(program);
}
