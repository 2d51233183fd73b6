#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/process/HChildProcess.h"
#include "foundation/process/HKernelObject_posix.h"
#include "foundation/text/commandLine.h"

extern char** environ;

namespace {
// A child waited on through its pidfd, so a time-out needs no polling; the
// child is reaped by the first wait that sees it end.
class PosixChild : public HPosixWaitable {
 public:
  PosixChild(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
  ~PosixChild() override {
    reap(WNOHANG);
    close(pidfd_);
  }

  static PosixChild* of(HKernelHandle handle) { return static_cast<PosixChild*>(static_cast<HPosixWaitable*>(handle)); }

  bool wait(int timeoutMs) override {
    pollfd ready{pidfd_, POLLIN, 0};
    HPosixDeadline deadline(timeoutMs);
    for (;;) {
      int result = poll(&ready, 1, deadline.forever() ? -1 : static_cast<int>(deadline.remaining()));
      if (result > 0) {
        reap(0);
        return true;
      }
      if (result == 0 || errno != EINTR) return false;
    }
  }

  bool kill() {
    if (syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0) != 0) return false;
    reap(0);
    return true;
  }

 private:
  void reap(int options) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!reaped_ && waitpid(pid_, nullptr, options) == pid_) reaped_ = true;
  }

  pid_t pid_;
  int pidfd_;
  std::mutex mutex_;
  bool reaped_ = false;
};
}  // namespace

HChildProcess::HChildProcess() : handle_(nullptr) {}

HChildProcess::HChildProcess(const char* programPath, const char* arguments) : handle_(nullptr) {
  if (!programPath || !*programPath) return;
  // The program gets its words as the Windows start-up code would split them.
  HPtrArray<char> words(HPtrArrayBase::kOwning, 10, 10);
  appendCommandLineWords(words, arguments);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programPath));
  for (int i = 0; i < words.count(); ++i) argv.push_back(words.at(i));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, programPath, nullptr, nullptr, argv.data(), environ) != 0) return;
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) {
    // Without a pidfd the child cannot be waited on; do not leave it running.
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return;
  }
  handle_ = static_cast<HPosixWaitable*>(new PosixChild(pid, pidfd));
}

HChildProcess::~HChildProcess() { delete PosixChild::of(handle_); }

bool HChildProcess::terminate() {
  if (!handle_ || !PosixChild::of(handle_)->kill()) return false;
  delete PosixChild::of(handle_);
  handle_ = nullptr;
  return true;
}
