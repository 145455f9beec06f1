#pragma once
// The commands of zagadnik-cli over one Workspace.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_shell.h"
#include "fill/workspace.h"

namespace zg {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitTimeout = 3;
inline constexpr int kExitStopped = 4;
// Every reading of the simulated clock of --seed moves it on by this much.
inline constexpr int kSimulatedClockStepMs = 1;
// The speed factor of a typical desktop machine (about 2,250 engine steps per timer tick).
inline constexpr double kReproducibleSpeedFactor = 9300.0;
// A --seed fill without --timeout is limited by engine steps instead of its time limit, so that
// the same seed gives the same fill on a loaded machine too: this many steps per second.
inline constexpr long long kSeededStepsPerSecond = 50'000;
// The attempts of a generated scanword fill, each with a new frame and layout.
inline constexpr int kScanwordAttempts = 20;
// The largest --max-steps (about a day of filling).
inline constexpr long long kMaxFillSteps = 1'000'000'000'000LL;

struct CliOptions {
  std::string home = ".";
  std::optional<int> seed;
  std::string command;
  std::string type;
  std::optional<int> height, width;
  int timeoutSeconds = 60;
  bool timeoutGiven = false;
  std::optional<long long> maxSteps;  // --max-steps: engine steps of the whole run
  bool recordUsed = false;            // --record-used
  int attempts = 1;  // generated patterns tried within the timeout
  bool attemptsGiven = false;
  int threads = 1;  // copies of the slot solver, each on its own thread
  std::string output;
  std::string gridFile;
  std::string format;  // export --format
  std::string patternFile;
  std::optional<double> layoutSeconds;  // --seconds: time limit of the scanword layout
  std::string wordsFile;  // the chosen words of a fillword
  bool answerYes = true;
  bool json = false;
  bool definedOnly = false;  // --defined-only: "Только слова с определениями"
  // dictionary convert | merge | search: the tool and its file or mask arguments.
  std::vector<std::string> args;
  std::string input;       // --input
  std::string structure;   // --structure
  std::string encoding;    // --encoding
  std::string duplicates;  // --duplicates
  std::optional<int> level;  // --level
  // The circular grid: --rays, --length, --offset.
  std::optional<int> rays, rayLength, bandOffset;
  // export: --answers, --dpi (pictures), --title and --author (the file's caption and author).
  bool answers = false;
  std::optional<int> dpi;
  std::optional<std::string> title;
  std::string author;
  // replace | alternatives: the slot by number (--slot) or by a cell (--at X,Y), the new word.
  std::optional<int> slot;
  std::optional<std::pair<int, int>> at;
  std::optional<std::string> word;
};

int RunGenerate(Workspace& ws, const CliOptions& opt);
int RunDictionary(Workspace& ws, const CliOptions& opt);
// dictionary convert | merge | search (opt.args[0] names the tool).
int RunDictionaryTool(Workspace& ws, const CliOptions& opt);
int RunFill(Workspace& ws, CliShell& shell, const CliOptions& opt);
int RunLayout(Workspace& ws, const CliOptions& opt);
// export: SVG, PDF, PNG, BMP, WMF and EMF pictures and the web page of any type (without Qt:
// not built); ipuz, and html of a classic or double grid, go on to RunExportForOtherPrograms
// in a build without Qt.
int RunExport(Workspace& ws, const CliOptions& opt);
// export --format ipuz|html: a filled classic or double grid for other programs.
int RunExportForOtherPrograms(Workspace& ws, const CliOptions& opt);
// The title (--title, else "Заголовок HTM-файла" of the parameters) and author of an export.
struct ExportInfo;
ExportInfo ExportInfoOf(const Workspace& ws, const CliOptions& opt);
// replace: one word of a grid file; alternatives: the dictionary lines that fit a slot.
int RunReplace(Workspace& ws, const CliOptions& opt);
int RunAlternatives(Workspace& ws, const CliOptions& opt);

// Makes the grid of a fill or a generate run: from a file, a text pattern or the type's
// generator; a scanword to be filled also gets its questions laid out.
int PrepareGrid(Workspace& ws, const CliOptions& opt, bool generateOnly);
// The scanword layout's time limit: --seconds, or 60 × SpinEdit23.
double LayoutSeconds(const Workspace& ws, const CliOptions& opt);
// Lays out the questions of the frame in the grid; kExitStopped when no layout was found. A
// layout made for a fill (forFill) stops at kFillLayoutRatingShare of the Edit7 rating.
inline constexpr double kFillLayoutRatingShare = 0.9;
int LayOutScanword(Workspace& ws, double seconds, bool forFill);
// The fill of a fillword grid prepared by RunFill: its words from --words, laid at once.
int RunFillword(Workspace& ws, const CliOptions& opt);

// The rows of the grid's used area (every row and column holding a letter or question cell):
// '#' not a letter cell, '.' an empty letter cell, '*' a fixed cell, or the letters when
// `letters` is set (question cells then show their arrow code).
std::string PatternText(const Workspace& ws, bool letters);

// --rays, --length and --offset into SpinEdit13, SpinEdit14 and TrackBar6; false with a message
// when out of range or given for another type.
bool ApplyCircularOptions(Workspace& ws, const std::string& type, const CliOptions& opt);
// The words of a circular grid in the order of its numbers ('.' for an empty cell).
std::string CircularText(const Workspace& ws, bool letters);

}  // namespace zg
