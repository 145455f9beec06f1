/*
 * Lays the user's chosen words into a fillword grid, then saves and prints the result. The words
 * are read into the workspace first, the layout works from there, and both the saved file and the
 * printed text come from that same workspace.
 */
#include <cstdio>

#include "base/codepage.h"
#include "cli/commands.h"
#include "cli/grid_io.h"
#include "fill/fillword_fill.h"

namespace zg {

int RunFillword(Workspace& ws, const CliOptions& opt) {
  if (opt.wordsFile.empty()) {
    std::fprintf(stderr,
                 "Ошибка: для филлворда нужен список слов: --words FILE (по слову в строке или "
                 "строки словаря)\n");
    return kExitBadInput;
  }
  std::string error;
  if (!ReadChosenWords(opt.wordsFile, ws, error)) {
    std::fprintf(stderr, "Ошибка: %s\n", error.c_str());
    return kExitBadInput;
  }
  const FillwordResult result = FillwordLayout(ws);
  // Words that cannot suit the grid are bad input; a layout that gave up is kExitStopped.
  if (result == FillwordResult::CountsDiffer || result == FillwordResult::WordTooLong)
    return kExitBadInput;
  if (result == FillwordResult::GaveUp) return kExitStopped;

  // Saving comes before printing, so a failed save leaves stdout empty.
  if (!opt.output.empty() && !SaveGrid(ws, opt.output, error)) {
    std::fprintf(stderr, "Ошибка: %s\n", error.c_str());
    return kExitStopped;
  }
  if (opt.json) {
    std::fputs(GridJson(ws).c_str(), stdout);
    std::fputs("\n", stdout);
    return kExitOk;
  }
  std::fputs(PatternText(ws, true).c_str(), stdout);
  std::fputs("\n", stdout);
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  const FillwordState& f = ws.fillword;
  for (int k = 0; k < f.FillwordCount; ++k) {
    const std::string& line = f.lines[k];
    // Only the first tab splits the line: "a\tb\tc" gives the definition "b\tc", and a line
    // without a tab prints its word alone.
    const size_t tab = line.find('\t');
    const std::string definition = tab == std::string::npos ? "" : line.substr(tab + 1);
    std::printf("%s%s%s\n", ToUtf8(f.FillwordWords[k], cp).c_str(), definition.empty() ? "" : "  ",
                ToUtf8(definition, cp).c_str());
  }
  return kExitOk;
}

}  // namespace zg
