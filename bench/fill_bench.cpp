// The classic fill on generated classic patterns (15 x 15 and 25 x 25, Russian dictionary) and on
// fully checked American-style 15 x 15 patterns (English dictionary). Each benchmark fills one
// pattern per seed and reports the median and worst time to a complete fill, the share completed
// within 10 s and the variants tested per second. A seed is a clock start: it drives the pattern
// generator, the shuffle and every scan's random start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/loader.h"
#include "fill/classic_fill.h"
#include "fill/fill_run.h"
#include "fill/session.h"
#include "fill/workspace.h"
#include "generators/classic_generator.h"
#include "model/grid_ops.h"

namespace zg {
namespace {

constexpr int kSeeds = 20;
constexpr double kLimitSeconds = 10.0;

// Fully checked patterns without two-letter words, rotationally symmetric.
const std::vector<std::vector<std::string_view>> kAmericanPatterns = {
    {".....#....#....", ".....#.........", ".....#.........", "...#...##.....#",
     "......#...##...", "....#....##....", "###......#.....", "#......#......#",
     ".....#......###", "....##....#....", "...##...#......", "#.....##...#...",
     ".........#.....", ".........#.....", "....#....#....."},
    {"...#...#.......", "...#...#.......", ".......#.......", "###....#......#",
     ".....#......###", ".....#...#.....", "......#...#....", "...##.....##...",
     "....#...#......", ".....#...#.....", "###......#.....", "#......#....###",
     ".......#.......", ".......#...#...", ".......#...#..."},
    {"...#...##......", "........#......", "........#......", "......#...#....",
     ".....##...##...", "....##...#.....", "...#...##......", "###....#....###",
     "......##...#...", ".....#...##....", "...##...##.....", "....#...#......",
     "......#........", "......#........", "......##...#..."},
};

struct Outcome {
  double seconds = 0;
  bool completed = false;
  uint64_t variants = 0;
  uint64_t restarts = 0;
  uint64_t steps = 0;
  uint64_t longestStall = 0;  // of the weighted search, in steps
  bool bySolver = false;      // the slot solver filled the grid first
};

// One workspace with the dictionary read once; each fill starts from a copy of the loaded lists,
// as the fill command would after its load.
class FillBench {
 public:
  FillBench(int language, const std::string& dictionary, LevelRange levels)
      : ws_(std::make_unique<Workspace>(shell_, clock_, painter_)) {
    shell_.defaultAnswer = false;
    LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), language, ws_->alphabet);
    ws_->settings.setRange("TrackBar1", levels);
    DictionaryContext load{ws_->store, ws_->settings, ws_->alphabet, ws_->blacklist,
                           shell_,     ws_->status,   dictionary};
    loaded_ = LoadDictionary(load, true) == LoadResult::Ok;
    pristine_ = ws_->store;
    // Definitions are not part of the fill time: the completion finds no file to read.
    ws_->dictionaryPath = "/nonexistent/definitions.dct";
    SystemClock system;
    ws_->fill.SpeedFactor = speed_ = MeasureSpeedFactor(system);
  }

  bool loaded() const { return loaded_ && pristine_.total > 0; }
  int words() const { return pristine_.total; }
  double speed() const { return speed_; }
  Workspace& ws() { return *ws_; }
  void setClock(int64_t start) { clock_ = SimulatedClock(start, 1); }

