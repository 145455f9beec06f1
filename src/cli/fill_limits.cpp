#include "cli/fill_limits.h"

#include <algorithm>

namespace zg {

FillStop RunFillWithin(Workspace& ws, const FillLimits& limits, long long& stepsUsed) {
  // The clock is read every 50 ticks, as reading it costs more than a tick of a small grid.
  constexpr int kTicksPerClockReading = 50;
  const double speed = ws.fill.SpeedFactor;
  const long long perTick = std::max(1, StepsPerTick(speed));
  int ticks = 0;
  while (ws.fill.running) {
    if (limits.steps && stepsUsed >= *limits.steps) return FillStop::Steps;
    if (limits.deadline && ticks++ % kTicksPerClockReading == 0 &&
        std::chrono::steady_clock::now() >= *limits.deadline)
      return FillStop::Time;
    long long budget = perTick;
    if (limits.steps) budget = std::min(budget, *limits.steps - stepsUsed);
    // A shorter last tick: the engine sizes its tick from the speed factor.
    if (budget < perTick) ws.fill.SpeedFactor = static_cast<double>(budget) * 166.0 / 40.0;
    RunFillToEnd(ws, 1);
    ws.fill.SpeedFactor = speed;
    stepsUsed += budget;
  }
  return FillStop::Ended;
}

}  // namespace zg
