#pragma once
// The limits of a command-line fill: a time limit on the real clock and a limit counted in
// engine steps, which gives the same run on any machine.
#include <chrono>
#include <optional>

#include "fill/workspace.h"

namespace zg {

struct FillLimits {
  std::optional<std::chrono::steady_clock::time_point> deadline;
  std::optional<long long> steps;  // engine steps of the whole run, counted over every attempt
};

enum class FillStop { Ended, Time, Steps };

// Runs the fill's timer ticks until the fill ends or a limit is reached; `stepsUsed` counts the
// engine steps of every tick so far (a tick runs StepsPerTick steps; the last one before the
// step limit runs only the steps left).
FillStop RunFillWithin(Workspace& ws, const FillLimits& limits, long long& stepsUsed);

}  // namespace zg
