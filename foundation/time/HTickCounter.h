#pragma once

#include <atomic>
#include <cstdint>

// A counter that a periodic system timer increments, at the finest period
// the system offers (at least 1 ms). Cheaper to read than the clock: the
// progress display and the copy process sample it.
class HTickCounter {
 public:
  HTickCounter();
  ~HTickCounter();
  HTickCounter(const HTickCounter&) = delete;
  HTickCounter& operator=(const HTickCounter&) = delete;

  // Written only by the timer's thread; a reader may lag by one tick.
  std::uint32_t ticks() const { return ticks_.load(std::memory_order_relaxed); }
  // 0 when the system gave no timer (then the ticks stay 0).
  int periodMicroseconds() const { return periodMicroseconds_; }

 private:
  struct Timer;  // the platform's periodic event
  void tick() { ticks_.fetch_add(1, std::memory_order_relaxed); }

  int periodMicroseconds_ = 0;
  std::atomic<std::uint32_t> ticks_{0};
  Timer* timer_ = nullptr;
};
