/*
 * Turns one system clock reading into local milliseconds since midnight.
 */
#include "base/clock.h"

#include <chrono>
#include <ctime>

namespace zg {

int64_t SystemClock::timeOfDayMs() {
  using namespace std::chrono;
  // Read once, so that seconds and milliseconds come from the same instant.
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // At 13:05:02.250 this gives 47102 * 1000 + 250 = 47102250.
  return ((static_cast<int64_t>(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

}  // namespace zg
