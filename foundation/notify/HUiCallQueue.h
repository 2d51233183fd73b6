#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/process/HMutex.h"

class HCallback;

// One call handed to the user-interface thread; owns it.
class HUiCallRecord {
 public:
  explicit HUiCallRecord(HCallback* call) : call_(call) {}
  ~HUiCallRecord();
  HUiCallRecord(const HUiCallRecord&) = delete;
  HUiCallRecord& operator=(const HUiCallRecord&) = delete;
  HCallback* call() const { return call_; }

 private:
  HCallback* call_;
};

// Calls posted from any thread for the user-interface thread, guarded by the
// mutex "HTPC_<address of the queue>".
class HUiCallQueue {
 public:
  // Made on first use, kept until the process ends.
  static HUiCallQueue& instance();
  HUiCallQueue(const HUiCallQueue&) = delete;
  HUiCallQueue& operator=(const HUiCallQueue&) = delete;

  // Any thread: queues the call (taking ownership) and posts the
  // run-thread-calls message, both under the lock.
  void post(HCallback* call);
  // User-interface thread: moves a clone of every queued call, in posting
  // order, into the deferred calls and deletes the queued one.
  void drain();
  int pendingCount();
  const HMutex& lock() const { return lock_; }

 private:
  HUiCallQueue();

  HMutex lock_;
  HPtrArray<HUiCallRecord> pending_;
};
