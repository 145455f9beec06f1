// The scanword layout generator on frames of 11 x 11, 15 x 20 and 25 x 30 with the default
// settings and Edit7 at 0 (the run uses its whole time): time to the first accepted pass,
// accepted passes per second and the best rating after 5, 20 and 60 seconds, medians over seeds.
// Then the fill of a 15 x 20 layout with the shipped dictionary: median time to a complete fill.
//
// SCAN_BENCH_SECONDS (default 60) shortens the runs, SCAN_BENCH_SEEDS (default 3) sets the number
// of seeds; SCAN_BENCH_VERBOSE=1 prints every run. For the fill, SCAN_BENCH_FIRST_SEED (default 1)
// shifts the seeds, SCAN_BENCH_FILL_SECONDS (default 30) limits each fill and SCAN_BENCH_RATING
// sets Edit7 for the layout (4.5 is what zagadnik-cli's scanword fill aims at with the default 5.0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/textfile.h"
#include "dictionary/loader.h"
#include "fill/fill_run.h"
#include "fill/scanword_commands.h"
#include "fill/session.h"
#include "fill/workspace.h"
#include "model/grid_ops.h"

namespace zg {
namespace {

// The wall clock, started at a seed's time of day: seeds differ, time limits are real.
class SeededWallClock final : public Clock {
 public:
  explicit SeededWallClock(int64_t startMs)
      : start_(startMs), origin_(std::chrono::steady_clock::now()) {}
  int64_t timeOfDayMs() override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - origin_)
                        .count();
    return (start_ + ms) % kMsPerDay;
  }

 private:
  int64_t start_;
  std::chrono::steady_clock::time_point origin_;
};

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// On a shared machine the wall clock counts the other processes too.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

int64_t SeedStart(int seed) {
  return 36'000'000 + static_cast<int64_t>(seed) * 7919;
}

struct Frame {
  std::unique_ptr<SeededWallClock> clock;
  RecordingShell shell;
  GridPainter painter;
  std::unique_ptr<Workspace> ws;

  Frame(int seed, int height, int width)
      : clock(std::make_unique<SeededWallClock>(SeedStart(seed))),
        ws(std::make_unique<Workspace>(shell, *clock, painter)) {
    ws->grid.GridType = gridtype::kScan;
    const int n = ws->grid.FieldSize;
    const int ox = (n - width) / 2, oy = (n - height) / 2;
    for (int x = ox + 1; x <= ox + width; ++x)
      for (int y = oy + 1; y <= oy + height; ++y) ws->grid.CellKind(x, y) = kLetterCell;
    ws->grid.LetterCellCount = width * height;
  }
};

