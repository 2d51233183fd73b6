/*
 * Implements the hthread_platform functions with Win32 calls. createSuspended passes the thread
 * object and its entry function to threadEntry in a heap block, and the new thread runs nothing
 * until resume is called on the filled record.
 */
#include <windows.h>

#include "foundation/process/HThread.h"

namespace {
// The stack the library gives every thread it starts.
constexpr SIZE_T kThreadStackBytes = 0x4000;

struct StartArguments {
  HThread* thread;
  void (*entry)(HThread*);
};

DWORD WINAPI threadEntry(LPVOID parameter) {
  // The block is copied and freed before the entry function runs, so it does not leak even if that
  // function never returns.
  StartArguments arguments = *static_cast<StartArguments*>(parameter);
  delete static_cast<StartArguments*>(parameter);
  arguments.entry(arguments.thread);
  return 0;
}
}  // namespace

namespace hthread_platform {
std::uint32_t currentThreadId() { return GetCurrentThreadId(); }

bool createSuspended(HThread* thread, void (*entry)(HThread*), HThread::Record& record) {
  StartArguments* arguments = new StartArguments{thread, entry};
  DWORD id = 0;
  HANDLE handle = CreateThread(nullptr, kThreadStackBytes, threadEntry, arguments, CREATE_SUSPENDED, &id);
  if (!handle) {
    // No thread was started, so threadEntry will not run to free the block.
    delete arguments;
    return false;
  }
  record.handle = handle;
  record.threadId = id;
  return true;
}

bool recordCurrentThread(HThread::Record& record) {
  HANDLE process = GetCurrentProcess();
  HANDLE real = nullptr;
  // GetCurrentThread gives a pseudo handle that means whichever thread uses it. The duplicate is a
  // real handle, valid in other threads too, and has to be closed.
  if (!DuplicateHandle(process, GetCurrentThread(), process, &real, 0, FALSE, DUPLICATE_SAME_ACCESS)) return false;
  record.handle = real;
  record.threadId = GetCurrentThreadId();
  return true;
}

void resume(const HThread::Record& record) { ResumeThread(record.handle); }

void setPriority(const HThread::Record& record, int level) { SetThreadPriority(record.handle, level); }

bool terminate(const HThread::Record& record) { return TerminateThread(record.handle, 0) != 0; }

void closeHandle(HKernelHandle handle) {
  if (handle) CloseHandle(handle);
}
}  // namespace hthread_platform
