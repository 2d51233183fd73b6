#include <pthread.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include "foundation/process/HKernelObject_posix.h"
#include "foundation/process/HThread.h"

namespace {
// The Windows build gives threads 16 KB; the sanitizers of the native build
// need far more than that for their own bookkeeping, so threads get 1 MB here.
constexpr size_t kThreadStackBytes = 1u << 20;
// Nice values standing in for the Windows levels -2 .. 2.
constexpr int kNiceOfLevel[] = {10, 5, 0, -5, -10};
// How long terminate waits for a cancelled thread to reach its end.
constexpr int kCancelGraceMs = 2000;

std::atomic<std::uint32_t> nextThreadId{1};
thread_local std::uint32_t ownThreadId = 0;

std::uint32_t takeThreadId() { return nextThreadId.fetch_add(1, std::memory_order_relaxed); }

// Plain pthread locking rather than std::mutex and std::condition_variable:
// a terminated thread unwinds out of a cancelled wait, which the standard
// condition variable's noexcept wait would turn into std::terminate.
class Locked {
 public:
  explicit Locked(pthread_mutex_t& mutex) : mutex_(mutex) { pthread_mutex_lock(&mutex_); }
  ~Locked() { pthread_mutex_unlock(&mutex_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  pthread_mutex_t& mutex_;
};

// One thread as its handle: waitable until the thread has ended. Shared by
// the record and the running thread, each holding one reference.
class PosixThread : public HPosixWaitable {
 public:
  PosixThread() {
    pthread_mutex_init(&mutex_, nullptr);
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&changed_, &attributes);
    pthread_condattr_destroy(&attributes);
  }
  ~PosixThread() override {
    pthread_cond_destroy(&changed_);
    pthread_mutex_destroy(&mutex_);
  }

  static PosixThread* of(HKernelHandle handle) {
    return static_cast<PosixThread*>(static_cast<HPosixWaitable*>(handle));
  }

  void addRef() { references_.fetch_add(1, std::memory_order_relaxed); }
  void release() {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  bool wait(int timeoutMs) override {
    timespec until = {};
    if (timeoutMs >= 0) until = monotonicTimeAfter(timeoutMs);
    Locked locked(mutex_);
    while (!finished_) {
      int result =
          timeoutMs < 0 ? pthread_cond_wait(&changed_, &mutex_) : pthread_cond_timedwait(&changed_, &mutex_, &until);
      if (result != 0 && result != EINTR) break;
    }
    return finished_;
  }

  // Runs on the new thread.
  static void* start(void* parameter) {
    PosixThread* self = static_cast<PosixThread*>(parameter);
    ownThreadId = self->threadId_;
    // Marks the end however the thread leaves, also by cancellation.
    struct Finish {
      PosixThread* self;
      ~Finish() {
        {
          Locked locked(self->mutex_);
          self->finished_ = true;
          pthread_cond_broadcast(&self->changed_);
        }
        self->release();
      }
    } finish{self};
    {
      Locked locked(self->mutex_);
      self->kernelId_ = gettid();
      if (self->hasNice_) setpriority(PRIO_PROCESS, static_cast<id_t>(self->kernelId_), self->nice_);
      while (!self->resumed_) pthread_cond_wait(&self->changed_, &self->mutex_);
    }
    self->entry_(self->thread_);
    return nullptr;
  }

  bool create(HThread* thread, void (*entry)(HThread*)) {
    thread_ = thread;
    entry_ = entry;
    threadId_ = takeThreadId();
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kThreadStackBytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    addRef();  // the run's
    bool created = pthread_create(&pthread_, &attributes, start, this) == 0;
    pthread_attr_destroy(&attributes);
    if (!created) release();
    return created;
  }

  void adoptCurrent() {
    if (!ownThreadId) ownThreadId = takeThreadId();
    threadId_ = ownThreadId;
    pthread_ = pthread_self();
    kernelId_ = gettid();
    resumed_ = true;
  }

  void resume() {
    Locked locked(mutex_);
    resumed_ = true;
    pthread_cond_broadcast(&changed_);
  }

  void setNice(int nice) {
    Locked locked(mutex_);
    if (kernelId_) {
      // Raising the priority needs privileges; like Windows, a refusal is
      // not an error of the thread start.
      setpriority(PRIO_PROCESS, static_cast<id_t>(kernelId_), nice);
    } else {
      hasNice_ = true;
      nice_ = nice;
    }
  }

  // Cancellation only takes effect at a cancellation point, so the thread is
  // given a moment to reach one: the caller may free what the thread uses as
  // soon as this returns true. A thread stuck elsewhere (a mutex wait) is
  // reported as not ended; its cancellation stays pending.
  bool cancel() {
    {
      Locked locked(mutex_);
      // A finished thread may already be gone; its id must not be used again.
      if (finished_) return true;
      if (pthread_cancel(pthread_) != 0) return false;
    }
    return wait(kCancelGraceMs);
  }

  std::uint32_t threadId() const { return threadId_; }

 private:
  std::atomic<int> references_{1};
  pthread_mutex_t mutex_;
  pthread_cond_t changed_;
  bool resumed_ = false;
  bool finished_ = false;
  bool hasNice_ = false;
  int nice_ = 0;
  pid_t kernelId_ = 0;
  pthread_t pthread_{};
  std::uint32_t threadId_ = 0;
  HThread* thread_ = nullptr;
  void (*entry_)(HThread*) = nullptr;
};
}  // namespace

namespace hthread_platform {
std::uint32_t currentThreadId() {
  if (!ownThreadId) ownThreadId = takeThreadId();
  return ownThreadId;
}

bool createSuspended(HThread* thread, void (*entry)(HThread*), HThread::Record& record) {
  PosixThread* posix = new PosixThread;
  if (!posix->create(thread, entry)) {
    posix->release();
    return false;
  }
  record.handle = static_cast<HPosixWaitable*>(posix);
  record.threadId = posix->threadId();
  return true;
}

bool recordCurrentThread(HThread::Record& record) {
  PosixThread* posix = new PosixThread;
  posix->adoptCurrent();
  record.handle = static_cast<HPosixWaitable*>(posix);
  record.threadId = posix->threadId();
  return true;
}

void resume(const HThread::Record& record) { PosixThread::of(record.handle)->resume(); }

void setPriority(const HThread::Record& record, int level) {
  if (level < -2 || level > 2) level = 0;
  PosixThread::of(record.handle)->setNice(kNiceOfLevel[level + 2]);
}

bool terminate(const HThread::Record& record) { return PosixThread::of(record.handle)->cancel(); }

void closeHandle(HKernelHandle handle) {
  if (handle) PosixThread::of(handle)->release();
}
}  // namespace hthread_platform
