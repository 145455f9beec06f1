#pragma once
// The state of the current fill run and the run control: the fill command, the Timer1 tick
// dispatched by grid type, interrupt and continue, and the completion shared by the engines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zg {

class Clock;
struct Workspace;

// One fill engine: its initialiser and the work of one Timer1 tick. The engine keeps its search
// state between ticks, so interrupt and continue need nothing from it.
class FillEngine {
 public:
  virtual ~FillEngine() = default;
  // The initialiser. `full` rebuilds what depends on the loaded dictionary (the classic fill's
  // letter-frequency table); the automatic restarts pass false. It reports failure through the
  // abort and start-ok flags of the FillRun.
  virtual void prepare(Workspace& ws, bool full) = 0;
  // One Timer1 tick: as many engine steps as the tick's budget allows.
  virtual void step(Workspace& ws) = 0;
  // Which grid types the engine serves.
  virtual bool serves(std::string_view gridType) const = 0;
};

struct FillRun {
  int FillPosition = 0;
  int MaxPosition = 0;
  int StallCount = 0;
  uint64_t VariantCount = 0;
  double FillStartTime = 0;  // seconds since midnight
  // Until the start-up measurement runs, 40 steps per tick.
  double SpeedFactor = 166.0;
  int DuplicateAnswer = 0;  // 0 not asked, 2 the user answered No
  bool abortFlag = false;   // an initialiser refused to start
  bool startOk = true;      // cleared by an initialiser that stopped with an error
  bool running = false;     // Timer1 on
  // Diversified copies of the slot solver, each on a thread of its own. The fill depends on
  // this number, not on the machine: under --seed it stays fixed.
  int solverThreads = 1;

  std::unique_ptr<FillEngine> engine;  // the engine of the current fill
};

// Texts of the run control (UTF-8).
inline constexpr std::string_view kDuplicateQuestion =
    "В решении найдены дубликаты слов.  Повторить?";
inline constexpr std::string_view kFailedAttemptQuestion = "Неудачная попытка.  Повторить?";

// --- Machine speed ----------------------------------------------------------------------------

// SpeedFactor from the measuring loop's time in days: 670 / (t * 90000), 90000 added to the
// denominator when it is negative. A loop faster than the clock can tell counts as one
// millisecond, so the factor stays finite.
double SpeedFactorFromElapsed(double days);
// Times the start-up loop (10,000,000 multiplications and divisions) on the clock.
double MeasureSpeedFactor(Clock& clock);
// Engine steps per Timer1 tick: round(SpeedFactor / 166 * 40).
int StepsPerTick(double speedFactor);

// --- Shown values -----------------------------------------------------------------------------

// A blank before every group of three digits from the right: 1234567 -> "1 234 567".
std::string GroupDigits(uint64_t value);
// "%9.1f" of the seconds since the fill command.
std::string FormatElapsed(double seconds);
double FillElapsedSeconds(Workspace& ws);
// The dictionary the fill command loads and the completions read the definitions from.
std::string FillDictionaryPath(const Workspace& ws);
// The status bar's variant count.
void ShowVariantCount(Workspace& ws);
// The solve-control window during the steps: found words "57 (61)", elapsed time, progress.
// The ring and double fills truncate the progress percentage; the others round it.
enum class ProgressRounding { Nearest, Truncate };
void ShowFillProgress(Workspace& ws, ProgressRounding rounding = ProgressRounding::Nearest);

// --- Commands ---------------------------------------------------------------------------------

// "Заполнить" (Solve_Btn, N44).
void StartFill(Workspace& ws);
// One Timer1 tick: the step routine of the current grid type, once.
void FillTick(Workspace& ws);
// "Прервать" (N25) and "Продолжить" (N52).
void InterruptFill(Workspace& ws);
void ContinueFill(Workspace& ws);
// Drives the ticks until the timer is off or `maxTicks` ticks ran (0: no limit); for the
// command-line tool and the tests. Returns the number of ticks.
long RunFillToEnd(Workspace& ws, long maxTicks = 0);

// The completion of a fill whose slots all hold words.
void FinishFill(Workspace& ws);
// The menus after an engine message that stops the fill: timer off, the idle commands back.
void StopFill(Workspace& ws);
// "Неудачная попытка.  Повторить?": Yes prepares the fill anew and runs the timer again; No stops
// the fill. Returns the answer.
bool OfferRetry(Workspace& ws);

// The engine for a grid type, or null when that type's fill is not available yet.
std::unique_ptr<FillEngine> MakeFillEngine(std::string_view gridType);

}  // namespace zg
