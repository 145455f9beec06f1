// The cyclocrossword fill on generated patterns with the shipped Russian dictionary (levels
// 1..3): "cicross4" 15 x 15 and 25 x 25 cells, "cicross6" 8 x 8 and 16 x 14 rings, 20 seeds each,
// with the slot solver beside the ring search (the last argument: its words per ring step, 400
// as shipped) and without it (0). Reports the median time to a complete fill (a fill not done in
// 10 s ranks last) and the share done.
#include "fill/cyclo_fill.h"
#include "ring_fill_bench_support.h"

namespace zg::bench {
namespace {

void BM_CycloFill(benchmark::State& state) {
  RingFillBench& bench = Bench();
  if (!bench.loaded()) {
    state.SkipWithError("data/wordswin.dct not loaded");
    return;
  }
  const bool six = state.range(0) == 6;
  const char* type = six ? gridtype::kCyclo6 : gridtype::kCyclo4;
  Settings& settings = bench.ws().settings;
  settings.setNumber(six ? "SpinEdit10" : "SpinEdit8", static_cast<int>(state.range(1)));
  settings.setNumber(six ? "SpinEdit9" : "SpinEdit7", static_cast<int>(state.range(2)));
  const uint64_t share = static_cast<uint64_t>(state.range(3));
  for (auto _ : state) {
    std::vector<Outcome> outcomes;
    for (int seed = 0; seed < kSeeds; ++seed)
      outcomes.push_back(bench.run(
          type, seed,
          [&](FillEngine& e) {
            static_cast<CycloFill&>(e).setSolverShare(share);
          },
          [](const FillEngine& e) {
            return static_cast<const CycloFill&>(e).stats().filledBySolver;
          }));
    Report(state, outcomes);
  }
  state.counters["words"] = bench.words();
}
BENCHMARK(BM_CycloFill)
    ->ArgNames({"kind", "w", "h", "solver"})
    ->Args({4, 15, 15, kCycloSolverWordsPerStep})
    ->Args({4, 15, 15, 0})
    ->Args({4, 25, 25, kCycloSolverWordsPerStep})
    ->Args({4, 25, 25, 0})
    ->Args({6, 8, 8, kCycloSolverWordsPerStep})
    ->Args({6, 8, 8, 0})
    ->Args({6, 16, 14, kCycloSolverWordsPerStep})
    ->Args({6, 16, 14, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg::bench

BENCHMARK_MAIN();