  Outcome fill(int64_t seed) {
    Workspace& ws = *ws_;
    ws.store = pristine_;
    setClock(seed);
    ShuffleWords(ws.store, ws.rng, *ws.clock);
    BuildCandidateTable(ws.store, shell_);
    ws.grid.GridType = gridtype::kCross;
    ws.fill.VariantCount = 0;
    ws.fill.MaxPosition = 0;
    ws.fill.FillStartTime = ws.clock->timeOfDaySeconds();

    const auto start = std::chrono::steady_clock::now();
    ws.fill.abortFlag = false;
    ws.fill.startOk = true;
    // FILL_BENCH_SHARE=N gives the slot solver N words per weighted step (0: none);
    // FILL_BENCH_COPIES=N runs N copies of it on threads.
    if (const char* share = std::getenv("FILL_BENCH_SHARE"))
      ClassicEngine(ws).setSolverShare(std::strtoull(share, nullptr, 10));
    if (const char* copies = std::getenv("FILL_BENCH_COPIES"))
      ws.fill.solverThreads = std::atoi(copies);
    PrepareClassicFill(ws, true);
    ws.fill.running = ws.fill.startOk && !ws.fill.abortFlag;
    double elapsed = 0;
    while (ws.fill.running && elapsed < kLimitSeconds) {
      FillTick(ws);
      elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Outcome out;
    out.seconds = elapsed;
    out.completed = ws.grid.GridFilled && elapsed < kLimitSeconds;
    out.variants = ws.fill.VariantCount;
    const ClassicFill& engine = ClassicEngine(ws);
    out.restarts = engine.stats().restarts;
    out.steps = engine.stats().steps;
    out.longestStall = engine.stats().longestStall;
    out.bySolver = engine.stats().filledBySolver;
    return out;
  }

 private:
  RecordingShell shell_;
  SimulatedClock clock_{0, 1};
  GridPainter painter_;
  std::unique_ptr<Workspace> ws_;
  WordStore pristine_;
  bool loaded_ = false;
  double speed_ = 0;
};

FillBench& Russian() {
  static FillBench bench(0, JoinPath(ZAGADNIK_DATA, "wordswin.dct"), LevelRange{1, 3});
  return bench;
}

FillBench& English() {
  static FillBench bench(1, JoinPath(ZAGADNIK_BENCH_DATA, "english150k.dct"), LevelRange{1, 5});
  return bench;
}

int64_t SeedClock(int seed) { return 36'000'000 + static_cast<int64_t>(seed) * 7919; }

void Report(benchmark::State& state, const std::vector<Outcome>& outcomes, double speed) {
  std::vector<double> times;
  double total = 0;
  uint64_t variants = 0, restarts = 0, longestStall = 0;
  int completed = 0, bySolver = 0;
  for (const Outcome& o : outcomes) {
    times.push_back(o.completed ? o.seconds : kLimitSeconds * 10);  // a failure ranks last
    total += o.seconds;
    variants += o.variants;
    restarts += o.restarts;
    completed += o.completed ? 1 : 0;
    bySolver += o.bySolver ? 1 : 0;
    // The longest stall of a fill that the weighted search finished.
    if (o.completed && !o.bySolver) longestStall = std::max(longestStall, o.longestStall);
  }
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  state.counters["median_s"] = median;
  state.counters["worst_s"] = outcomes.empty() ? 0 : times.back();
  state.counters["completed"] = static_cast<double>(completed) / static_cast<double>(n);
  state.counters["variants_per_s"] = total > 0 ? static_cast<double>(variants) / total : 0;
  state.counters["restarts"] = static_cast<double>(restarts) / static_cast<double>(n);
  state.counters["steps_per_tick"] = StepsPerTick(speed);
  state.counters["longest_stall"] = static_cast<double>(longestStall);
  state.counters["by_solver"] = static_cast<double>(bySolver) / static_cast<double>(n);
}

// Classic patterns of the size given by the first argument, the fill method (SpinEdit40) by the
// second; the same patterns for every method.
void BM_ClassicFill(benchmark::State& state) {
  FillBench& bench = Russian();
  if (!bench.loaded()) {
    state.SkipWithError("data/wordswin.dct not loaded");
    return;
  }
  Workspace& ws = bench.ws();
  const int size = static_cast<int>(state.range(0));
  ws.settings.setNumber("SpinEdit1", size);
  ws.settings.setNumber("SpinEdit2", size);
  ws.settings.setNumber("SpinEdit40", static_cast<int>(state.range(1)));
  for (auto _ : state) {
    std::vector<Outcome> outcomes;
    for (int seed = 0; seed < kSeeds; ++seed) {
      bench.setClock(SeedClock(seed));
      ClearGrid(ws.grid);
      ResetField(ws.grid, FieldReset::Full);
      GridContext ctx = MakeGridContext(ws);
      if (GenerateClassicGrid(ctx).result != GenerateResult::Generated) {
        state.SkipWithError("no pattern");
        return;
      }
      outcomes.push_back(bench.fill(SeedClock(seed) + 1));
      if (std::getenv("FILL_BENCH_VERBOSE"))
        std::fprintf(stderr,
                     "seed %d: %.4f s %s%s, %d slots, max %d, restarts %llu, steps %llu, "
                     "longest stall %llu\n",
                     seed, outcomes.back().seconds, outcomes.back().completed ? "done" : "open",
                     outcomes.back().bySolver ? " (slot solver)" : "", ws.grid.SlotCount,
                     ws.fill.MaxPosition, static_cast<unsigned long long>(outcomes.back().restarts),
                     static_cast<unsigned long long>(outcomes.back().steps),
                     static_cast<unsigned long long>(outcomes.back().longestStall));
      if (std::getenv("FILL_BENCH_VERBOSE") && !outcomes.back().completed) {
        for (int y = 1; y <= ws.grid.FieldSize; ++y) {
          std::string row;
          for (int x = 1; x <= ws.grid.FieldSize; ++x) row += ws.grid.isLetter(x, y) ? '#' : '.';
          if (row.find('#') != std::string::npos) std::fprintf(stderr, "%s\n", row.c_str());
        }
        for (int k = 1; k <= ws.grid.SlotCount; ++k)
          std::fprintf(stderr, "slot %d: %d,%d %c %d words %d '%s'\n", k, ws.grid.WordSlot[k].x,
                       ws.grid.WordSlot[k].y, ws.grid.WordSlot[k].direction,
                       ws.grid.WordSlot[k].length, ws.store.candidateCount(ws.grid.WordSlot[k].length),
                       ToUtf8(ws.grid.WordSlot[k].word).c_str());
      }
    }
    Report(state, outcomes, bench.speed());
  }
  state.counters["words"] = bench.words();
}
BENCHMARK(BM_ClassicFill)
    ->Args({15, 2})
    ->Args({15, 3})
    ->Args({25, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The American-style patterns, by index, with the English dictionary.
void BM_AmericanFill(benchmark::State& state) {
  FillBench& bench = English();
  if (!bench.loaded()) {
    state.SkipWithError("bench/data/english150k.dct not loaded");
    return;
  }
  Workspace& ws = bench.ws();
  const auto& pattern = kAmericanPatterns[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    std::vector<Outcome> outcomes;
    for (int seed = 0; seed < kSeeds; ++seed) {
      ClearGrid(ws.grid);
      ResetField(ws.grid, FieldReset::Full);
      for (int y = 0; y < static_cast<int>(pattern.size()); ++y)
        for (int x = 0; x < static_cast<int>(pattern[y].size()); ++x)
          if (pattern[y][x] == '.') ws.grid.CellKind(18 + x, 18 + y) = kLetterCell;
      outcomes.push_back(bench.fill(SeedClock(seed)));
    }
    Report(state, outcomes, bench.speed());
  }
  state.counters["words"] = bench.words();
}
BENCHMARK(BM_AmericanFill)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
