/*
 * Starts and ends a Windows process through one owned process handle, which stays null when the
 * start fails and is closed by either terminate or the destructor.
 */
#include <windows.h>

#include <vector>

#include "foundation/process/HChildProcess.h"
#include "foundation/text/HWideText.h"

HChildProcess::HChildProcess() : handle_(nullptr) {}

HChildProcess::HChildProcess(const char* programPath, const char* arguments) : handle_(nullptr) {
  // Without a program the first word of the arguments would be started.
  if (!programPath || !*programPath) return;
  HString line = commandLine(programPath, arguments);
  // CreateProcess may write into the command line.
  const HWideText wide(line);
  // The extra element copies the terminating null that CreateProcessW needs.
  std::vector<wchar_t> buffer(wide.text(), wide.text() + wide.length() + 1);
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                     &startup, &process)) {
    // Closing the thread handle does not stop the thread; left open, it would leak.
    CloseHandle(process.hThread);
    handle_ = process.hProcess;
  }
}

HChildProcess::~HChildProcess() {
  if (handle_) CloseHandle(handle_);
}

bool HChildProcess::terminate() {
  if (!handle_ || !TerminateProcess(handle_, 0)) return false;
  CloseHandle(handle_);
  // Without this the destructor would close the same handle again.
  handle_ = nullptr;
  return true;
}
