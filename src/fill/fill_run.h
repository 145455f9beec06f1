#pragma once
// The state of the current fill run.
#include <cstdint>

namespace zg {

struct FillRun {
  int FillPosition = 0;
  int MaxPosition = 0;
  int StallCount = 0;
  int64_t VariantCount = 0;
  double FillStartTime = 0;  // seconds since midnight
  double SpeedFactor = 1.0;
  bool running = false;      // Timer1 on
};

}  // namespace zg
