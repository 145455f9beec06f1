// The slot solver alone on the newspaper-style 15 x 15 patterns of bench/data (every letter
// crossed) with the English list, and on generated classic patterns with the shipped Russian
// dictionary: the median and worst time over seeds (a seed shuffles the candidate table), with
// restarts on or off and with 1..8 diversified copies on threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/painter.h"
#include "base/shell.h"
#include "base/textfile.h"
#include "dictionary/loader.h"
#include "fill/session.h"
#include "fill/slot_solver.h"
#include "fill/solver_team.h"
#include "fill/workspace.h"
#include "generators/classic_generator.h"
#include "generators/text_pattern.h"
#include "model/grid_ops.h"

namespace zg {
namespace {

// The newspaper benchmark runs this many seeds per argument set. The classic one runs three times
// as many and drops a seed whose pattern is not generated.
constexpr int kSeeds = 10;
// Words per call of the team: about a millisecond of work, as in a tick.
constexpr uint64_t kSlice = 200'000;

// Keeps one dictionary loaded for the whole process, with a workspace whose grid and settings the
// benchmarks reuse. Before each solve, shuffle() puts the store into the state that belongs to the
// seed.
class SolverBench {
 public:
  // The alphabet and the level range are set before LoadDictionary, which gets both through the
  // context.
  SolverBench(int language, const std::string& dictionary, LevelRange levels)
      : ws_(std::make_unique<Workspace>(shell_, clock_, painter_)) {
    LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), language, ws_->alphabet);
    ws_->settings.setRange("TrackBar1", levels);
    DictionaryContext load{ws_->store, ws_->settings, ws_->alphabet, ws_->blacklist,
                           shell_,     ws_->status,   dictionary};
    loaded_ = LoadDictionary(load, true) == LoadResult::Ok;
    // This copy in load order is never shuffled itself, so a seed's starting word order does not
    // depend on the seeds run before it.
    pristine_ = ws_->store;
  }
  bool loaded() const { return loaded_; }
  Workspace& ws() { return *ws_; }
  // Restores the loaded order, sets the clock to a reading of its own for the seed (seed 1 gives
  // 36,007,919 ms), then shuffles. The candidate table is built last because it has to match the
  // new word order. The workspace was built on clock_, so the object is assigned in place.
  void shuffle(int seed) {
    ws_->store = pristine_;
    clock_ = SimulatedClock(36'000'000 + seed * 7919, 1);
    ShuffleWords(ws_->store, ws_->rng, clock_);
    BuildCandidateTable(ws_->store, shell_);
  }

 private:
  // The workspace is constructed from the shell, clock and painter, so they are declared before it
  // and destroyed after it.
  RecordingShell shell_;
  SimulatedClock clock_{0, 1};
  GridPainter painter_;
  std::unique_ptr<Workspace> ws_;
  WordStore pristine_;
  bool loaded_ = false;
};

// The static local loads the dictionary on the first call only, so a run filtered to other
// benchmarks does not pay for it.
SolverBench& English() {
  static SolverBench bench(1, JoinPath(ZAGADNIK_BENCH_DATA, "english150k.dct"), LevelRange{1, 5});
  return bench;
}
SolverBench& Russian() {
  static SolverBench bench(0, JoinPath(ZAGADNIK_DATA, "wordswin.dct"), LevelRange{1, 3});
  return bench;
}

// The runs of two or more letter cells of the grid as slots.
SlotSolver Describe(const Grid& grid, const WordStore& store, const SlotSolverOptions& options) {
  SlotSolver solver(options);
  solver.useStore(store);
  for (int dir = 0; dir < 2; ++dir) {
    // Direction 0 steps by (1, 0), direction 1 by (0, 1).
    const int dx = dir == 0 ? 1 : 0, dy = 1 - dx;
    for (int y = 1; y <= grid.FieldSize; ++y)
      for (int x = 1; x <= grid.FieldSize; ++x) {
        // Only the first cell of a run passes. With letters at x = 3 to 5, x = 3 starts a slot,
        // while 4 and 5 have a letter before them; a lone letter has none after it. At the edges
        // this asks isLetter about coordinates 0 and FieldSize + 1.
        if (!grid.isLetter(x, y) || grid.isLetter(x - dx, y - dy) || !grid.isLetter(x + dx, y + dy))
          continue;
        std::vector<MatrixCell> cells;
        // The number of cells collected so far is also the offset of the next one, so the walk
        // starts at (x, y) and stops at the first cell that is no letter.
        while (grid.isLetter(x + dx * static_cast<int>(cells.size()),
                             y + dy * static_cast<int>(cells.size())))
          cells.push_back(
              {x + dx * static_cast<int>(cells.size()), y + dy * static_cast<int>(cells.size())});
        solver.addSlot(cells);
      }
  }
  return solver;
}

struct Outcome {
  double seconds = 0;
  // A run stopped by the time limit keeps this value, and Report counts it neither as filled nor
  // as impossible.
  SolveResult result = SolveResult::BudgetUsed;
  uint64_t restarts = 0;
};

