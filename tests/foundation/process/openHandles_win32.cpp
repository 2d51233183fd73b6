/*
 * Asks Windows for the handle count of the current process and gives -1 on failure.
 */
#include <windows.h>

#include "tests/foundation/process/openHandles.h"

int openHandleCount() {
  DWORD count = 0;
  if (!GetProcessHandleCount(GetCurrentProcess(), &count)) return -1;
  return static_cast<int>(count);
}
