// The whole road of a grid file: any text read as a grid is filled with a tiny dictionary for a
// bounded number of steps, its definitions are built when the fill completes, and the grid is
// written and read back to the same text. Whatever the file holds, nothing crashes and nothing
// reads outside the cell matrices.
#include <filesystem>
#include <memory>

#include "base/clock.h"
#include "base/painter.h"
#include "base/shell.h"
#include "cli/fill_limits.h"
#include "fill/fill_run.h"
#include "fill/session.h"
#include "fuzz_support.h"
#include "model/grid_ops.h"
#include "words/grid_file.h"

namespace {

constexpr long long kMaxSteps = 3000;

// A home of the program with the shipped settings and alphabets and a dictionary of a dozen
// words, among them two 3 x 3 word squares.
const std::string& Home() {
  static const std::string home = [] {
    namespace fs = std::filesystem;
    const std::string dir = zg::fuzz::ScratchDir() + "/home";
    fs::create_directories(dir);
    for (const char* name : {"cross.cfg", "language.dat"})
      fs::copy_file(fs::path(ZAGADNIK_DATA) / name, fs::path(dir) / name,
                    fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(ZAGADNIK_FUZZ) / "pipeline.dct", fs::path(dir) / "wordswin.dct",
                  fs::copy_options::overwrite_existing);
    return dir;
  }();
  return home;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RecordingShell shell;
  shell.defaultAnswer = false;  // "Повторить?" is answered No: one fill per input
  SimulatedClock clock(36'000'000, 1);
  GridPainter painter;
  auto ws = std::make_unique<Workspace>(shell, clock, painter);
  SessionOptions session;
  session.measureSpeed = false;
  StartSession(*ws, Home(), session);
  ws->fill.SpeedFactor = 166.0 / 40.0 * 100;  // 100 steps a tick

  const CodePage cp = CodePageOfLanguage(ws->alphabet.language);
  std::string error;
  if (!GridFromJson(text, ws->grid, ws->definitions, cp, error)) return 0;
  ComputeGridStatistics(ws->grid, ws->settings.number("SpinEdit15"), ws->solveControl);

  StartFill(*ws);
  FillLimits limits;
  limits.steps = kMaxSteps;
  long long steps = 0;
  RunFillWithin(*ws, limits, steps);
  fuzz::Require(steps <= kMaxSteps, "the step limit holds");
  if (ws->fill.running) InterruptFill(*ws);
  if (ws->grid.GridFilled) {
    fuzz::Require(ws->definitions.EntryCount >= 0 && ws->definitions.EntryCount <= kMaxDefinitions,
                  "definitions within their table");
  }

  const std::string written = GridToJson(ws->grid, ws->definitions, cp);
  auto again = std::make_unique<Grid>();
  auto againDefinitions = std::make_unique<DefinitionList>();
  fuzz::Require(GridFromJson(written, *again, *againDefinitions, cp, error), "a filled grid reads back");
  const std::string rewritten = GridToJson(*again, *againDefinitions, cp);
  auto third = std::make_unique<Grid>();
  auto thirdDefinitions = std::make_unique<DefinitionList>();
  fuzz::Require(GridFromJson(rewritten, *third, *thirdDefinitions, cp, error), "and again");
  fuzz::Require(GridToJson(*third, *thirdDefinitions, cp) == rewritten, "the text is stable");
  return 0;
}
