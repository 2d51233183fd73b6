#pragma once

#include "foundation/process/HKernelObject.h"

// A named mutex of the operating system. Every mutex of the same name, in
// this process or another, is the same mutex. The owning thread may lock it
// again (each lock needs its unlock), which the library's nested operations
// rely on. Waits give no handle to HProgram::wait: handle() is the base's.
class HMutex : public HKernelObject {
 public:
  // A null name makes an unnamed mutex. Time-out in milliseconds for lock,
  // -1 waits forever. A mutex that could not be created has no handle.
  HMutex(const char* name, int timeoutMs);
  ~HMutex() override;
  HMutex(const HMutex&) = delete;
  HMutex& operator=(const HMutex&) = delete;

  // True when this thread now owns the mutex, also when its last owner ended
  // without unlocking it (the state it guards may then be half-written, but
  // refusing the lock would leave the name unusable for good). False on
  // time-out, on failure and without a handle.
  bool lock();
  // Releases one lock of this thread; without a handle nothing happens.
  void unlock();

  bool hasHandle() const { return handle_ != nullptr; }
  const char* name() const { return name_; }
  int timeout() const { return timeout_; }

 private:
  void* handle_;
  char* name_;
  int timeout_;
};

// The platform's mutex handles, made and dropped for HMutex; lock and unlock
// are HMutex's own per platform.
namespace hmutex_platform {
// Null when the system refused the name.
void* create(const char* name);
void destroy(void* handle);
}  // namespace hmutex_platform
