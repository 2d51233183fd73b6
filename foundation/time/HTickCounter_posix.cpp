#include "foundation/time/HTickCounter.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

// A thread that ticks at a fixed 1 ms period: the finest period the
// Windows multimedia timer offers, which callers are written against.
struct HTickCounter::Timer {
  static constexpr std::chrono::milliseconds kPeriod{1};

  std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::thread thread;

  void run(HTickCounter* counter) {
    auto next = std::chrono::steady_clock::now() + kPeriod;
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopped.wait_until(lock, next, [this] { return stopping; })) {
      counter->tick();
      next += kPeriod;
    }
  }
};

HTickCounter::HTickCounter() {
  Timer* timer = new (std::nothrow) Timer;
  if (!timer) return;
  try {
    timer->thread = std::thread(&Timer::run, timer, this);
  } catch (...) {
    // No thread to be had: the counter has no timer and stays at 0.
    delete timer;
    return;
  }
  timer_ = timer;
  periodMicroseconds_ = static_cast<int>(std::chrono::microseconds(Timer::kPeriod).count());
}

HTickCounter::~HTickCounter() {
  if (!timer_) return;
  {
    std::lock_guard<std::mutex> lock(timer_->mutex);
    timer_->stopping = true;
  }
  timer_->stopped.notify_one();
  timer_->thread.join();
  delete timer_;
}
