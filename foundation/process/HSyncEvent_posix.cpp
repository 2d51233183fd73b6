#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <new>

#include "foundation/process/HKernelObject_posix.h"
#include "foundation/process/HSyncEvent.h"

namespace {
// The event is one word in a named segment, waited on with a shared futex:
// it has no lock and no waiter bookkeeping, so a process that dies at any
// point leaves nothing behind but the signalled state itself.
struct SharedEvent {
  std::uint32_t stamp;
  std::atomic<std::uint32_t> signalled;
};
constexpr unsigned kSharedEventStamp = 0x45565431;  // layout version of SharedEvent
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

void initialise(void* memory) { new (&static_cast<SharedEvent*>(memory)->signalled) std::atomic<std::uint32_t>(0); }

class PosixEvent : public HPosixWaitable {
 public:
  bool open(const char* name) {
    return segment_.open("event", name, sizeof(SharedEvent), kSharedEventStamp, initialise);
  }

  void set() {
    std::atomic<std::uint32_t>& word = state().signalled;
    word.store(1, std::memory_order_release);
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE, 1, nullptr, nullptr, 0);
  }

  bool wait(int timeoutMs) override {
    std::atomic<std::uint32_t>& word = state().signalled;
    HPosixDeadline deadline(timeoutMs);
    for (;;) {
      std::uint32_t expected = 1;
      // Taking the signal resets the event: only one waiter gets it.
      if (word.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) return true;
      timespec pause;
      timespec* limit = nullptr;
      if (!deadline.forever()) {
        long long left = deadline.remaining();
        if (left == 0) return false;
        pause.tv_sec = static_cast<time_t>(left / 1000);
        pause.tv_nsec = static_cast<long>(left % 1000) * 1000000L;
        limit = &pause;
      }
      // A raw futex wait is no cancellation point; allowing asynchronous
      // cancellation for the syscall alone lets a terminated thread end here.
      int previousType;
      pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, &previousType);
      syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT, 0, limit, nullptr, 0);
      pthread_setcanceltype(previousType, nullptr);
    }
  }

 private:
  SharedEvent& state() { return *static_cast<SharedEvent*>(segment_.memory()); }

 public:
  // Handles always hold the HPosixWaitable address.
  static PosixEvent* of(HKernelHandle handle) { return static_cast<PosixEvent*>(static_cast<HPosixWaitable*>(handle)); }

 private:
  HNamedSegment segment_;
};
}  // namespace

HSyncEvent::HSyncEvent(const char* name) : handle_(nullptr) {
  PosixEvent* event = new PosixEvent;
  if (event->open(name)) {
    handle_ = static_cast<HPosixWaitable*>(event);
  } else {
    delete event;
  }
}

HSyncEvent::~HSyncEvent() { delete PosixEvent::of(handle_); }

void HSyncEvent::set() {
  if (handle_) PosixEvent::of(handle_)->set();
}
