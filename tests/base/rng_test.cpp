/*
 * Pins the generator to exact seeds and results, so that a given seed keeps producing the same
 * sequence.
 */
#include "base/rng.h"

#include <gtest/gtest.h>

namespace zg {
namespace {

TEST(Rng, FollowsTheLinearCongruentialRecurrence) {
  Rng rng(1);
  // seed := 1 * 134775813 + 1 = 134775814; Random(10) = (134775814 * 10) >> 32 = 0.
  EXPECT_EQ(rng.random(10), 0u);
  EXPECT_EQ(rng.seed(), 134775814u);
  // Next seed wraps modulo 2^32.
  uint32_t expected = 134775814u * 134775813u + 1u;
  // The range does not affect the step: any call moves the seed on once.
  rng.random(5);
  EXPECT_EQ(rng.seed(), expected);
}

TEST(Rng, RandomStaysInRangeAndZeroForEmptyRange) {
  Rng rng(12345);
  for (int i = 0; i < 1000; ++i) EXPECT_LT(rng.random(7), 7u);
  EXPECT_EQ(rng.random(0), 0u);
  Rng top(0xFFFFFFFFu);
  // seed becomes 0xFFFFFFFF * 134775813 + 1 mod 2^32 = 4294967296 - 134775813 + 1 - ... check range
  EXPECT_LT(top.random(3), 3u);
}

TEST(Rng, RealIsSeedTimesTwoToMinus32) {
  Rng rng(0);
  // From seed 0 the step gives 0 * 134775813 + 1 = 1.
  double r = rng.real();  // seed becomes 1
  EXPECT_DOUBLE_EQ(r, 1.0 / 4294967296.0);
  Rng big(0x7FFFFFFFu);
  double x = big.real();
  EXPECT_GE(x, 0.0);
  EXPECT_LT(x, 1.0);
  EXPECT_DOUBLE_EQ(x, big.seed() / 4294967296.0);
}

TEST(Rng, SeedsFromTimeOfDay) {
  // 13:05:07.250 is 47107 seconds and 250 ms, thus 47107250 ms since midnight.
  FixedClock clock(((13 * 60 + 5) * 60 + 7) * 1000 + 250);
  Rng rng;
  rng.seedFromClock(clock);
  EXPECT_EQ(rng.seed(), 47107250u);
}

}  // namespace
}  // namespace zg
