/*
 * Draws uniform numbers from a multiplicative generator modulo 2^31 - 1 and adds them up for the
 * normal ones. The first shuffled draw fills the table; after that each draw advances the state
 * once, and the previous output picks the slot to hand out and refill. randomMinimal advances the
 * same state, so mixing both kinds of draw changes either sequence.
 */
#include "foundation/math/random.h"

#include <cmath>

namespace {
constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
// Schrage's factorisation of the modulus keeps every product within 31 bits.
constexpr std::int32_t kQuotient = 127773;
constexpr std::int32_t kRemainder = 2836;
// Maps an output to a table slot: the divisor is 67108864, so the largest output, 2147483646,
// gives 31.
constexpr std::int32_t kDivisor = 1 + (kModulus - 1) / HRandomState::kTableSize;
// Steps run before the table is filled, so that the seed's first values,
// which lie close together, are not used.
constexpr int kWarmUpSteps = 8;
constexpr double kScale = 1.0 / kModulus;
// Without this cap the largest outputs would round to 1.0f when converted to float.
constexpr double kLargest = 1.0 - 1.2e-7;
constexpr int kGaussianTerms = 6;

// Replaces state by 16807 * state modulo kModulus: 127774 gives high 1, then 16807 - 2836 = 13971.
// Zero would stay zero forever, hence fillTable's replacement by 1.
void step(std::int32_t& state) {
  std::int32_t high = state / kQuotient;
  state = kMultiplier * (state - high * kQuotient) - kRemainder * high;
  if (state < 0) state += kModulus;
}

void fillTable(HRandomState& random) {
  // The most negative seed has no positive twin; it is seeded as the largest.
  if (random.state == INT32_MIN)
    random.state = INT32_MAX;
  else if (random.state < 0)
    random.state = -random.state;
  else if (random.state == 0)
    random.state = 1;
  for (int j = HRandomState::kTableSize + kWarmUpSteps - 1; j >= 0; --j) {
    step(random.state);
    if (j < HRandomState::kTableSize) random.table[j] = random.state;
  }
  random.last = random.table[0];
}
}  // namespace

HRandomState& processRandomState() {
  static HRandomState random;
  return random;
}

float randomShuffled(HRandomState& random) {
  if (random.state <= 0 || random.last == 0) fillTable(random);
  step(random.state);
  int j = random.last / kDivisor;
  random.last = random.table[j];
  random.table[j] = random.state;
  double result = random.last * kScale;
  return static_cast<float>(result > kLargest ? kLargest : result);
}

float randomShuffled() { return randomShuffled(processRandomState()); }

float randomUniform(HRandomState& random) {
  float x = randomShuffled(random);
  if (x < 0.0f) return 0.0f;
  if (x >= 1.0f) return 1.0f;
  return x;
}

float randomUniform() { return randomUniform(processRandomState()); }

double randomMinimal(HRandomState& random) {
  step(random.state);
  return random.state * kScale;
}

double randomMinimal() { return randomMinimal(processRandomState()); }

double randomGaussian() {
  // A uniform number has variance 1/12, so six sum to 1/2; the squared spread of 2 brings that to
  // 1. Results stay within about 4.24 of 0.
  const double spread = 2.0 * std::sqrt(3.0 / kGaussianTerms);
  double sum = 0.0;
  for (int i = 0; i < kGaussianTerms; ++i) sum += (randomUniform() - 0.5) * spread;
  return sum;
}

double randomNormal(double mean, double variance) { return randomGaussian() * std::sqrt(variance) + mean; }
