// The double crossword fill on generated patterns with the shipped Russian dictionary (levels
// 1..3): 15 x 15 and 29 x 29, 20 seeds each, with the slot solver beside the slot search (the
// last argument: its words per slot step, 400 as shipped) and without it (0). Reports the median
// time to a complete fill (a fill not done in 10 s ranks last) and the share done.
#include "fill/double_fill.h"
#include "ring_fill_bench_support.h"

namespace zg::bench {
namespace {

void BM_DoubleFill(benchmark::State& state) {
  RingFillBench& bench = Bench();
  if (!bench.loaded()) {
    state.SkipWithError("data/wordswin.dct not loaded");
    return;
  }
  Settings& settings = bench.ws().settings;
  settings.setNumber("SpinEdit4", static_cast<int>(state.range(0)));
  settings.setNumber("SpinEdit3", static_cast<int>(state.range(1)));
  const uint64_t share = static_cast<uint64_t>(state.range(2));
  for (auto _ : state) {
    std::vector<Outcome> outcomes;
    for (int seed = 0; seed < kSeeds; ++seed)
      outcomes.push_back(bench.run(
          gridtype::kCrossTwo, seed,
          [&](FillEngine& e) {
            static_cast<DoubleFill&>(e).setSolverShare(share);
          },
          [](const FillEngine& e) {
            return static_cast<const DoubleFill&>(e).stats().filledBySolver;
          }));
    Report(state, outcomes);
  }
  state.counters["words"] = bench.words();
}
BENCHMARK(BM_DoubleFill)
    ->ArgNames({"w", "h", "solver"})
    ->Args({15, 15, kDoubleSolverWordsPerStep})
    ->Args({15, 15, 0})
    ->Args({29, 29, kDoubleSolverWordsPerStep})
    ->Args({29, 29, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg::bench

BENCHMARK_MAIN();
