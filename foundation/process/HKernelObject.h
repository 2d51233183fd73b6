#pragma once

// An operating-system handle as the library passes it around: a Windows
// HANDLE on Windows, a pointer to the library's own waitable object on POSIX
// systems. Null means no object.
using HKernelHandle = void*;

// Base of the waitable wrappers (threads, events, child processes).
class HKernelObject {
 public:
  virtual ~HKernelObject() = default;
  // The handle to wait on; the base has none.
  virtual HKernelHandle handle() const { return nullptr; }
};

// Platform waits behind HProgram::wait and HProgram::waitAll. A negative
// time-out waits forever. True only when the object became signalled; an
// abandoned mutex counts as signalled, since its waiter now owns it.
bool waitForKernelHandle(HKernelHandle handle, int timeoutMs);
// Waits forever until every handle is signalled; true when the wait succeeded.
bool waitForAllKernelHandles(const HKernelHandle* handles, int count);
void sleepMilliseconds(int ms);
