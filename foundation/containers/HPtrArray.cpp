#include "foundation/containers/HPtrArray.h"

#include <climits>
#include <cstring>

namespace {
constexpr int kDefaultSize = 10;
// An array more than this many growth steps large at least doubles.
constexpr int kDoublingSteps = 16;
}  // namespace

HPtrArrayBase::HPtrArrayBase(std::uint32_t flags, int capacity, int growBy)
    : capacity_(capacity < 0 ? kDefaultSize : capacity), growBy_(growBy < 0 ? kDefaultSize : growBy), flags_(flags) {}

// The slots are made on first use: parse results hold many arrays that stay
// empty, and a block per array made allocation their main cost.
void HPtrArrayBase::makeItems() {
  if (!items_) items_ = new void*[capacity_ > 0 ? capacity_ : 1]();
}

HPtrArrayBase::HPtrArrayBase(HPtrArrayBase&& other) noexcept
    : items_(other.items_),
      count_(other.count_),
      capacity_(other.capacity_),
      growBy_(other.growBy_),
      flags_(other.flags_) {
  other.items_ = nullptr;
  other.count_ = 0;
  other.capacity_ = 0;
}

HPtrArrayBase::~HPtrArrayBase() { delete[] items_; }

void HPtrArrayBase::reallocate(int newCapacity) {
  void** fresh = new void*[newCapacity > 0 ? newCapacity : 1]();
  if (count_ > 0) std::memcpy(fresh, items_, sizeof(void*) * static_cast<std::size_t>(count_));
  delete[] items_;
  items_ = fresh;
  capacity_ = newCapacity;
}

void HPtrArrayBase::addUntyped(void* p) {
  makeItems();
  if (count_ == capacity_) {
    if (growBy_ * kDoublingSteps < capacity_) growBy_ = capacity_;
    // A grow-by of 0 must still make room.
    reallocate(capacity_ + (growBy_ > 0 ? growBy_ : kDefaultSize));
  }
  items_[count_++] = p;
}

void HPtrArrayBase::insertAtUntyped(int i, void* p) {
  if (i < 0) i = 0;
  if (i >= count_) {
    addUntyped(p);
    return;
  }
  makeItems();
  if (count_ == capacity_) reallocate(capacity_ + (growBy_ > 0 ? growBy_ : kDefaultSize));
  std::memmove(items_ + i + 1, items_ + i, sizeof(void*) * static_cast<std::size_t>(count_ - i));
  items_[i] = p;
  ++count_;
}

void HPtrArrayBase::setAtUntyped(int i, void* p) {
  // The last index cannot be grown to: its count would not fit.
  if (i < 0 || i == INT_MAX) return;
  if (i >= count_) setSize(i + 1);
  void* old = items_[i];
  // Setting the element a slot already holds must not delete it.
  if (old && old != p && isOwning()) deleteElement(old);
  items_[i] = p;
}

void* HPtrArrayBase::removeAt(int i) {
  if (i < 0 || i >= count_) return nullptr;
  void* p = items_[i];
  std::memmove(items_ + i, items_ + i + 1, sizeof(void*) * static_cast<std::size_t>(count_ - i - 1));
  items_[--count_] = nullptr;
  return p;
}

bool HPtrArrayBase::deleteAt(int i) {
  if (i < 0 || i >= count_) return false;
  void* p = removeAt(i);
  if (!p) return false;
  deleteElement(p);
  return true;
}

int HPtrArrayBase::indexOf(const void* p) const {
  for (int i = 0; i < count_; ++i)
    if (items_[i] == p) return i;
  return -1;
}

int HPtrArrayBase::setSize(int n) {
  if (n < 0) n = 0;
  if (n < count_) {
    for (int i = n; i < count_; ++i) {
      void* p = items_[i];
      // Cleared before the delete: an element's destructor may look at the
      // array that held it.
      items_[i] = nullptr;
      if (p && isOwning()) deleteElement(p);
    }
  }
  if (n > count_) makeItems();
  if (n > capacity_) reallocate(n > INT_MAX - growBy_ ? n : n + growBy_);
  count_ = n;
  return n;
}
