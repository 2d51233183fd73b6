#pragma once

#include <algorithm>
#include <cstdint>

// The shape shared by the arrays that hold their elements by copy (32-bit
// values, pairs, triples, named-list entries): storage, a plain-copy flag,
// count, capacity, grow-by and a default element. Reading out of range gives
// the default element instead of failing, and it is the fill value of size
// changes. New storage and the default element start zeroed
// (value-initialised).
//
// Growth adds exactly grow-by elements when an append or insert finds the
// storage full; there is no doubling rule.
template <typename T>
class HValueArrayOf {
 public:
  // Growth moves the old elements as raw bytes. For the element types held
  // here an element-by-element move is the same, so the flag is only kept
  // for the owners that read it.
  static constexpr std::uint32_t kPlainCopy = 1;

  // A negative capacity or grow-by means 20.
  HValueArrayOf(int capacity, int growBy)
      : capacity_(capacity < 0 ? kDefaultSize : capacity), growBy_(growBy < 0 ? kDefaultSize : growBy) {
    items_ = new T[static_cast<std::size_t>(capacity_)]();
  }
  ~HValueArrayOf() { delete[] items_; }
  HValueArrayOf(const HValueArrayOf&) = delete;
  HValueArrayOf& operator=(const HValueArrayOf&) = delete;

  // The element at i, or the default element when i < 0 or i >= count.
  T* at(int i) { return i >= 0 && i < count_ ? items_ + i : &defaultValue_; }
  const T* at(int i) const { return i >= 0 && i < count_ ? items_ + i : &defaultValue_; }

  HValueArrayOf& add(const T* value) {
    // The value may live in this array's own storage, which growth frees.
    T copy = *value;
    if (count_ == capacity_) reallocate(grownCapacity());
    items_[count_++] = copy;
    return *this;
  }

  // i < 0 counts as 0; i >= count appends.
  void insertAt(int i, const T* value) {
    if (i < 0) i = 0;
    if (i >= count_) {
      add(value);
      return;
    }
    T copy = *value;
    if (count_ == capacity_) reallocate(grownCapacity());
    std::move_backward(items_ + i, items_ + count_, items_ + count_ + 1);
    items_[i] = copy;
    ++count_;
  }

  // 1 after removing the element and shifting the tail down, 0 out of range.
  int removeAt(int i) {
    if (i < 0 || i >= count_) return 0;
    std::move(items_ + i + 1, items_ + count_, items_ + i);
    // The vacated slot lets go of what it held (named entries share strings).
    items_[--count_] = T();
    return 1;
  }

  // Count 0, storage kept: element addresses stay valid.
  void clear() { count_ = 0; }

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  int growBy() const { return growBy_; }
  void setGrowBy(int growBy) { growBy_ = growBy; }
  std::uint32_t flags() const { return flags_; }
  void setFlags(std::uint32_t flags) { flags_ = flags; }
  const T& defaultValue() const { return defaultValue_; }
  void setDefaultValue(const T& value) { defaultValue_ = value; }
  T* data() { return items_; }
  const T* data() const { return items_; }

 protected:
  // n < 0 changes nothing; n within the capacity only moves the count (the
  // elements brought in get the default value when fill is set); beyond the
  // capacity exactly n elements are allocated.
  void setSize(int n, bool fill) {
    if (n < 0) return;
    if (n > capacity_) reallocate(n);
    if (fill) std::fill(items_ + std::min(count_, n), items_ + n, defaultValue_);
    count_ = n;
  }

  void fill(const T* value) {
    T copy = *value;
    std::fill(items_, items_ + count_, copy);
  }

 private:
  static constexpr int kDefaultSize = 20;

  // A grow-by of 0 would never make room: such an array grows by the
  // default step.
  int grownCapacity() const { return capacity_ + (growBy_ > 0 ? growBy_ : kDefaultSize); }

  void reallocate(int newCapacity) {
    T* fresh = new T[static_cast<std::size_t>(newCapacity)]();
    std::move(items_, items_ + count_, fresh);
    delete[] items_;
    items_ = fresh;
    capacity_ = newCapacity;
  }

  T* items_ = nullptr;
  std::uint32_t flags_ = 0;
  int count_ = 0;
  int capacity_ = 0;
  int growBy_ = 0;
  T defaultValue_{};
};

// Growable array of 32-bit values (offsets, ids, widths, row numbers).
class HValueArray : public HValueArrayOf<std::int32_t> {
 public:
  HValueArray(int capacity, int growBy) : HValueArrayOf(capacity, growBy) {}

  HValueArray& add(const std::int32_t* value) {
    HValueArrayOf::add(value);
    return *this;
  }
  HValueArray& addValue(std::int32_t value) { return add(&value); }

  using HValueArrayOf::fill;
  using HValueArrayOf::setSize;
};
