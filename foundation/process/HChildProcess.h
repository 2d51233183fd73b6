#pragma once

#include "foundation/process/HKernelObject.h"
#include "foundation/text/HString.h"

// A program started as a separate process. Dropping the object closes its
// handle but leaves the process running.
class HChildProcess : public HKernelObject {
 public:
  // Starts nothing.
  HChildProcess();
  // Starts the program with the command line of commandLine(), sharing no
  // handles, in the caller's environment and current directory.
  HChildProcess(const char* programPath, const char* arguments);
  ~HChildProcess() override;
  HChildProcess(const HChildProcess&) = delete;
  HChildProcess& operator=(const HChildProcess&) = delete;

  bool isStarted() const { return handle_ != nullptr; }
  // Ends the process with exit code 0; on success the handle is dropped.
  bool terminate();
  // Signalled when the process has ended.
  HKernelHandle handle() const override { return handle_; }

  // "path arguments"; a path holding a blank is put in double quotes, since
  // the system would otherwise start the program named by its first word.
  static HString commandLine(const char* programPath, const char* arguments);

 private:
  HKernelHandle handle_;
};
