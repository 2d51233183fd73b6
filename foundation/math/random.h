#pragma once

#include <cstdint>

// Uniform random numbers: the Park-Miller minimal standard generator behind a
// Bays-Durham shuffle table. The library draws from one process-wide state
// that starts from a fixed seed and is never reseeded, so every run yields the
// same sequence. The state is unguarded: one thread at a time.

struct HRandomState {
  static constexpr std::int32_t kSeed = 123456890;
  static constexpr int kTableSize = 32;

  std::int32_t state = kSeed;
  std::int32_t table[kTableSize] = {};
  // The last output; 0 until the table has been filled.
  std::int32_t last = 0;
};

// The process-wide state behind the functions without a state argument.
HRandomState& processRandomState();

// The next number in (0, 1), never 1.
float randomShuffled(HRandomState& random);
float randomShuffled();

// randomShuffled limited to 0..1.
float randomUniform(HRandomState& random);
float randomUniform();

// One Park-Miller step of the same state, scaled into (0, 1), bypassing the
// shuffle table.
double randomMinimal(HRandomState& random);
double randomMinimal();

// Normally distributed numbers made from a sum of uniform ones: mean 0 and
// variance 1, and the given mean and variance.
double randomGaussian();
double randomNormal(double mean, double variance);
