#include <windows.h>

#include <vector>

#include "foundation/process/HChildProcess.h"

HChildProcess::HChildProcess() : handle_(nullptr) {}

HChildProcess::HChildProcess(const char* programPath, const char* arguments) : handle_(nullptr) {
  // Without a program the first word of the arguments would be started.
  if (!programPath || !*programPath) return;
  HString line = commandLine(programPath, arguments);
  // CreateProcess may write into the command line.
  std::vector<char> buffer(line.text(), line.text() + line.length() + 1);
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                     &startup, &process)) {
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
  handle_ = nullptr;
  return true;
}
