#include "foundation/grammar/HToken.h"

HTokenArray::HTokenArray(int capacity, int growBy) : growBy_(growBy < 0 ? 20 : growBy) {
  tokens_.reserve(static_cast<std::size_t>(capacity < 0 ? 20 : capacity));
}

// Growth is geometric whatever the grow-by: a fixed step would copy a long
// token array over and over.
void HTokenArray::add(const HToken& token) { tokens_.push_back(token); }
