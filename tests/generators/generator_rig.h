/*
 * Lets a test set inputs, run a generator on ctx and inspect the results without a window: the
 * clock is simulated and the painter counts its calls.
 */
#pragma once
// Everything a generator or a type set-up works on, owned in one place for a test.
#include <memory>

#include "base/shell.h"
#include "generators/grid_context.h"

namespace zg::testing {

class CountingPainter : public GridPainter {
 public:
  void RedrawGrid() override { ++redraws; }
  void PaintCell(int, int) override { ++cellPaints; }
  int redraws = 0;
  int cellPaints = 0;
};

struct GeneratorRig {
  // 10:00:00.000, one millisecond per reading.
  explicit GeneratorRig(int64_t startMs = 36'000'000, int64_t stepMs = 1)
      : clock(startMs, stepMs) {}

  Grid grid;
  Settings settings;
  Rng rng;
  SimulatedClock clock;
  RecordingShell shell;
  CountingPainter painter;
  SolveControlState solve;
  CommandStates commands;
  DefinitionList definitions;
  DefinitionRows definitionsWindow;
  GridViewState view;
  int fillPosition = 0;
  // Refers to the members above, so it is declared after them. A copied rig would hold a context
  // that still refers to the first one, which is why tests keep the rig behind the pointer from
  // MakeRig.
  GridContext ctx{grid,        settings,          rng,   clock,
                  shell,       painter,           solve, commands,
                  definitions, definitionsWindow, view,  fillPosition};

  // Both commands have to be on, so false does not tell which of them is off.
  bool fillEnabled() const { return commands.enabled("Solve_Btn") && commands.enabled("N44"); }
};

inline std::unique_ptr<GeneratorRig> MakeRig(int64_t startMs = 36'000'000, int64_t stepMs = 1) {
  return std::make_unique<GeneratorRig>(startMs, stepMs);
}

}  // namespace zg::testing
