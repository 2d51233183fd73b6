/*
 * Turns a valid byte sequence into a damaged one, or makes up a random one, to feed a reader with
 * bad input. The choices are drawn from the caller's generator, so the same seed and input repeat
 * the same result with the same standard library.
 */
#pragma once

#include <cstdint>
#include <random>
#include <vector>

// The mutations of the random-input tests: byte flips, words overwritten
// with boundary values, cuts, repeated chunks, or plain noise.
inline std::vector<std::uint8_t> mutate(const std::vector<std::uint8_t>& valid, std::mt19937& random, bool noise) {
  // Gives 0 to n - 1. For n of 0 the upper bound n - 1 would wrap to the largest size, hence the
  // separate answer.
  auto below = [&random](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  std::vector<std::uint8_t> out;
  if (noise) {
    out.resize(below(200));
    for (std::uint8_t& b : out) b = static_cast<std::uint8_t>(random());
    return out;
  }
  out = valid;
  static const std::uint32_t kWords[] = {0,       1,          2,          3,          5,          7,         9,
                                         10,      12,         0x10000,    0x30000,    0x40000,    999999,    1000000,
                                         1000001, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x1C1D0001, 0x00010005};
  int edits = 1 + static_cast<int>(below(4));
  // A cut can leave nothing, and the other edits index into the data, so the loop stops on empty.
  for (int e = 0; e < edits && !out.empty(); ++e) {
    switch (below(5)) {
      case 0: out[below(out.size())] ^= static_cast<std::uint8_t>(1u << below(8)); break;
      case 1: {
        // Rounds down to a multiple of four: 7 becomes 4. In a 6-byte sequence only bytes 4 and 5
        // are then written, lowest byte of the word first.
        std::size_t at = below(out.size()) & ~std::size_t{3};
        std::uint32_t w = kWords[below(sizeof kWords / sizeof kWords[0])];
        for (std::size_t i = 0; i < 4 && at + i < out.size(); ++i)
          out[at + i] = static_cast<std::uint8_t>(w >> (8 * i));
        break;
      }
      case 2: out.resize(below(out.size() + 1)); break;
      case 3: {
        std::size_t from = below(out.size());
        std::size_t length = below(out.size() - from + 1);
        // Copied out first, because a vector's insert must not be given a range of the vector
        // itself.
        std::vector<std::uint8_t> chunk(out.begin() + static_cast<long>(from),
                                        out.begin() + static_cast<long>(from + length));
        out.insert(out.begin() + static_cast<long>(below(out.size() + 1)), chunk.begin(), chunk.end());
        break;
      }
      default: out[below(out.size())] = static_cast<std::uint8_t>(random()); break;
    }
  }
  return out;
}
