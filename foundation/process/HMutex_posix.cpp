#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

#include "foundation/process/HKernelObject_posix.h"
#include "foundation/process/HMutex.h"

namespace {
// A robust, recursive, process-shared pthread mutex in a named segment: robust
// so that a lock held by a thread or process that ended is handed to the next
// waiter (EOWNERDEAD), as Windows reports an abandoned mutex.
struct SharedMutex {
  std::uint32_t stamp;
  pthread_mutex_t mutex;
};
constexpr unsigned kSharedMutexStamp = 0x4D545831;  // layout version of SharedMutex

void initialise(void* memory) {
  SharedMutex* shared = static_cast<SharedMutex*>(memory);
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&shared->mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

// The handle: the mapped mutex and how many locks taken through this handle
// are not yet released.
struct PosixMutex {
  HNamedSegment segment;
  std::atomic<int> locksHeld{0};
};

pthread_mutex_t* mutexOf(void* handle) {
  return &static_cast<SharedMutex*>(static_cast<PosixMutex*>(handle)->segment.memory())->mutex;
}

// The kernel hands a lock on to the next waiter only if it can still reach
// the mutex when its owner ends; a handle dropped while locked therefore
// keeps its mapping (and its share of the name) until the process ends, as
// a Windows mutex stays alive for its owner after the handle is closed.
std::mutex ownedHandlesGuard;
std::vector<PosixMutex*>* ownedHandles = new std::vector<PosixMutex*>;
}  // namespace

namespace hmutex_platform {
void* create(const char* name) {
  PosixMutex* mutex = new PosixMutex;
  if (!mutex->segment.open("mutex", name, sizeof(SharedMutex), kSharedMutexStamp, initialise)) {
    delete mutex;
    return nullptr;
  }
  return mutex;
}

void destroy(void* handle) {
  PosixMutex* mutex = static_cast<PosixMutex*>(handle);
  if (mutex->locksHeld.load() > 0) {
    std::lock_guard<std::mutex> guard(ownedHandlesGuard);
    ownedHandles->push_back(mutex);
    return;
  }
  delete mutex;
}
}  // namespace hmutex_platform

bool HMutex::lock() {
  if (!handle_) return false;
  pthread_mutex_t* mutex = mutexOf(handle_);
  int result;
  if (timeout_ < 0) {
    result = pthread_mutex_lock(mutex);
  } else if (timeout_ == 0) {
    result = pthread_mutex_trylock(mutex);
  } else {
    timespec until = monotonicTimeAfter(timeout_);
    result = pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &until);
  }
  if (result == EOWNERDEAD) {
    pthread_mutex_consistent(mutex);
    result = 0;
  }
  if (result != 0) return false;
  static_cast<PosixMutex*>(handle_)->locksHeld.fetch_add(1);
  return true;
}

void HMutex::unlock() {
  if (!handle_) return;
  PosixMutex* mutex = static_cast<PosixMutex*>(handle_);
  // Counted down while the lock is still held: the moment it is released,
  // the thread that takes it next may destroy this object.
  mutex->locksHeld.fetch_sub(1);
  if (pthread_mutex_unlock(mutexOf(mutex)) != 0) mutex->locksHeld.fetch_add(1);
}
