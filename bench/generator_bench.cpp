// Classic pattern generation at the smallest everyday size and at the full field. Each
// iteration starts from another clock reading, so the seeds (and the passes needed) vary.
#include <benchmark/benchmark.h>

#include <memory>

#include "generators/classic_generator.h"

namespace zg {
namespace {

struct Rig {
  Grid grid;
  Settings settings;
  Rng rng;
  SimulatedClock clock{0, 1};
  RecordingShell shell;
  GridPainter painter;
  SolveControlState solve;
  CommandStates commands;
  DefinitionList definitions;
  DefinitionsWindow definitionsWindow;
  GridViewState view;
  int fillPosition = 0;
  GridContext ctx{grid,        settings,          rng,   clock,
                  shell,       painter,           solve, commands,
                  definitions, definitionsWindow, view,  fillPosition};
};

void BM_GenerateClassicGrid(benchmark::State& state) {
  auto rig = std::make_unique<Rig>();
  const int size = static_cast<int>(state.range(0));
  rig->settings.setNumber("SpinEdit1", size);
  rig->settings.setNumber("SpinEdit2", size);
  int64_t start = 36'000'000;
  int64_t passes = 0;
  for (auto _ : state) {
    rig->clock = SimulatedClock(start, 1);
    start += 7919;  // another millisecond reading, another seed
    ClassicOutcome out = GenerateClassicGrid(rig->ctx);
    if (out.result != GenerateResult::Generated) state.SkipWithError("no pattern");
    passes += out.passes;
    benchmark::DoNotOptimize(rig->grid.GridParameter);
  }
  state.counters["passes"] =
      benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateClassicGrid)->Arg(15)->Arg(49)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
