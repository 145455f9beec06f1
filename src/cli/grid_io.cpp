#include "cli/grid_io.h"

#include "fill/frame_fill_common.h"

#include <cstdio>

#include "base/textfile.h"
#include "fill/fillword_fill.h"
#include "fill/session.h"
#include "model/grid_ops.h"
#include "words/grid_file.h"

namespace zg {

namespace {
CodePage LanguageCodePage(const Workspace& ws) { return CodePageOfLanguage(ws.alphabet.language); }
}  // namespace

bool LoadGrid(Workspace& ws, const std::string& path, std::string& error) {
  std::string text;
  if (!ReadGridText(path, text, error)) return false;
  if (!GridFromJson(text, ws.grid, ws.definitions, LanguageCodePage(ws), error, &ws.fillword)) {
    error = path + ": " + error;
    return false;
  }
  // The statistics are not stored: they are worked out again for the loaded pattern.
  ComputeGridStatistics(ws.grid, ws.settings.number("SpinEdit15"), ws.solveControl);
  // The Estonian and linear fills count their words by the fill position, which a file written
  // again (replace) keeps: without it the file lost every word.
  RestoreFrameFill(ws);
  RestoreFillwordCommands(ws);
  return true;
}

bool SaveGrid(Workspace& ws, const std::string& path, std::string& error) {
  return WriteFileAtomic(path, GridJson(ws), &error);
}

int WriteFillResults(Workspace& ws, const CliOptions& opt) {
  int rc = kExitOk;
  std::string error;
  if (!opt.output.empty() && !SaveGrid(ws, opt.output, error)) {
    std::fprintf(stderr, "Ошибка: %s\nСетка заполнена, но файл «%s» не записан.\n", error.c_str(),
                 opt.output.c_str());
    rc = kExitStopped;
  }
  int added = 0;
  if (opt.recordUsed) {
    if (RecordPuzzleWords(ws, added, error)) {
      std::fprintf(stderr, "В список использованных слов внесено: %d\n", added);
    } else {
      std::fprintf(stderr, "Ошибка: %s\nСлова сетки не внесены в список использованных.\n",
                   error.c_str());
      rc = kExitStopped;
    }
  }
  return rc;
}

std::string GridJson(const Workspace& ws) {
  return GridToJson(ws.grid, ws.definitions, LanguageCodePage(ws), SavedSlotCount(ws),
                    &ws.fillword);
}

}  // namespace zg
