#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/process/HMutex.h"

class HCallback;
class HCallList;
class HSyncEvent;
class HThread;

// The calls waiting for one thread and the event that wakes it ("HTCM_" and
// the entry's address). Deleting the entry drops its calls unrun.
class HThreadCallEntry {
 public:
  // thread may be null: the entry of the threads the library did not start.
  explicit HThreadCallEntry(HThread* thread);
  ~HThreadCallEntry();
  HThreadCallEntry(const HThreadCallEntry&) = delete;
  HThreadCallEntry& operator=(const HThreadCallEntry&) = delete;

  HThread* thread() const { return thread_; }
  HSyncEvent* wakeUp() const { return wakeUp_; }
  HCallList* pending() const { return pending_; }
  // Hands the pending calls out and starts a new, empty list.
  HCallList* takePending();

 private:
  HThread* thread_;
  HSyncEvent* wakeUp_;
  HCallList* pending_;
};

// Per-thread call queues: any thread posts a call for one worker thread,
// which runs it in its waitAndRun. Guarded by the mutex "HTCM_<address>";
// events are signalled, and calls run, outside the lock.
class HThreadCallQueues {
 public:
  // Made on first use, kept until the process ends.
  static HThreadCallQueues& instance();
  HThreadCallQueues(const HThreadCallQueues&) = delete;
  HThreadCallQueues& operator=(const HThreadCallQueues&) = delete;

  // Takes ownership of the call and wakes the thread.
  void post(HThread* thread, HCallback* call);
  // Wakes the thread without a call (a stop request to a waiting worker).
  void wake(HThread* thread);
  // Drops the thread's entry with its calls unrun.
  void removeThread(HThread* thread);
  // On a worker: waits for calls unless some are pending (negative time-out
  // waits forever), then runs everything pending in posting order.
  void waitAndRun(int timeoutMs);

  // The number of calls waiting for the thread; 0 without an entry.
  int pendingCount(HThread* thread);
  bool hasEntry(HThread* thread);
  const HMutex& lock() const { return lock_; }

 private:
  HThreadCallQueues();
  // With the lock held.
  HThreadCallEntry* find(HThread* thread) const;
  HThreadCallEntry* findOrCreate(HThread* thread);

  HMutex lock_;
  HPtrArray<HThreadCallEntry> entries_;
};
