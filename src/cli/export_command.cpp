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

// An empty --title still counts as given and yields an empty caption. The setting is stored in the
// language's code page and needs converting, while --title is taken as it is.
ExportInfo ExportInfoOf(const Workspace& ws, const CliOptions& opt) {
  ExportInfo info;
  // The caption is "Заголовок HTM-файла" of the parameters unless --title gives one.
  info.title = opt.title ? *opt.title
                         : ToUtf8(ws.settings.text("Edit5"), CodePageOfLanguage(ws.alphabet.language));
  info.author = opt.author;
  return info;
}

// Loading replaces the grid in `ws`, so the options are checked first. Success prints nothing; the
// file is the only result.
int RunExportForOtherPrograms(Workspace& ws, const CliOptions& opt) {
  auto bad = [](const std::string& text) {
    std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
    return kExitBadInput;
  };
  const bool page = opt.format == "html" || opt.format == "htm";
  if (opt.format != "ipuz" && !page)
    return bad("export: --format должен быть ipuz, html или htm, получено «" + opt.format + "»");
  if (opt.gridFile.empty()) return bad("export: нужна сетка --grid FILE.cro");
  if (opt.output.empty()) return bad("export: нужен файл -o OUT");
  std::string error;
  if (!LoadGrid(ws, opt.gridFile, error)) return bad(error);
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  ExportPuzzle puzzle;
  // The builder's message gets the grid file's name put in front here, while LoadGrid's message
  // above is printed as it comes.
  if (!BuildExportPuzzle(ws.grid, ws.definitions, cp, puzzle, error))
    return bad("«" + opt.gridFile + "»: " + error);
  const ExportInfo info = ExportInfoOf(ws, opt);
  const std::string text = page ? PuzzleToHtml(puzzle, info) : PuzzleToIpuz(puzzle, info);
  // Only a failed write gives kExitStopped; every earlier failure is kExitBadInput, so the exit
  // code separates wrong input from an output problem.
  if (!WriteFileAtomic(opt.output, text, &error)) {
    std::fprintf(stderr, "Ошибка: %s\n", error.c_str());
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace zg
