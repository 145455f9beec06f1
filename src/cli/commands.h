#pragma once
// The commands of zagadnik-cli over one Workspace.
#include <optional>
#include <string>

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

struct CliOptions {
  std::string home = ".";
  std::optional<int> seed;
  std::string command;
  std::string type;
  std::optional<int> height, width;
  int timeoutSeconds = 60;
  int attempts = 1;  // generated patterns tried within the timeout
  bool attemptsGiven = false;
  int threads = 1;  // copies of the slot solver, each on its own thread
  std::string output;
  std::string gridFile;
  std::string patternFile;
  bool answerYes = true;
  bool json = false;
};

int RunGenerate(Workspace& ws, const CliOptions& opt);
int RunDictionary(Workspace& ws, const CliOptions& opt);
int RunFill(Workspace& ws, CliShell& shell, const CliOptions& opt);

// The rows of the grid's used area (every row and column holding a letter or question cell):
// '#' not a letter cell, '.' an empty letter cell, '*' a fixed cell, or the letters when
// `letters` is set (question cells then show their arrow code).
std::string PatternText(const Workspace& ws, bool letters);

}  // namespace zg
