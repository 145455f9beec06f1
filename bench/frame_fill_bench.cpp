// The Estonian, linear, two-proverb and fillword fills on the shipped data, as the fill command
// runs them (frame generator, dictionary load, initialiser, ticks, completion with the
// definitions). Each benchmark fills one frame per seed (a clock start) and reports the median
// time of the fill command, the median of the engine's own part (after the dictionary load), and
// the share completed within 10 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "fill/fill_run.h"
#include "fill/fillword_fill.h"
#include "fill/session.h"
#include "fill/workspace.h"
#include "generators/grid_types.h"

namespace zg {
namespace {

constexpr int kSeeds = 20;
constexpr double kLimitSeconds = 10.0;

// One puzzle type with its size and the settings keys that hold the size. A null heightKey marks a
// type that has only a width, as the linear classic one does here.
struct Frame {
  const char* type;
  const char* heightKey;
  int height;
  const char* widthKey;
  int width;
};

// The seconds run from the fill command's start, the engineSeconds from the return of StartFill;
// both end at the same moment.
struct Outcome {
  double seconds = 0;
  double engineSeconds = 0;
  bool completed = false;
};

// Takes the vector by value, so sorting leaves the caller's order alone. An even count averages
// the middle pair: 1, 2, 3, 10 gives 2.5. An empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// 81 letters of common words for a 9 x 9 fillword.
const char* const kFillwordWords[] = {"корова", "молоко", "самовар", "телефон", "картина",
                                      "солнце", "дорога", "яблоко",  "черника", "берёза",
                                      "земля",  "водка",  "ветерок"};

// Each call builds its own workspace and session, so no fill inherits state from the one before,
// and this setup stays outside both measured times. The shell, clock and painter are declared
// before the workspace that is built on them, so they are destroyed after it.
Outcome FillOnce(const Frame& f, int seed) {
  RecordingShell shell;
  shell.defaultAnswer = true;
  SimulatedClock clock(36'000'000 + seed * 7919);
  GridPainter painter;
  auto ws = std::make_unique<Workspace>(shell, clock, painter);
  StartSession(*ws, ZAGADNIK_DATA, SessionOptions{false});
  // Set by hand instead of measured, so the factor is the same for each seed and on each machine.
  ws->fill.SpeedFactor = 9300;  // a typical desktop measurement
  if (f.heightKey) ws->settings.setNumber(f.heightKey, f.height);
  ws->settings.setNumber(f.widthKey, f.width);
  GridContext ctx = MakeGridContext(*ws);
  SelectGridType(ctx, f.type);
  // The comparison is made on the text, since comparing two char pointers would compare addresses.
  // A fillword takes its words from the chosen list: the 13 words have 33 + 31 + 17 = 81 letters,
  // exactly 9 x 9, so a frame of another size needs another list.
  if (std::string(f.type) == gridtype::kFillword) {
    for (const char* w : kFillwordWords) ws->fillword.chosen.push_back({Cp(w), ""});
  }
  const auto start = std::chrono::steady_clock::now();
  StartFill(*ws);
  const auto engineStart = std::chrono::steady_clock::now();
  // Counted from before StartFill, so the dictionary load uses up part of the 10 seconds. The
  // deadline is tested only between calls of RunFillToEnd, so a fill can end somewhat after it.
  const auto deadline = start + std::chrono::duration<double>(kLimitSeconds);
  while (ws->fill.running && std::chrono::steady_clock::now() < deadline) RunFillToEnd(*ws, 20);
  const auto end = std::chrono::steady_clock::now();
  Outcome o;
  o.seconds = std::chrono::duration<double>(end - start).count();
  o.engineSeconds = std::chrono::duration<double>(end - engineStart).count();
  // A fillword is judged by its own count, the other types by the grid's filled flag.
  o.completed = std::string(f.type) == gridtype::kFillword ? ws->fillword.FillwordCount > 0
                                                           : ws->grid.GridFilled;
  return o;
}

// One iteration fills kSeeds frames, sessions included, so the library's own time column covers
// far more than a fill; the counters hold the figures to read. The lists are cleared at the start
// of an iteration, so the counters describe the last one.
void RunFrames(benchmark::State& state, Frame f) {
  std::vector<double> times, engine;
  int completed = 0;
  for (auto _ : state) {
    times.clear();
    engine.clear();
    completed = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      const Outcome o = FillOnce(f, seed);
      times.push_back(o.seconds);
      engine.push_back(o.engineSeconds);
      // The time is tested again because a fill can complete in a call that ran past the deadline;
      // such a fill does not count as done.
      completed += o.completed && o.seconds <= kLimitSeconds;
    }
  }
  state.counters["median_s"] = Median(times);
  state.counters["engine_median_s"] = Median(engine);
  // Dereferencing needs a non-empty list, which holds as long as the loop has run and kSeeds is
  // above zero.
  state.counters["worst_s"] = *std::max_element(times.begin(), times.end());
  state.counters["done_in_10s"] = static_cast<double>(completed) / kSeeds;
}

// The second macro argument only names the row, while the Frame sets the size, so keep the two in
// step. One iteration is enough, as it already covers all the seeds.
BENCHMARK_CAPTURE(RunFrames, escross_7x7,
                  Frame{gridtype::kEstonian, "SpinEdit11", 7, "SpinEdit12", 7})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RunFrames, escross_11x11,
                  Frame{gridtype::kEstonian, "SpinEdit11", 11, "SpinEdit12", 11})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RunFrames, escross_15x15,
                  Frame{gridtype::kEstonian, "SpinEdit11", 15, "SpinEdit12", 15})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// No height key here, so FillOnce sets the width alone.
BENCHMARK_CAPTURE(RunFrames, crossLineClass_30,
                  Frame{gridtype::kLineClass, nullptr, 0, "SpinEdit17", 30})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RunFrames, crossLineClass_49,
                  Frame{gridtype::kLineClass, nullptr, 0, "SpinEdit17", 49})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RunFrames, crossLine_5x8,
                  Frame{gridtype::kLine, "SpinEdit15", 5, "SpinEdit16", 8})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RunFrames, crossLine_5x20,
                  Frame{gridtype::kLine, "SpinEdit15", 5, "SpinEdit16", 20})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The size is tied to the 81 letters of kFillwordWords.
BENCHMARK_CAPTURE(RunFrames, filcross_9x9,
                  Frame{gridtype::kFillword, "SpinEdit21", 9, "SpinEdit22", 9})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zg

BENCHMARK_MAIN();
