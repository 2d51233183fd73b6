#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/containers/HPtrArray.h"

// A stack of pointers to T. An owning stack deletes what it still holds when
// it is cleared or destroyed; pop hands the top element back alive.
template <typename T, typename Deleter = HPtrArrayDeleter<T>>
class HPtrStack {
 public:
  static constexpr std::uint32_t kOwning = 1;

  // A negative capacity allocates nothing up front, and a grow-by of 0 or
  // less grows by kFallbackGrowBy, so that a push always makes room.
  HPtrStack(std::uint32_t flags, int capacity, int growBy)
      : capacity_(std::max(capacity, 0)), growBy_(growBy), flags_(flags) {
    items_ = new T*[static_cast<std::size_t>(capacity_)]();
  }
  ~HPtrStack() {
    clear();
    delete[] items_;
  }
  HPtrStack(const HPtrStack&) = delete;
  HPtrStack& operator=(const HPtrStack&) = delete;

  void push(T* p) {
    if (count_ == capacity_) grow();
    items_[count_++] = p;
  }
  // The element that was on top, or null when the stack is empty.
  T* pop() {
    if (count_ == 0) return nullptr;
    T* p = items_[--count_];
    items_[count_] = nullptr;
    return p;
  }
  T* top() const { return count_ > 0 ? items_[count_ - 1] : nullptr; }
  int count() const { return count_; }
  int capacity() const { return capacity_; }
  bool isOwning() const { return (flags_ & kOwning) != 0; }

  // When owning, deletes every element still held; count 0, storage kept.
  void clear() {
    int n = count_;
    count_ = 0;
    for (int i = 0; i < n; ++i) {
      T* p = items_[i];
      items_[i] = nullptr;
      if (p && isOwning()) Deleter::destroy(p);
    }
  }

 private:
  static constexpr int kFallbackGrowBy = 10;

  void grow() {
    int newCapacity = capacity_ + (growBy_ > 0 ? growBy_ : kFallbackGrowBy);
    T** fresh = new T*[static_cast<std::size_t>(newCapacity)]();
    std::copy(items_, items_ + count_, fresh);
    delete[] items_;
    items_ = fresh;
    capacity_ = newCapacity;
  }

  T** items_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
  int growBy_ = 0;
  std::uint32_t flags_ = 0;
};
