// zagadnik-cli export: a filled grid file written for other crossword programs (ipuz) and for
// the browser (html).
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "base/textfile.h"
#include "cli/grid_io.h"
#include "words/html_export.h"
#include "words/ipuz_export.h"

namespace zg {

int RunExportForOtherPrograms(Workspace& ws, const CliOptions& opt) {
  auto bad = [](const std::string& text) {
    std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
    return kExitBadInput;
  };
  if (opt.format != "ipuz" && opt.format != "html")
    return bad("export: --format должен быть ipuz или html, получено «" + opt.format + "»");
  if (opt.gridFile.empty()) return bad("export: нужна сетка --grid FILE.cro");
  if (opt.output.empty()) return bad("export: нужен файл -o OUT");
  std::string error;
  if (!LoadGrid(ws, opt.gridFile, error)) return bad(error);
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  ExportPuzzle puzzle;
  if (!BuildExportPuzzle(ws.grid, ws.definitions, cp, puzzle, error))
    return bad("«" + opt.gridFile + "»: " + error);
  const std::string text = opt.format == "ipuz" ? PuzzleToIpuz(puzzle, {}) : PuzzleToHtml(puzzle, {});
  if (!WriteFileAtomic(opt.output, text, &error)) {
    std::fprintf(stderr, "Ошибка: %s\n", error.c_str());
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace zg
