#include "foundation/containers/HByteBuffer.h"

#include <cstddef>
#include <cstring>
#include <functional>

namespace {
constexpr int kDefaultSize = 20;
}

HByteBuffer::HByteBuffer(int capacity, int growBy)
    : capacity_(capacity < 0 ? kDefaultSize : capacity), growBy_(growBy < 0 ? kDefaultSize : growBy) {
  items_ = new char[capacity_ > 0 ? capacity_ : 1]();
}

HByteBuffer::~HByteBuffer() { delete[] items_; }

void HByteBuffer::reallocate(int newCapacity) {
  // Bytes have no assignment of their own, so moving them as raw bytes is the
  // element-by-element move too; the plain-copy flag changes nothing here.
  char* fresh = new char[newCapacity > 0 ? newCapacity : 1]();
  if (count_ > 0) std::memcpy(fresh, items_, static_cast<std::size_t>(count_));
  delete[] items_;
  items_ = fresh;
  capacity_ = newCapacity;
}

void HByteBuffer::growToHold(int needed) {
  if (needed <= capacity_) return;
  // A grow-by of 0 would never make room: grow by at least one step of the
  // default size then.
  int step = growBy_ > 0 ? growBy_ : kDefaultSize;
  long long fresh = capacity_;
  while (fresh < needed) fresh += step;
  reallocate(static_cast<int>(fresh));
}

HByteBuffer& HByteBuffer::addChar(char byte) {
  growToHold(count_ + 1);
  items_[count_++] = byte;
  return *this;
}

HByteBuffer& HByteBuffer::append(const char* bytes, int n) {
  if (n <= 0) return *this;
  // The bytes may lie in this buffer's own storage (a builder given its own
  // text), which growth frees: read them from the new storage then.
  std::less_equal<const char*> atOrBefore;
  bool own = atOrBefore(items_, bytes) && !atOrBefore(items_ + capacity_, bytes);
  std::ptrdiff_t offset = own ? bytes - items_ : 0;
  growToHold(count_ + n);
  if (own) bytes = items_ + offset;
  std::memmove(items_ + count_, bytes, static_cast<std::size_t>(n));
  count_ += n;
  return *this;
}

void HByteBuffer::setSize(int n, bool fill) {
  if (n < 0) return;
  if (n > capacity_) reallocate(n);
  if (fill && n > count_) std::memset(items_ + count_, defaultValue_, static_cast<std::size_t>(n - count_));
  count_ = n;
}

int HByteBuffer::removeAt(int i) {
  if (i < 0 || i >= count_) return 0;
  std::memmove(items_ + i, items_ + i + 1, static_cast<std::size_t>(count_ - i - 1));
  --count_;
  return 1;
}
