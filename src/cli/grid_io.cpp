#include "cli/grid_io.h"

#include "base/textfile.h"
#include "model/grid_ops.h"
#include "words/grid_file.h"

namespace zg {

namespace {
CodePage LanguageCodePage(const Workspace& ws) { return CodePageOfLanguage(ws.alphabet.language); }
}  // namespace

bool LoadGrid(Workspace& ws, const std::string& path, std::string& error) {
  std::string text;
  if (!ReadFile(path, text)) {
    error = "не удалось открыть файл сетки " + path;
    return false;
  }
  if (!GridFromJson(text, ws.grid, ws.definitions, LanguageCodePage(ws), error)) {
    error = path + ": " + error;
    return false;
  }
  // The statistics are not stored: they are worked out again for the loaded pattern.
  ComputeGridStatistics(ws.grid, ws.settings.number("SpinEdit15"), ws.solveControl);
  return true;
}

bool SaveGrid(Workspace& ws, const std::string& path, std::string& error) {
  return WriteFileAtomic(path, GridJson(ws), &error);
}

std::string GridJson(const Workspace& ws) { return GridToJson(ws.grid, ws.definitions, LanguageCodePage(ws)); }

}  // namespace zg
