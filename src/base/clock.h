#pragma once
// The clock port: every randomized or timed algorithm reads the time of day through it, so tests
// and `--seed` runs can replace the wall clock with a reproducible one.
#include <cstdint>

namespace zg {

inline constexpr int64_t kMsPerDay = 86'400'000;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since midnight: ((hour*60 + minute)*60 + second)*1000 + millisecond.
  virtual int64_t timeOfDayMs() = 0;
  double timeOfDaySeconds() { return static_cast<double>(timeOfDayMs()) / 1000.0; }
};

// The machine's local time of day.
class SystemClock final : public Clock {
 public:
  int64_t timeOfDayMs() override;
};

// Always the same reading; for tests that must not depend on time at all.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(int64_t ms = 0) : ms_(ms) {}
  int64_t timeOfDayMs() override { return ms_; }
  void set(int64_t ms) { ms_ = ms; }

 private:
  int64_t ms_;
};

// Starts at a given reading and moves on by a fixed step at every reading, wrapping at midnight:
// runs are reproducible while successive seedings still differ as they do in real time.
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(int64_t startMs, int64_t stepMs = 1) : now_(startMs % kMsPerDay), step_(stepMs) {}
  int64_t timeOfDayMs() override {
    int64_t r = now_;
    now_ = (now_ + step_) % kMsPerDay;
    return r;
  }

 private:
  int64_t now_;
  int64_t step_;
};

// Seconds between two time-of-day readings (in seconds); a run across midnight adds one day.
inline double ElapsedSeconds(double startSeconds, double endSeconds) {
  double d = endSeconds - startSeconds;
  if (d < 0) d += 86400.0;
  return d;
}

}  // namespace zg
