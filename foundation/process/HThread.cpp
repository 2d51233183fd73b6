/*
 * Manages a thread object's life by counting references. The run's own reference goes once, at the
 * end of run or in a successful terminate, and the last release starts the destructor, which takes
 * the object out of the program's list under the thread mutex.
 */
#include "foundation/process/HThread.h"

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HThreadCallQueues.h"
#include "foundation/process/HMutex.h"
#include "foundation/process/HProgram.h"

HThread::HThread(HCallback* body) : body_(body) {}

HThread::~HThread() {
  delete body_;
  body_ = nullptr;
  HThreadCallQueues::instance().removeThread(this);
  HMutex* mutex = HProgram::threadMutex();
  if (mutex) mutex->lock();
  if (record_) {
    hthread_platform::closeHandle(record_->handle);
    delete record_;
    record_ = nullptr;
  }
  // Leaving the list comes last, because program shutdown polls the list for threads without
  // references to know when their deletion is over.
  if (HProgram* program = currentProgram()) program->threads_.removeItem(this);
  if (mutex) mutex->unlock();
}

void HThread::release() {
  if (references_.fetch_sub(1, std::memory_order_acq_rel) - 1 < 1) delete this;
}

bool HThread::addRefUnlessDying() {
  int count = references_.load(std::memory_order_relaxed);
  while (count > 0) {
    // A failed exchange reloads count, so a fall to 0 in the meantime ends the loop.
    if (references_.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) return true;
  }
  return false;
}

void HThread::dropRunReference() {
  if (!runReferenceDropped_.exchange(true)) release();
}

bool HThread::terminate() {
  // Program shutdown and a background stop may both end a thread: only the
  // first may free its record.
  if (!record_ || terminating_.exchange(true)) return false;
  if (!hthread_platform::terminate(*record_)) {
    // The record is still intact here, so a later call may try again.
    terminating_.store(false);
    return false;
  }
  // HProgram::currentThread reads records under the thread mutex.
  HMutex* mutex = HProgram::threadMutex();
  if (mutex) mutex->lock();
  hthread_platform::closeHandle(record_->handle);
  delete record_;
  record_ = nullptr;
  if (mutex) mutex->unlock();
  // This may delete the object, so no member is touched afterwards.
  dropRunReference();
  return true;
}

void HThread::run(HThread* thread) {
  if (thread->body_) thread->body_->invoke();
  thread->dropRunReference();
}
