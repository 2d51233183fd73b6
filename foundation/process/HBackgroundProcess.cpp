#include "foundation/process/HBackgroundProcess.h"

#include <cstdint>

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HThreadCallQueues.h"
#include "foundation/process/HProgram.h"
#include "foundation/process/HThread.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/HTextSink.h"
#include "foundation/text/langText.h"

namespace {
constexpr int kWaitStepMs = 100;
}  // namespace

HString HBackgroundProcess::lockName(const HBackgroundProcess* process) {
  HStringBuilder builder;
  // The low 32 bits of the address on a 64-bit build, as every "%X" name.
  formatString(builder, "HBackgroundProcess-%X", static_cast<int>(reinterpret_cast<std::uintptr_t>(process)));
  return builder.toString();
}

HBackgroundProcess::HBackgroundProcess() : lock_(lockName(this).text(), -1) {}

HBackgroundProcess::~HBackgroundProcess() {
  stop(-1);
  HThread* left = nullptr;
  {
    Guard guard(*this);
    left = thread_;
    thread_ = nullptr;
  }
  if (left) left->release();
}

HString& HBackgroundProcess::name(HString& out) {
  out.clear();
  return out;
}

void HBackgroundProcess::run() {}

bool HBackgroundProcess::isRunningLocked() const {
  return thread_ != nullptr || state_ == kStarting || bodyActive_.load(std::memory_order_acquire);
}

bool HBackgroundProcess::isRunning() {
  Guard guard(*this);
  return isRunningLocked();
}

int HBackgroundProcess::state() {
  Guard guard(*this);
  return state_;
}

int HBackgroundProcess::total() {
  Guard guard(*this);
  return total_;
}

int HBackgroundProcess::position() {
  Guard guard(*this);
  return position_;
}

void HBackgroundProcess::writeLog(const char* format, const char* text) {
  if (log_) log_->printf(format, text);
}

int HBackgroundProcess::start(int priority) {
  // The lock is held across the thread start: the body's first step waits
  // for it, so the body cannot run (or end and free its thread) before this
  // call is done with the new thread.
  Guard guard(*this);
  if (isRunningLocked()) return 1;
  HProgram* program = currentProgram();
  state_ = kStarting;
  bodyActive_.store(true, std::memory_order_release);
  HThread* thread =
      program ? program->startThread(new HBoundFunctionCallFactory(this, &backgroundThreadBody), priority) : nullptr;
  if (!thread) {
    bodyActive_.store(false, std::memory_order_release);
    state_ = kFailed;
    return 0;
  }
  return 1;
}

int HBackgroundProcess::backgroundThreadBody(void* object, void* argument) {
  HBackgroundProcess* process = static_cast<HBackgroundProcess*>(object);
  HThread* thread = static_cast<HThread*>(argument);
  HString name;
  bool proceed;
  {
    Guard guard(*process);
    process->thread_ = thread;
    thread->addRef();
    // A stop asked for while the thread was starting must not be undone by
    // the ready state, or the work would run anyway.
    proceed = !process->stopping();
    if (proceed) process->state_ = kReady;
    process->name(name);
    process->writeLog(langText("%s started", "%s стартовал(а)"), name.text());
  }
  if (proceed) process->run();
  HThread* own = nullptr;
  {
    Guard guard(*process);
    switch (process->state_) {
      case kFailed: process->writeLog(langText("%s failed", "%s завершил(а)ся с ошибкой"), name.text()); break;
      case kSucceeded:
        process->writeLog(langText("%s successfully finished", "%s успешно завершен(а)"), name.text());
        break;
      default: process->writeLog(langText("%s terminated", "%s остановлен(а)"), name.text()); break;
    }
    own = process->thread_;
    process->thread_ = nullptr;
    if (process->state_ == kStopRequested) process->state_ = kStopped;
  }
  // The run still holds its own reference, so this never deletes the thread
  // that is executing here.
  if (own) own->release();
  // The last access to the process: from here on its owner may destroy it.
  process->bodyActive_.store(false, std::memory_order_release);
  return 0;
}

void HBackgroundProcess::stop(int milliseconds) {
  if (!isRunning()) return;
  requestStop();
  waitStopped(milliseconds);
}

void HBackgroundProcess::requestStop() {
  HThread* toWake = nullptr;
  {
    Guard guard(*this);
    // Not isRunning: a body that has passed its end but not yet returned
    // must keep the state it ended with. A body that has not yet taken its
    // thread after an earlier stop finds that stop when it does.
    if (thread_ || state_ == kStarting) {
      state_ = kStopRequested;
    } else if (state_ == kReady) {
      state_ = kStopped;
    }
    toWake = thread_;
    if (toWake) toWake->addRef();
  }
  // Before the body has taken its thread there is nobody waiting to wake;
  // the body sees the stop when it starts.
  if (toWake) {
    HThreadCallQueues::instance().wake(toWake);
    toWake->release();
  }
}

void HBackgroundProcess::waitStopped(int milliseconds) {
  for (int elapsed = 0; elapsed < milliseconds || milliseconds < 0; elapsed += kWaitStepMs) {
    HProgram::sleep(kWaitStepMs);
    if (!isRunning()) return;
  }
  // The last resort: a body that did not stop in time is terminated. With the
  // lock held here the body is never inside a block of its work, though it
  // may still be in code that holds other locks. A body that has not yet
  // taken its thread, or has already given it back, ends by itself at once:
  // it finds the stop and runs no work.
  HThread* ended = nullptr;
  {
    Guard guard(*this);
    if (thread_ && thread_->terminate()) {
      ended = thread_;
      thread_ = nullptr;
      // A terminated body never reaches its end to say so.
      bodyActive_.store(false, std::memory_order_release);
    }
    state_ = kStopped;
  }
  if (ended) ended->release();
}
