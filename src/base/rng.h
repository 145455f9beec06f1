#pragma once
// The one pseudo-random generator of the program: a linear congruential generator,
// seed := seed * 134775813 + 1 (mod 2^32).
#include <cstdint>

#include "base/clock.h"

namespace zg {

class Rng {
 public:
  explicit Rng(uint32_t seed = 0) : seed_(seed) {}

  void setSeed(uint32_t seed) { seed_ = seed; }
  uint32_t seed() const { return seed_; }
  // Seeds from the time of day in milliseconds.
  void seedFromClock(Clock& clock) { seed_ = static_cast<uint32_t>(clock.timeOfDayMs()); }

  // A value 0..n-1 (0 when n is 0): the new seed times n, shifted right by 32 bits.
  uint32_t random(uint32_t n) {
    next();
    return static_cast<uint32_t>((static_cast<uint64_t>(seed_) * n) >> 32);
  }
  // A real in [0, 1): the new seed times 2^-32.
  double real() {
    next();
    return static_cast<double>(seed_) * (1.0 / 4294967296.0);
  }

 private:
  void next() { seed_ = seed_ * 134775813u + 1u; }
  uint32_t seed_;
};

}  // namespace zg