// Runs the team in slices until it has a result. The clock starts after team.start, so setting up
// the copies is not timed. The limit is checked only between slices, so a run can exceed it by the
// length of a slice.
Outcome Solve(const SlotSolver& prototype, int copies, double limitSeconds) {
  SolverTeam team;
  team.start(prototype, copies);
  const auto start = std::chrono::steady_clock::now();
  Outcome out;
  while ((out.result = team.run(kSlice)) == SolveResult::BudgetUsed) {
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (out.seconds > limitSeconds) return out;
  }
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A winner is asked for only once the team has a result; a run over the limit returned above
  // with restarts at 0.
  out.restarts = team.solver(team.winner()).stats().restarts;
  return out;
}

void Report(benchmark::State& state, std::vector<Outcome> outcomes) {
  std::sort(outcomes.begin(), outcomes.end(),
            [](const Outcome& a, const Outcome& b) { return a.seconds < b.seconds; });
  const size_t n = outcomes.size();
  int filled = 0, impossible = 0;
  double restarts = 0;
  for (const Outcome& o : outcomes) {
    filled += o.result == SolveResult::Filled;
    impossible += o.result == SolveResult::Impossible;
    restarts += static_cast<double>(o.restarts);
  }
  // For an even count the two middle times are averaged, so 10 outcomes use indexes 4 and 5.
  // Impossible and timed-out runs count with the time they took.
  state.counters["median_s"] =
      n % 2 ? outcomes[n / 2].seconds : (outcomes[n / 2 - 1].seconds + outcomes[n / 2].seconds) / 2;
  state.counters["worst_s"] = outcomes.back().seconds;
  state.counters["filled"] = filled;
  state.counters["impossible"] = impossible;
  state.counters["restarts"] = restarts / static_cast<double>(n);
}

// Both benchmarks keep the restart unit at argument 1 and levels first at argument 2. The solver
// seed stays 1, so the seeds of a benchmark differ through the shuffled store.
SlotSolverOptions OptionsOf(const benchmark::State& state) {
  return SlotSolverOptions{.seed = 1,
                           .levelsFirst = state.range(2) != 0,
                           .restartUnit = static_cast<uint64_t>(state.range(1))};
}

// Arguments: pattern 1..3, restart unit (0: none), levels first, copies.
void BM_SolverNewspaper(benchmark::State& state) {
  SolverBench& bench = English();
  std::vector<std::string> lines;
  std::ifstream in(std::string(ZAGADNIK_BENCH_DATA) + "/newspaper" +
                   std::to_string(state.range(0)) + ".txt");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A pattern file that cannot be opened yields no lines and ends up here too.
  if (!bench.loaded() || lines.empty()) {
    state.SkipWithError("bench/data not loaded");
    return;
  }
  Grid& grid = bench.ws().grid;
  // Placed once, since shuffle() changes the store but not the grid: every seed fills the same
  // pattern.
  PlaceTextPattern(lines, false, grid, "newspaper");
  for (auto _ : state) {
    std::vector<Outcome> outcomes;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      bench.shuffle(seed);
      // The solver is described anew after each shuffle, and outside the timed part.
      outcomes.push_back(Solve(Describe(grid, bench.ws().store, OptionsOf(state)),
                               static_cast<int>(state.range(3)), 20.0));
      if (std::getenv("SOLVER_BENCH_VERBOSE"))
        std::fprintf(stderr, "seed %d: %.4f s result %d restarts %llu\n", seed,
                     outcomes.back().seconds, static_cast<int>(outcomes.back().result),
                     static_cast<unsigned long long>(outcomes.back().restarts));
    }
    Report(state, outcomes);
  }
}
// The first product compares restarts on all three patterns; the other two vary levels first and
// the copies on pattern 2 alone. One iteration already covers all seeds, so the time per fill is
// in median_s, not in the benchmark's own time.
BENCHMARK(BM_SolverNewspaper)
    ->ArgsProduct({{1, 2, 3}, {0, 200}, {1}, {1}})
    ->ArgsProduct({{2}, {200}, {0}, {1}})
    ->ArgsProduct({{2}, {200}, {1}, {2, 4, 8}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Arguments: size, restart unit, levels first, copies.
void BM_SolverClassic(benchmark::State& state) {
  SolverBench& bench = Russian();
  if (!bench.loaded()) {
    state.SkipWithError("data/wordswin.dct not loaded");
    return;
  }
  Workspace& ws = bench.ws();
  ws.settings.setNumber("SpinEdit1", static_cast<int>(state.range(0)));
  ws.settings.setNumber("SpinEdit2", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<Outcome> outcomes;
    for (int seed = 1; seed <= kSeeds * 3; ++seed) {
      // Goes before the generator, because it also sets the clock the workspace runs on.
      bench.shuffle(seed);
      // The grid still holds the previous seed's pattern.
      ClearGrid(ws.grid);
      ResetField(ws.grid, FieldReset::Full);
      GridContext ctx = MakeGridContext(ws);
      if (GenerateClassicGrid(ctx).result != GenerateResult::Generated) continue;
      outcomes.push_back(Solve(Describe(ws.grid, ws.store, OptionsOf(state)),
                               static_cast<int>(state.range(3)), 20.0));
    }
    Report(state, outcomes);
  }
}
BENCHMARK(BM_SolverClassic)
    ->ArgsProduct({{15, 25}, {0, 200, 1000, 5000}, {1}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
