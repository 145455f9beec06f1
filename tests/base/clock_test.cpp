/*
 * Checks elapsed time and clock readings around midnight.
 */
#include "base/clock.h"

#include <gtest/gtest.h>

namespace zg {
namespace {

TEST(Clock, ElapsedAcrossMidnightAddsADay) {
  struct Case {
    double start, end, expected;
  } cases[] = {{10.0, 25.5, 15.5}, {86390.0, 5.0, 15.0}, {0.0, 0.0, 0.0}};
  // The second case crosses midnight: 5 - 86390 + 86400 = 15.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ElapsedSeconds(c.start, c.end), c.expected);
}

TEST(Clock, SimulatedClockAdvancesAndWraps) {
  // A reading returns the time, then steps it by 1 ms, so the third wraps to 0.
  SimulatedClock clock(kMsPerDay - 2, 1);
  EXPECT_EQ(clock.timeOfDayMs(), kMsPerDay - 2);
  EXPECT_EQ(clock.timeOfDayMs(), kMsPerDay - 1);
  EXPECT_EQ(clock.timeOfDayMs(), 0);
}

TEST(Clock, SystemClockIsWithinADay) {
  SystemClock clock;
  int64_t t = clock.timeOfDayMs();
  EXPECT_GE(t, 0);
  EXPECT_LT(t, kMsPerDay);
}

}  // namespace
}  // namespace zg
