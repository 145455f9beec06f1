// zagadnik-cli: the engines of the program without its windows, for batch users and benchmarks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "cli/arguments.h"
#include "cli/cli_shell.h"
#include "cli/commands.h"
#include "dictionary/loader.h"
#include "fill/session.h"

namespace zg {
namespace {

int BadInput(const std::string& text) {
  std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
  return kExitBadInput;
}

}  // namespace

int CliMain(int argc, char** argv) {
  CliOptions opt;
  if (auto code = ParseArguments(std::vector<std::string>(argv + 1, argv + argc), opt)) return *code;

  CliShell shell(opt.answerYes);
  std::unique_ptr<Clock> clock;
  if (opt.seed) {
    clock = std::make_unique<SimulatedClock>(*opt.seed, kSimulatedClockStepMs);
  } else {
    clock = std::make_unique<SystemClock>();
  }
  GridPainter painter;
  auto ws = std::make_unique<Workspace>(shell, *clock, painter);
  // The desktop measures the machine to size its timer ticks; a --seed run takes a fixed,
  // typical measurement instead, so the same seed gives the same fill on any machine.
  SessionOptions session;
  session.measureSpeed = !opt.seed;
  StartSession(*ws, opt.home, session);
  if (opt.seed) ws->fill.SpeedFactor = kReproducibleSpeedFactor;
  if (opt.definedOnly) ws->settings.setFlag("CheckBox58", true);
  ws->fill.solverThreads = opt.threads;
  // A dictionary that is missing, in another code page or without an alphabet to read it by is
  // bad input, not an engine's "too few words".
  const bool readsMainDictionary =
      opt.command == "fill" || opt.command == "replace" || opt.command == "alternatives" ||
      (opt.command == "dictionary" && (opt.args.empty() || opt.args[0] == "search"));
  if (readsMainDictionary)
    if (const std::string fault = DictionaryFileFault(ws->dictionaryPath, ws->alphabet); !fault.empty())
      return BadInput(fault);

  if (opt.command == "generate") return RunGenerate(*ws, opt);
  if (opt.command == "dictionary") return RunDictionary(*ws, opt);
  if (opt.command == "fill") return RunFill(*ws, shell, opt);
  if (opt.command == "layout") return RunLayout(*ws, opt);
  if (opt.command == "export") return RunExport(*ws, opt);
  if (opt.command == "replace") return RunReplace(*ws, opt);
  if (opt.command == "alternatives") return RunAlternatives(*ws, opt);
  return BadInput("неизвестная команда «" + opt.command + "» (список: zagadnik-cli --help)");
}

}  // namespace zg

#ifndef ZAGADNIK_NO_MAIN
int main(int argc, char** argv) { return zg::CliMain(argc, argv); }
#endif
