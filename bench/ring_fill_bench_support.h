#pragma once
// What the cyclocrossword and double crossword fill benchmarks share: the shipped Russian
// dictionary read once, a generated pattern per seed and one fill of it, timed to its end or to
// 10 s, with or without the slot solver beside the engine's own search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/textfile.h"
#include "dictionary/loader.h"
#include "fill/fill_run.h"
#include "fill/session.h"
#include "fill/workspace.h"
#include "generators/grid_types.h"
#include "model/grid_ops.h"

namespace zg::bench {

inline constexpr int kSeeds = 20;
inline constexpr double kLimitSeconds = 10.0;

struct Outcome {
  double seconds = 0;
  bool completed = false;
  bool bySolver = false;
  bool provenImpossible = false;
  uint64_t variants = 0;
  int slots = 0;
};

class RingFillBench {
 public:
  RingFillBench() : ws_(std::make_unique<Workspace>(shell_, clock_, painter_)) {
    shell_.defaultAnswer = true;  // "Повторить?" is answered Yes, as the CLI does by default
    LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), 0, ws_->alphabet);
    ws_->settings.setRange("TrackBar1", LevelRange{1, 3});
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
    for (const char* flag : {"CheckBox9", "CheckBox10", "CheckBox12"})
      ws_->settings.setFlag(flag, true);
  }

  bool loaded() const { return loaded_ && pristine_.total > 0; }
  int words() const { return pristine_.total; }
  Workspace& ws() { return *ws_; }

  // One seed: the pattern of `type` at the sizes already set, then the fill. `configure` gets
  // the engine after the fill command made it (to switch the solver off).
  Outcome run(const char* type, int seed, const std::function<void(FillEngine&)>& configure,
              const std::function<bool(const FillEngine&)>& bySolver) {
    Workspace& ws = *ws_;
    const int64_t start = 36'000'000 + static_cast<int64_t>(seed) * 7919;
    clock_ = SimulatedClock(start, 1);
    GridContext ctx = MakeGridContext(ws);
    if (ws.grid.GridType == type)
      NewGrid(ctx);
    else
      SelectGridType(ctx, type);

    ws.store = pristine_;
    ShuffleWords(ws.store, ws.rng, *ws.clock);
    BuildCandidateTable(ws.store, shell_);
    ws.fill.engine = MakeFillEngine(type);
    configure(*ws.fill.engine);
    ws.fill.VariantCount = 0;
    ws.fill.MaxPosition = 0;
    ws.fill.FillStartTime = ws.clock->timeOfDaySeconds();
    shell_.clear();

    const auto began = std::chrono::steady_clock::now();
    ws.fill.abortFlag = false;
    ws.fill.startOk = true;
    ws.fill.engine->prepare(ws, true);
    ws.fill.running = ws.fill.startOk && !ws.fill.abortFlag;
    double elapsed = 0;
    while (ws.fill.running && elapsed < kLimitSeconds) {
      FillTick(ws);
      elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    Outcome out;
    out.seconds = elapsed;
    out.completed = ws.grid.GridFilled && elapsed < kLimitSeconds;
    out.bySolver = out.completed && bySolver(*ws.fill.engine);
    out.provenImpossible = shell_.saw("нельзя заполнить");
    out.variants = ws.fill.VariantCount;
    out.slots = ws.grid.SlotCount;
    if (std::getenv("FILL_BENCH_VERBOSE"))
      std::fprintf(stderr, "%s seed %d: %.3f s %s%s, %d slots, max %d\n", type, seed, out.seconds,
                   out.completed ? "done" : (out.provenImpossible ? "impossible" : "open"),
                   out.bySolver ? " (solver)" : "", out.slots, ws.fill.MaxPosition);
    return out;
  }

 private:
  RecordingShell shell_;
  SimulatedClock clock_{0, 1};
  GridPainter painter_;
  std::unique_ptr<Workspace> ws_;
  WordStore pristine_;
  bool loaded_ = false;
};

inline RingFillBench& Bench() {
  static RingFillBench bench;
  return bench;
}

inline void Report(benchmark::State& state, const std::vector<Outcome>& outcomes) {
  std::vector<double> times;
  int completed = 0, bySolver = 0, impossible = 0, slots = 0;
  double total = 0;
  uint64_t variants = 0;
  for (const Outcome& o : outcomes) {
    times.push_back(o.completed ? o.seconds : kLimitSeconds * 10);  // a failure ranks last
    completed += o.completed;
    bySolver += o.bySolver;
    impossible += o.provenImpossible;
    slots += o.slots;
    total += o.seconds;
    variants += o.variants;
  }
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  state.counters["median_s"] = median;
  state.counters["completed"] = static_cast<double>(completed) / static_cast<double>(n);
  state.counters["by_solver"] = static_cast<double>(bySolver) / static_cast<double>(n);
  state.counters["impossible"] = static_cast<double>(impossible) / static_cast<double>(n);
  state.counters["slots"] = static_cast<double>(slots) / static_cast<double>(n);
  state.counters["variants_per_s"] = total > 0 ? static_cast<double>(variants) / total : 0;
}

}  // namespace zg::bench
