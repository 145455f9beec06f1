// The circular fill on the shipped Russian dictionary: 20 seeds per disc (a seed is a clock
// start, which drives the word shuffle), for the default disc of 12 rays of 4 letters and for
// 16 x 6 and 24 x 10. Reports the median and worst time to a complete fill, the share filled
// within 10 s and the words the solver looked at per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "base/textfile.h"
#include "dictionary/loader.h"
#include "fill/circular_fill.h"
#include "fill/fill_run.h"
#include "fill/session.h"
#include "fill/workspace.h"
#include "generators/circular_layout.h"
#include "generators/grid_types.h"

namespace zg {
namespace {

constexpr int kSeeds = 20;
constexpr double kLimitSeconds = 10.0;

class CircularBench {
 public:
  CircularBench() : ws_(std::make_unique<Workspace>(shell_, clock_, painter_)) {
    shell_.defaultAnswer = false;
    LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), 0, ws_->alphabet);
    DictionaryContext load{ws_->store,
                           ws_->settings,
                           ws_->alphabet,
                           ws_->blacklist,
                           shell_,
                           ws_->status,
                           JoinPath(ZAGADNIK_DATA, "wordswin.dct")};
    loaded_ = LoadDictionary(load, true) == LoadResult::Ok;
    pristine_ = ws_->store;
    // Definitions are not part of the fill time: the completion finds no file to read.
    ws_->dictionaryPath = "/nonexistent/definitions.dct";
    SystemClock system;
    ws_->fill.SpeedFactor = MeasureSpeedFactor(system);
  }
  bool loaded() const { return loaded_ && pristine_.total > 0; }

  // Lays out the disc and fills it once; the seconds, or a negative value when not filled.
  double fill(int n, int L, int64_t seed, uint64_t& words) {
    Workspace& ws = *ws_;
    clock_ = SimulatedClock(seed, 1);
    ws.settings.setNumber("SpinEdit14", 4);
    ws.settings.setNumber("SpinEdit13", n);
    ws.settings.setNumber("SpinEdit14", L);
    ws.grid.GridType = gridtype::kCircular;
    GridContext ctx = MakeGridContext(ws);
    CircularLayout(ctx);
    ws.store = pristine_;
    ShuffleWords(ws.store, ws.rng, *ws.clock);
    BuildCandidateTable(ws.store, shell_);
    ws.fill.VariantCount = 0;
    ws.fill.MaxPosition = 0;
    const auto start = std::chrono::steady_clock::now();
    ws.fill.engine = MakeFillEngine(gridtype::kCircular);
    ws.fill.abortFlag = false;
    ws.fill.startOk = true;
    ws.fill.engine->prepare(ws, true);
    ws.fill.running = !ws.fill.abortFlag && ws.fill.startOk;
    double elapsed = 0;
    while (ws.fill.running && elapsed < kLimitSeconds) {
      FillTick(ws);
      elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    words += ws.fill.VariantCount;
    return ws.grid.GridFilled ? elapsed : -1;
  }

 private:
  RecordingShell shell_;
  SimulatedClock clock_{0, 1};
  GridPainter painter_;
  std::unique_ptr<Workspace> ws_;
  WordStore pristine_;
  bool loaded_ = false;
};

CircularBench& Bench() {
  static CircularBench bench;
  return bench;
}

void BM_CircularFill(benchmark::State& state) {
  CircularBench& bench = Bench();
  if (!bench.loaded()) {
    state.SkipWithError("data/wordswin.dct not loaded");
    return;
  }
  const int n = static_cast<int>(state.range(0)), L = static_cast<int>(state.range(1));
  for (auto _ : state) {
    std::vector<double> times;
    uint64_t words = 0;
    double total = 0;
    int filled = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
      const double t = bench.fill(n, L, 36'000'000 + seed * 7919, words);
      filled += t >= 0;
      total += t >= 0 ? t : kLimitSeconds;
      times.push_back(t >= 0 ? t : kLimitSeconds * 10);  // a failure ranks last
    }
    std::sort(times.begin(), times.end());
    state.counters["median_s"] = (times[kSeeds / 2 - 1] + times[kSeeds / 2]) / 2;
    state.counters["worst_s"] = times.back();
    state.counters["filled"] = static_cast<double>(filled) / kSeeds;
    state.counters["words_per_s"] = total > 0 ? static_cast<double>(words) / total : 0;
  }
}
BENCHMARK(BM_CircularFill)
    ->Args({12, 4})
    ->Args({16, 6})
    ->Args({24, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
