/*
 * Carries the library's waits and sleep over to Win32, where a negative time-out becomes INFINITE.
 */
#include <windows.h>

#include <vector>

#include "foundation/process/HKernelObject.h"

bool waitForKernelHandle(HKernelHandle handle, int timeoutMs) {
  DWORD result = WaitForSingleObject(handle, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

bool waitForAllKernelHandles(const HKernelHandle* handles, int count) {
  std::vector<HANDLE> list(handles, handles + count);
  DWORD result = WaitForMultipleObjects(static_cast<DWORD>(count), list.data(), TRUE, INFINITE);
  // An abandoned mutex among the objects shifts the result to the WAIT_ABANDONED_0 range, yet the
  // wait has still taken them all; WAIT_FAILED lies outside both ranges.
  return result < WAIT_OBJECT_0 + static_cast<DWORD>(count) ||
         (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + static_cast<DWORD>(count));
}

void sleepMilliseconds(int ms) { Sleep(ms < 0 ? INFINITE : static_cast<DWORD>(ms)); }
