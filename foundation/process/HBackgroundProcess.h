#pragma once

#include <atomic>

#include "foundation/process/HMutex.h"
#include "foundation/text/HString.h"

class HTextSink;
class HThread;

// A unit of work with a state and a progress total and position, guarded by
// its own named mutex "HBackgroundProcess-<address>". It either runs on a
// thread of its own (start, stop) or is stepped synchronously by its owner
// through the operations of a derived class.
//
// A derived class whose run uses its own members must call stop(-1) first
// in its destructor: the base destructor stops the thread only after the
// derived members are gone.
class HBackgroundProcess {
 public:
  enum State {
    kFailed = 0,
    kReady = 1,
    kRunning = 2,
    kDataComplete = 3,
    kSucceeded = 4,
    kStarting = 5,
    kStopRequested = 6,
    kStopped = 7,
  };

  HBackgroundProcess();
  // Stops the process with an unlimited wait.
  virtual ~HBackgroundProcess();
  HBackgroundProcess(const HBackgroundProcess&) = delete;
  HBackgroundProcess& operator=(const HBackgroundProcess&) = delete;

  // The name used in the log lines; the base has none.
  virtual HString& name(HString& out);
  // The work itself; the base does nothing.
  virtual void run();

  // True from start until the thread's body has ended.
  bool isRunning();
  int state();
  int total();
  int position();

  // Starts the process on a new thread of the current program with the given
  // priority (as HProgram::startThread). Returns 1 at once when the process
  // is already starting or running, non-zero when a thread was started, and
  // 0 (state failed) when none could be.
  int start(int priority);
  // When running: requestStop, then waitStopped(milliseconds).
  void stop(int milliseconds);
  // A running process is asked to stop at its next state check; a ready one
  // that never ran becomes stopped. Wakes a body that waits for thread calls.
  void requestStop();
  // Waits in 100 ms steps until the process has ended, for at most the given
  // milliseconds (negative: until it ends by itself). When the time is up the
  // thread is terminated as a last resort and the state becomes stopped.
  void waitStopped(int milliseconds);

  // Receives the progress lines; not owned, may be null.
  HTextSink* log() const { return log_; }
  void setLog(HTextSink* log) { log_ = log; }

  // "HBackgroundProcess-%X" of the process's address: the name of its lock.
  static HString lockName(const HBackgroundProcess* process);

 protected:
  // Holds the process's mutex for its scope, so that no return path leaves
  // it held. The mutex is re-entrant, so guards nest.
  class Guard {
   public:
    explicit Guard(HBackgroundProcess& process) : mutex_(process.lock_), locked_(mutex_.lock()) {}
    ~Guard() {
      if (locked_) mutex_.unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    HMutex& mutex_;
    bool locked_;
  };

  // With the lock held: a stop that was asked for or has taken effect wins
  // over every other change of state, so no step or begin can lose it.
  bool stopping() const { return state_ == kStopRequested || state_ == kStopped; }
  void setStateUnlessStopping(int state) {
    if (!stopping()) state_ = state;
  }
  // Writes one line to the log, when there is one, with the lock held: a
  // thread terminated as a last resort is then never in the middle of it.
  void writeLog(const char* format, const char* text);

  HThread* thread_ = nullptr;
  HMutex lock_;
  HTextSink* log_ = nullptr;
  int state_ = kReady;
  int total_ = 0;
  int position_ = 0;

 private:
  static int backgroundThreadBody(void* process, void* thread);
  bool isRunningLocked() const;

  // True from a successful start until the body's very last access to the
  // process, after which the process may be destroyed. The thread field
  // alone cannot say this: it is set only once the body runs, and it is
  // cleared while the body still holds the lock.
  std::atomic<bool> bodyActive_{false};
};
