/*
 * Runs a fill from the command to its completion by way of the FillRun flags, the menu commands
 * and the engine held in the workspace. StartFill resets the run, loads the dictionary, builds the
 * candidate table and calls the engine's prepare; FillTick then passes a tick on to step while
 * running is set. FinishFill draws the words, looks for duplicates, shows the definitions and may
 * send the run back through prepare. The order matters: the word store must be final before the
 * candidate table is built, and abortFlag and startOk must be reset before prepare, which reports
 * through them.
 */
#include "fill/fill_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>

#include "base/textfile.h"
#include "dictionary/loader.h"
#include "fill/circular_fill.h"
#include "fill/classic_fill.h"
#include "fill/cyclo_fill.h"
#include "fill/double_fill.h"
#include "fill/estonian_fill.h"
#include "fill/fillword_fill.h"
#include "fill/linear_fill.h"
#include "fill/workspace.h"
#include "model/grid.h"
#include "words/definitions.h"
#include "words/picture_base.h"

namespace zg {

namespace {

using Names = std::span<const std::string_view>;

// The command groups the run control switches together.
constexpr std::string_view kFillCommands[] = {"Solve_Btn", "N44"};
constexpr std::string_view kNewGridCommands[] = {"ToolButton1", "N6", "N43"};
constexpr std::string_view kClearGridCommands[] = {"N3"};
constexpr std::string_view kOpenCommands[] = {"ToolButton2", "N63", "N8"};
// The "Тип" menu has no control of its own: its ten items stand for it.
constexpr std::string_view kTypeMenu[] = {"N17", "N24", "N28", "N18",       "N61",
                                          "N23", "N20", "N26", "LineClass", "N47"};
// Switched off while a repeat is being asked about; FinishFill switches them on only if the user
// did not answer No.
constexpr std::string_view kPictureCommands[] = {"N9", "N10", "WMFPreview", "ToolButton13"};
constexpr std::string_view kScanwordCommands[] = {"N29", "N41", "N35", "N36"};

// Names that the command table does not have are skipped, so a group may list more controls than
// are registered.
void SetEnabled(CommandStates& commands, Names names, bool on) {
  for (std::string_view name : names)
    if (commands.has(name)) commands.setEnabled(name, on);
}

// The commands that must not run while a fill is going: the new-grid, open, clear and type
// commands.
void SetGridCommands(CommandStates& commands, bool on) {
  SetEnabled(commands, kNewGridCommands, on);
  SetEnabled(commands, kClearGridCommands, on);
  SetEnabled(commands, kOpenCommands, on);
  SetEnabled(commands, kTypeMenu, on);
}

// The first name that is set wins: the workspace's own path, then Edit10, then the default file
// name. The result is joined to the home directory.
std::string DictionaryPathOf(const Workspace& ws) {
  std::string name = ws.dictionaryPath;
  if (name.empty()) name = ws.startup.Edit10.empty() ? "wordswin.dct" : ws.startup.Edit10;
  return JoinPath(ws.homeDir, name);
}

// Two slots holding the same word.
bool HasDuplicateWords(const Grid& grid) {
  // Slots count from 1. Starting j behind i compares a pair once, and empty words are passed over
  // so that two unfilled slots do not count as duplicates.
  for (int i = 1; i < grid.SlotCount; ++i) {
    const std::string& a = grid.WordSlot[i].word;
    if (a.empty()) continue;
    for (int j = i + 1; j <= grid.SlotCount; ++j)
      if (grid.WordSlot[j].word == a) return true;
  }
  return false;
}

// Every slot's word into its cells, then the whole picture.
void DrawFilledGrid(Workspace& ws) {
  Grid& grid = ws.grid;
  for (int k = 1; k <= grid.SlotCount; ++k) {
    const Slot& slot = grid.WordSlot[k];
    // Direction 'G' steps along x, any other value along y. Where two words cross, the cell is
    // written by both.
    const int dx = slot.direction == 'G' ? 1 : 0;
    const int dy = slot.direction == 'G' ? 0 : 1;
    for (int i = 0; i < static_cast<int>(slot.word.size()); ++i)
      grid.CellLetter(slot.x + dx * i, slot.y + dy * i) = slot.word[i];
  }
  ws.painter->RedrawGrid();
}

// The answer to a duplicate (or anagram clash) at completion. Returns true when the fill runs
// again.
bool AskToRepeat(Workspace& ws) {
  // The finished state set by FinishFill is taken back before the question, so after a No the grid
  // does not count as filled.
  SetEnabled(ws.commands, kPictureCommands, false);
  SetEnabled(ws.commands, kFillCommands, true);
  ws.commands.setEnabled("Opr_Btn", false);
  ws.grid.GridFilled = false;
  if (ws.shell->ask(kDuplicateQuestion)) {
    ws.fill.abortFlag = false;
    ws.fill.startOk = true;
    ws.fill.engine->prepare(ws, true);
    // prepare may refuse through either flag, so the timer goes on only after both have been read.
    ws.fill.running = ws.fill.startOk && !ws.fill.abortFlag;
    return true;
  }
  // FinishFill reads this value to leave out the definitions window, the picture commands and the
  // sound.
  ws.fill.DuplicateAnswer = 2;
  return false;
}

}  // namespace

// A whole day is 90000 units here, so a loop of one second gives d = 1.0417 and a factor of about
// 643.
double SpeedFactorFromElapsed(double days) {
  constexpr double kOneMs = 1.0 / 86'400'000.0;
  double d = days * 90000.0;
  // A negative time means that midnight passed during the loop; one day is added. From 86,399,900
  // ms to 100 ms gives -89,999.79, which becomes 0.208, the value for 200 ms.
  if (d < 0) d += 90000.0;
  if (d < kOneMs * 90000.0) d = kOneMs * 90000.0;
  return 670.0 / d;
}

double MeasureSpeedFactor(Clock& clock) {
  const int64_t start = clock.timeOfDayMs();
  volatile double value = 1.0;  // stored every time, as the loop is meant to
  for (int i = 0; i < 10'000'000; ++i) value = value * 1000.0 / 1000.0;
  const int64_t end = clock.timeOfDayMs();
  return SpeedFactorFromElapsed(static_cast<double>(end - start) / static_cast<double>(kMsPerDay));
}

// A factor of 166 gives 40 steps. The shortest time that SpeedFactorFromElapsed lets through, one
// millisecond, gives a factor of 643,200 and 154,988 steps.
int StepsPerTick(double speedFactor) {
  const double steps = std::round(speedFactor / 166.0 * 40.0);
  // Written as a negated test so that a NaN also ends here with 0 steps.
  if (!(steps > 0)) return 0;
  // Converting a double beyond the int range is undefined, so the limit is applied before the
  // cast.
  if (steps > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(steps);
}

std::string GroupDigits(uint64_t value) {
  // The pane groups the lowest five groups only: at most four blanks.
  const std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t rest = digits.size() - i;
    // rest counts the digits from this one to the end, so blanks fall where 12, 9, 6 or 3 are
    // left. Digits further left stay together: 1234567890123456 becomes "1234 567 890 123 456".
    // The test on i keeps a blank from leading "123".
    if (i > 0 && rest % 3 == 0 && rest <= 12) out += ' ';
    out += digits[i];
  }
  return out;
}

// The text is padded on the left to nine characters: 12.34 gives five blanks and "12.3".
std::string FormatElapsed(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%9.1f", seconds);
  return text;
}

double FillElapsedSeconds(Workspace& ws) {
  return ElapsedSeconds(ws.fill.FillStartTime, ws.clock->timeOfDaySeconds());
}

std::string FillDictionaryPath(const Workspace& ws) {
  return DictionaryPathOf(ws);
}

void ShowVariantCount(Workspace& ws) {
  ws.status.variantCount = GroupDigits(ws.fill.VariantCount);
}

void ShowFillProgress(Workspace& ws, ProgressRounding rounding) {
  const FillRun& fill = ws.fill;
  SolveControlState& solve = ws.solveControl;
  solve.foundWords =
      std::to_string(fill.FillPosition) + " (" + std::to_string(fill.MaxPosition) + ")";
  solve.elapsed = FormatElapsed(FillElapsedSeconds(ws));
  // Held as a double so that the division below keeps its fraction. Position 2 of 3 is 66.67
  // percent, shown as 66 when truncated and 67 when rounded; a grid without words shows 0.
  const double words = ws.grid.WordCount;
  const double percent = words > 0 ? fill.FillPosition / words * 100.0 : 0.0;
  solve.progress = rounding == ProgressRounding::Truncate ? static_cast<int>(percent)
                                                          : static_cast<int>(std::lround(percent));
}

// Fillword is not listed because StartFill lays such a grid before it asks for an engine. Null
// makes StartFill show its message and leave the run untouched.
std::unique_ptr<FillEngine> MakeFillEngine(std::string_view gridType) {
  if (gridType == gridtype::kCross || gridType == gridtype::kScan)
    return std::make_unique<ClassicFill>();
  if (gridType == gridtype::kCyclo4 || gridType == gridtype::kCyclo6)
    return std::make_unique<CycloFill>();
  if (gridType == gridtype::kCrossTwo) return std::make_unique<DoubleFill>();
  if (gridType == gridtype::kCircular) return std::make_unique<CircularFill>();
  if (gridType == gridtype::kEstonian) return std::make_unique<EstonianFill>();
  if (gridType == gridtype::kLine) return std::make_unique<ProverbFill>();
  if (gridType == gridtype::kLineClass) return std::make_unique<LinearFill>();
  return nullptr;
}

void StartFill(Workspace& ws) {
  FillRun& fill = ws.fill;
  const std::string& type = ws.grid.GridType;
  // A fillword is laid at once from the chosen words, without a dictionary load or the timer.
  if (type == gridtype::kFillword) {
    FillwordLayout(ws);
    return;
  }
  // An engine that serves the type is kept from the previous fill with its search state, so
  // prepare has to reset that state.
  if (!fill.engine || !fill.engine->serves(type)) fill.engine = MakeFillEngine(type);
  if (!fill.engine) {
    ws.shell->message(MessageKind::Information,
                      "Заполнение сеток этого типа пока не поддерживается.");
    return;
  }

  fill.VariantCount = 0;
  ws.definitions.LevelTotal = 0;
  ws.grid.SlotCount = 0;
  // A grid read as filled is filled again: until this fill completes it is not.
  ws.grid.GridFilled = false;

  ws.commands.setEnabled("N25", true);
  SetGridCommands(ws.commands, false);

  // Taken before the dictionary is loaded, so the elapsed time shown includes the loading.
  fill.FillStartTime = ws.clock->timeOfDaySeconds();
  fill.MaxPosition = 0;

  ws.startup.TrackBar1 = ws.settings.range("TrackBar1");
  ws.startup.Edit1 = ws.settings.text("Edit1");
  ws.startup.Edit2 = ws.settings.text("Edit2");
  ws.startup.Edit3 = ws.settings.text("Edit3");
  const bool anagrams = ws.settings.flag("CheckBox4");

  ws.store.clear();
  DictionaryContext load{ws.store,  ws.settings, ws.alphabet,         ws.blacklist,
                         *ws.shell, ws.status,   DictionaryPathOf(ws)};
  const LoadResult loaded = LoadDictionary(load, true);
  // A missing file does not abort the run here; prepare is still called and can refuse through the
  // flags.
  if (loaded == LoadResult::FileMissing) ws.dictionaryMissing = true;

  // Comes before the shuffle and the table, so that the table is built from the store as the
  // exclusion leaves it.
  if (ws.settings.flag("CheckBox3") && !ws.usedWords.entries.empty())
    ExcludeUsedWords(ws.store, ws.usedWords, ws.settings.number("ComboBox1"));

  SolveControlState& solve = ws.solveControl;
  solve.visible = true;
  solve.labels = {};
  solve.gridParameter.clear();
  solve.totalWords.clear();
  solve.foundWords.clear();
  solve.elapsed.clear();
  solve.progress = 0;

  SetEnabled(ws.commands, kFillCommands, false);

  for (DefinitionEntry& entry : ws.definitions.entries) entry = DefinitionEntry{};
  ws.definitions.EntryCount = 0;

  // With CheckBox4 set the store keeps its loaded order. The shuffle has to precede
  // BuildCandidateTable, which works from the store.
  if (!anagrams) ShuffleWords(ws.store, ws.rng, *ws.clock);
  BuildCandidateTable(ws.store, *ws.shell);

  // A dictionary that could not be read at all has been told; the engine would only add "too
  // few words".
  fill.abortFlag = loaded == LoadResult::WrongEncoding || loaded == LoadResult::NoAlphabet;
  fill.startOk = true;
  fill.DuplicateAnswer = 0;

  if (!fill.abortFlag) fill.engine->prepare(ws, true);

  // Tested a second time because prepare may have set the flag. Both causes give back the commands
  // switched off above, and running is not set.
  if (fill.abortFlag) {
    ws.commands.setEnabled("N25", false);
    ws.commands.setEnabled("N52", false);
    SetGridCommands(ws.commands, true);
    SetEnabled(ws.commands, kFillCommands, true);
  } else if (fill.startOk) {
    fill.running = true;
  }
}

void FillTick(Workspace& ws) {
  if (!ws.fill.running) return;
  // ContinueFill sets running without looking for an engine. Clearing it here also lets
  // RunFillToEnd leave its loop.
  if (!ws.fill.engine) {
    ws.fill.running = false;
    return;
  }
  ws.fill.engine->step(ws);
}

// Only the running flag stops the ticks. The engine and the counters stay as they are, so
// ContinueFill can resume by setting the flag again.
void InterruptFill(Workspace& ws) {
  ws.fill.running = false;
  SetEnabled(ws.commands, kNewGridCommands, true);
  ws.commands.setEnabled("N52", true);
  SetEnabled(ws.commands, kTypeMenu, true);
  SetEnabled(ws.commands, kOpenCommands, true);
  SetEnabled(ws.commands, kFillCommands, true);
  ws.commands.setEnabled("N25", false);
  SetEnabled(ws.commands, kScanwordCommands, false);
}

void ContinueFill(Workspace& ws) {
  ws.commands.setEnabled("N52", false);
  ws.commands.setEnabled("N25", true);
  SetGridCommands(ws.commands, false);
  ws.fill.running = true;
}

long RunFillToEnd(Workspace& ws, long maxTicks) {
  long ticks = 0;
  while (ws.fill.running && (maxTicks <= 0 || ticks < maxTicks)) {
    FillTick(ws);
    ++ticks;
  }
  return ticks;
}

void FinishFill(Workspace& ws) {
  FillRun& fill = ws.fill;
  ws.solveControl.foundWords =
      std::to_string(fill.FillPosition) + " (" + std::to_string(fill.MaxPosition) + ")";
  ws.solveControl.progress = 100;
  ShowVariantCount(ws);  // the steps show the count before their scan; show the final one
  // Switched off before any question is put; AskToRepeat sets it again if the answer is Yes and
  // prepare accepts.
  fill.running = false;
  // Reset so that the tests below see only the answers given during this completion.
  fill.DuplicateAnswer = 0;
  SetEnabled(ws.commands, kFillCommands, false);
  ws.commands.setEnabled("Opr_Btn", true);
  ws.grid.GridFilled = true;

  DrawFilledGrid(ws);

  // After a Yes the fill is running again, so the method returns before the commands for an idle
  // program are restored.
  if (HasDuplicateWords(ws.grid) && AskToRepeat(ws)) return;

  if (fill.DuplicateAnswer == 0) {
    DefinitionsContext context{ws.grid,     ws.definitions, ws.definitionsWindow, ws.settings,
                               ws.alphabet, ws.store,       DictionaryPathOf(ws), ws.rng,
                               *ws.clock,   *ws.shell,      ws.commands};
    context.blacklist = &ws.blacklist;
    context.readPictureNames = [home = ws.homeDir] { return ReadPictureNames(home); };
    // A false result also means an answer still has a blank; only a clash asks again.
    ShowDefinitions(context, true);
    if (ws.definitions.ClashFlag && ws.settings.flag("CheckBox4") && AskToRepeat(ws)) return;
  }

  // Asked again because the anagram question just above may have been answered No in the meantime.
  if (fill.DuplicateAnswer != 2) {
    SetEnabled(ws.commands, kPictureCommands, true);
    if (ws.settings.flag("CheckBox43")) ws.shell->playSound("Applause");
  }

  ws.commands.setEnabled("N25", false);
  ws.commands.setEnabled("N52", false);
  SetGridCommands(ws.commands, true);
}

// Ends the run without a completion: the grid is neither drawn nor marked as filled.
void StopFill(Workspace& ws) {
  ws.fill.running = false;
  ws.commands.setEnabled("N25", false);
  ws.commands.setEnabled("N52", false);
  SetGridCommands(ws.commands, true);
}

// Nothing is loaded again here, so prepare works with the dictionary and candidate table left by
// StartFill. The flags are reset first because prepare reports through them.
bool OfferRetry(Workspace& ws) {
  if (ws.shell->ask(kFailedAttemptQuestion)) {
    ws.fill.abortFlag = false;
    ws.fill.startOk = true;
    if (ws.fill.engine) ws.fill.engine->prepare(ws, true);
    ws.fill.running = ws.fill.startOk && !ws.fill.abortFlag;
    return true;
  }
  StopFill(ws);
  return false;
}

}  // namespace zg
