/*
 * Collects characters into a block sized once at construction, ignoring those beyond the capacity.
 */
#include "foundation/io/HFixedCharBuffer.h"

namespace {
// A full buffer has count_ equal to capacity_, and text() writes its NUL at that index, past the
// counted characters.
constexpr int kSlack = 5;
}

HFixedCharBuffer::HFixedCharBuffer(int capacity)
    : storage_(new char[static_cast<std::size_t>(capacity < 0 ? 0 : capacity) + kSlack]()),
      capacity_(capacity < 0 ? 0 : capacity) {}

void HFixedCharBuffer::push(char ch) {
  if (count_ < capacity_) storage_[count_++] = ch;
}

const char* HFixedCharBuffer::text() {
  storage_[count_] = '\0';
  return storage_.get();
}
