#include "foundation/math/random.h"

#include <gtest/gtest.h>

#include <cmath>

// The first values from the seed 123456890, worked out apart from this code
// with the same Schrage steps, 8 warm-up steps and a 32-entry shuffle table.
TEST(Random, FirstValuesFromTheSeedAreFixed) {
  const float expected[] = {0.15895113348960876f, 0.2562473714351654f, 0.5436644554138184f, 0.6097448468208313f,
                            0.025180276483297348f};
  HRandomState random;
  for (float value : expected) EXPECT_EQ(randomShuffled(random), value);
}

TEST(Random, MinimalStepIsTheBareGenerator) {
  // 16807^k x 123456890 mod (2^31 - 1).
  const std::int32_t expected[] = {470747228, 518905448, 312774069};
  HRandomState random;
  for (std::int32_t state : expected) {
    EXPECT_DOUBLE_EQ(randomMinimal(random), state / 2147483647.0);
    EXPECT_EQ(random.state, state);
  }
}

TEST(Random, BadStatesAreReseeded) {
  struct Case {
    std::int32_t state;
    std::int32_t sameAs;
  };
  // A negative state continues as its negation, 0 as 1.
  const Case cases[] = {{-123456890, 123456890}, {0, 1}, {INT32_MIN, INT32_MAX}};
  for (const Case& c : cases) {
    HRandomState bad, good;
    bad.state = c.state;
    good.state = c.sameAs;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(randomShuffled(bad), randomShuffled(good)) << c.state;
  }
}

TEST(Random, UniformStaysInsideTheUnitInterval) {
  HRandomState random;
  for (int i = 0; i < 100000; ++i) {
    float x = randomUniform(random);
    ASSERT_GT(x, 0.0f);
    ASSERT_LT(x, 1.0f);
  }
}

TEST(Random, GaussianHasMeanZeroAndVarianceOne) {
  const int draws = 20000;
  double sum = 0.0, squares = 0.0;
  for (int i = 0; i < draws; ++i) {
    double x = randomGaussian();
    // Six terms, each below sqrt(1/2) in size.
    ASSERT_LT(std::fabs(x), 6.0 * std::sqrt(0.5));
    sum += x;
    squares += x * x;
  }
  double mean = sum / draws;
  EXPECT_NEAR(mean, 0.0, 0.05);
  EXPECT_NEAR(squares / draws - mean * mean, 1.0, 0.05);
}

TEST(Random, NormalScalesAndShifts) {
  const int draws = 20000;
  double sum = 0.0, squares = 0.0;
  for (int i = 0; i < draws; ++i) {
    double x = randomNormal(10.0, 4.0);
    sum += x;
    squares += x * x;
  }
  double mean = sum / draws;
  EXPECT_NEAR(mean, 10.0, 0.1);
  EXPECT_NEAR(squares / draws - mean * mean, 4.0, 0.2);
}
