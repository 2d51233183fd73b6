#pragma once

#include <cstdint>

#include "foundation/containers/HValueArray.h"

// Two 32-bit words: an interval (start, end), a point, a length.
struct HPair {
  std::int32_t first = 0;
  std::int32_t second = 0;

  HPair() = default;
  HPair(std::int32_t first, std::int32_t second) : first(first), second(second) {}

  // |second - first|; the difference is taken in 64 bits so that no pair of
  // words overflows on the way.
  std::int32_t distance() const {
    std::int64_t difference = static_cast<std::int64_t>(second) - first;
    return static_cast<std::int32_t>(difference < 0 ? -difference : difference);
  }
};

// Growable array of pairs; out of range it gives the pair (0, 0).
class HPairArray : public HValueArrayOf<HPair> {
 public:
  HPairArray(int capacity, int growBy) : HValueArrayOf(capacity, growBy) {}

  HPairArray& add(const HPair* pair) {
    HValueArrayOf::add(pair);
    return *this;
  }
  HPairArray& addPair(std::int32_t first, std::int32_t second) {
    HPair pair(first, second);
    return add(&pair);
  }
};
