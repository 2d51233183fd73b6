#pragma once

#include "foundation/containers/HPtrArray.h"

class HCallback;

// Calls that the user-interface thread runs later, from the message loop or
// a modal dialog's loop, first in first out. User-interface thread only.
class HDeferredCalls {
 public:
  // Made on first use, kept until the process ends.
  static HDeferredCalls& instance();
  virtual ~HDeferredCalls() = default;
  HDeferredCalls(const HDeferredCalls&) = delete;
  HDeferredCalls& operator=(const HDeferredCalls&) = delete;

  // Takes ownership and posts one run-deferred message per call.
  void add(HCallback* call);
  // Runs and deletes every call, also those added while it runs.
  void runAll();
  int count() const { return calls_.count(); }

 private:
  HDeferredCalls();

  HPtrArray<HCallback> calls_;
};
