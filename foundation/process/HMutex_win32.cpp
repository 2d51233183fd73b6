/*
 * Builds the mutex on a Win32 mutex, which counts the owning thread's nested locks itself.
 */
#include <windows.h>

#include "foundation/process/HKernelObject.h"
#include "foundation/process/HMutex.h"

namespace hmutex_platform {
// FALSE leaves a new mutex unowned, so creating it needs no matching unlock.
void* create(const char* name) { return CreateMutexA(nullptr, FALSE, name); }
void destroy(void* handle) { CloseHandle(handle); }
}  // namespace hmutex_platform

bool HMutex::lock() { return handle_ && waitForKernelHandle(handle_, timeout_); }

void HMutex::unlock() {
  if (handle_) ReleaseMutex(handle_);
}
