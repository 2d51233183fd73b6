#pragma once

#include <cstdint>

#include "foundation/containers/HValueArray.h"

// Three 32-bit words, for example a line segment (x1, x2, y).
struct HTriple {
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;

  HTriple() = default;
  HTriple(std::int32_t first, std::int32_t second, std::int32_t third) : first(first), second(second), third(third) {}
};

// Growable array of triples; out of range it gives the default triple.
class HTripleArray : public HValueArrayOf<HTriple> {
 public:
  HTripleArray(int capacity, int growBy) : HValueArrayOf(capacity, growBy) {}

  HTripleArray& add(const HTriple* triple) {
    HValueArrayOf::add(triple);
    return *this;
  }
  HTripleArray& addTriple(std::int32_t a, std::int32_t b, std::int32_t c) {
    HTriple triple(a, b, c);
    return add(&triple);
  }
};