void BM_ScanwordLayout(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0)), width = static_cast<int>(state.range(1));
  const double limit = EnvInt("SCAN_BENCH_SECONDS", 60);
  const int seeds = EnvInt("SCAN_BENCH_SEEDS", 3);
  const double checkpoints[3] = {5, 20, 60};
  for (auto _ : state) {
    std::vector<double> first, perSecond, cpu, best[3];
    int none = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      Frame f(seed, height, width);
      f.ws->settings.setText("Edit7", "0");
      PlaceQuestions(*f.ws, limit);
      const double cpuStart = CpuSeconds();
      const auto start = std::chrono::steady_clock::now();
      double bestAt[3] = {-1, -1, -1};
      double firstAt = -1;
      auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      };
      bool running = true;
      while (running) {
        running = LayoutTick(*f.ws, 1);
        const double t = seconds();
        const ScanwordLayout& run = *f.ws->layout;
        if (firstAt < 0 && run.keptCount() > 0) firstAt = t;
        for (int c = 0; c < 3; ++c)
          if (t <= checkpoints[c])
            bestAt[c] = run.keptCount() > 0 ? run.bestRating() : -1;
      }
      const ScanwordLayout::Figures& fig = f.ws->layout->figures();
      const double total = seconds();
      cpu.push_back(fig.acceptedPasses / std::max(1e-9, CpuSeconds() - cpuStart));
      if (firstAt < 0) ++none;
      first.push_back(firstAt < 0 ? 1e9 : firstAt);
      perSecond.push_back(fig.acceptedPasses / total);
      for (int c = 0; c < 3; ++c)
        if (bestAt[c] >= 0) best[c].push_back(bestAt[c]);
      if (EnvInt("SCAN_BENCH_VERBOSE", 0))
        std::fprintf(stderr,
                     "%dx%d seed %d: first %.2f s, passes %ld (accepted %ld, stuck %ld), best %.2f "
                     "/ %.2f / %.2f, "
                     "refused: disconnected %ld count %ld long %ld one-crossing %ld\n",
                     height, width, seed, firstAt, fig.passes, fig.acceptedPasses, fig.stuckPasses,
                     bestAt[0], bestAt[1], bestAt[2], fig.refused[1], fig.refused[2],
                     fig.refused[3], fig.refused[4]);
    }
    state.counters["first_accepted_s"] = Median(first);
    state.counters["accepted_per_s"] = Median(perSecond);
    state.counters["accepted_per_cpu_s"] = Median(cpu);
    state.counters["best_5s"] = Median(best[0]);
    state.counters["best_20s"] = Median(best[1]);
    state.counters["best_60s"] = Median(best[2]);
    state.counters["runs_without_layout"] = none;
  }
}
BENCHMARK(BM_ScanwordLayout)
    ->Args({11, 11})
    ->Args({15, 20})
    ->Args({25, 30})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The layout of a 15 x 20 frame with the default settings, then its fill with the shipped
// dictionary (30 s at most; a layout not filled by then counts as not filled).
void BM_ScanwordFill(benchmark::State& state) {
  const int seeds = EnvInt("SCAN_BENCH_SEEDS", 3) * 3;
  for (auto _ : state) {
    std::vector<double> layoutTimes, fillTimes;
    int filled = 0;
    const int firstSeed = EnvInt("SCAN_BENCH_FIRST_SEED", 1);
    const double fillLimit = EnvInt("SCAN_BENCH_FILL_SECONDS", 30);
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
      Frame f(seed, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
      Workspace& ws = *f.ws;
      // The shipped home, as zagadnik-cli --home data starts it.
      StartSession(ws, ZAGADNIK_DATA, SessionOptions{.measureSpeed = false});
      ws.fill.SpeedFactor = 9300;
      ws.grid.GridType = gridtype::kScan;
      ws.grid.LetterCellCount = CountLetterCells(ws.grid);
      f.shell.defaultAnswer = false;
      if (const char* r = std::getenv("SCAN_BENCH_RATING")) ws.settings.setText("Edit7", r);
      // The layout the default settings give: the run ends at the first rating at or below Edit7
      // (5.0), with the best kept layout shown.
      auto start = std::chrono::steady_clock::now();
      PlaceQuestions(ws, 60);
      while (LayoutTick(ws, 1000)) {
      }
      layoutTimes.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (ws.layout->keptCount() == 0) continue;
      start = std::chrono::steady_clock::now();
      StartFill(ws);
      double t = 0;
      while (ws.fill.running && t < fillLimit) {
        FillTick(ws);
        t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
      filled += ws.grid.GridFilled;
      fillTimes.push_back(ws.grid.GridFilled ? t : 1e9);
      if (EnvInt("SCAN_BENCH_VERBOSE", 0)) {
        std::string lengths;
        for (int len = 2; len <= 15; ++len)
          lengths += " " + std::to_string(ws.grid.WordsByLength[len]);
        std::fprintf(stderr,
                     "fill seed %d: layout %.2f s, rating %.2f, fill %.3f s %s, words of 2..15 "
                     "letters:%s\n",
                     seed, layoutTimes.back(), ws.grid.GridParameter, t,
                     ws.grid.GridFilled ? "filled" : "NOT filled", lengths.c_str());
      }
    }
    state.counters["layout_median_s"] = Median(layoutTimes);
    state.counters["fill_median_s"] = Median(fillTimes);
    state.counters["filled_share"] = static_cast<double>(filled) / seeds;
  }
}
BENCHMARK(BM_ScanwordFill)->Args({15, 20})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
