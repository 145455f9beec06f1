// Classic pattern generation at the smallest everyday size and at the full field. Each
// iteration starts from another clock reading, so the seeds (and the passes needed) vary.
#include <benchmark/benchmark.h>

#include <memory>

#include "fill/session.h"
#include "generators/classic_generator.h"

namespace zg {
namespace {

void BM_GenerateClassicGrid(benchmark::State& state) {
  RecordingShell shell;
  SimulatedClock clock(0, 1);
  GridPainter painter;
  auto ws = std::make_unique<Workspace>(shell, clock, painter);
  const int size = static_cast<int>(state.range(0));
  ws->settings.setNumber("SpinEdit1", size);
  ws->settings.setNumber("SpinEdit2", size);
  GridContext ctx = MakeGridContext(*ws);
  int64_t start = 36'000'000;
  int64_t passes = 0;
  for (auto _ : state) {
    clock = SimulatedClock(start, 1);
    start += 7919;  // another millisecond reading, another seed
    ClassicOutcome out = GenerateClassicGrid(ctx);
    if (out.result != GenerateResult::Generated) state.SkipWithError("no pattern");
    passes += out.passes;
    benchmark::DoNotOptimize(ws->grid.GridParameter);
  }
  state.counters["passes"] =
      benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateClassicGrid)->Arg(15)->Arg(49)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
