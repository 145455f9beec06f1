// The scanword layout of the command-line tool: "layout" prints the best layout of a frame, and
// the scanword fill lays out its frame before it fills.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <cstdio>

#include "cli/commands.h"
#include "cli/grid_io.h"
#include "fill/scanword_commands.h"
#include "model/grid_ops.h"

namespace zg {

double LayoutSeconds(const Workspace& ws, const CliOptions& opt) {
  return opt.layoutSeconds ? *opt.layoutSeconds : 60.0 * ws.settings.number("SpinEdit23");
}

int LayOutScanword(Workspace& ws, double seconds, bool forFill) {
  // A layout to be filled aims a tenth below "Минимальный параметр сетки": of the 15 x 20 layouts
  // just under the default 5.0 a third do not fill within seconds, while those at 4.5 or below
  // nearly all fill within a second; such a layout takes a few more passes, a fraction of a
  // second. The setting itself stays as the user gave it.
  const std::string wanted = ws.settings.text("Edit7");
  if (forFill) {
    std::string text = wanted;
    std::replace(text.begin(), text.end(), ',', '.');
    char* end = nullptr;
    const double rating = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && rating > 0) {
      char stricter[32];
      std::snprintf(stricter, sizeof stricter, "%.3f", rating * kFillLayoutRatingShare);
      ws.settings.setText("Edit7", stricter);
    }
  }
  PlaceQuestions(ws, seconds);
  ws.settings.setText("Edit7", wanted);
  while (LayoutTick(ws, 1000)) {
  }
  if (ws.layout->keptCount() == 0) {
    std::fprintf(stderr,
                 "Ошибка: за %.0f с не найдено ни одной допустимой расстановки вопросов "
                 "(принято проходов: 0 из %ld)\n",
                 seconds, ws.layout->figures().passes);
    return kExitStopped;
  }
  return kExitOk;
}

int RunLayout(Workspace& ws, const CliOptions& opt) {
  if (!opt.type.empty() && opt.type != gridtype::kScan) {
    std::fprintf(stderr,
                 "Ошибка: расстановка вопросов есть только у сканворда (--type scancross)\n");
    return kExitBadInput;
  }
  CliOptions o = opt;
  o.type = gridtype::kScan;
  int rc = PrepareGrid(ws, o, true);
  if (rc != kExitOk) return rc;
  if (ws.grid.LetterCellCount < 4) {
    std::fprintf(stderr, "Ошибка: в рамке сканворда меньше 4 клеток для букв\n");
    return kExitBadInput;
  }
  const auto started = std::chrono::steady_clock::now();
  rc = LayOutScanword(ws, LayoutSeconds(ws, opt), false);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const ScanwordLayout& run = *ws.layout;
  const ScanwordLayout::Figures& f = run.figures();
  if (rc == kExitOk) {
    std::fputs(PatternText(ws, true).c_str(), stdout);
    std::printf("Оценка: %.2f\n", run.kept(run.shownLayout()).rating);
  }
  std::printf("GridParameter: %.2f\nWordCount: %.0f\n", ws.grid.GridParameter, ws.grid.WordCount);
  std::printf("Принято проходов: %ld из %ld (застрявших: %ld)\nСохранено сеток: %d\n",
              f.acceptedPasses, f.passes, f.stuckPasses, run.keptCount());
  if (f.control != ws.settings.number("TrackBar4"))
    std::printf("Степень контроля снижена до %d (задано %d): проходы не принимались\n", f.control,
                ws.settings.number("TrackBar4"));
  if (f.firstAcceptedSeconds >= 0)
    std::printf("Первая сетка через, сек: %.2f\n", f.firstAcceptedSeconds);
  std::printf("Затраченное время, сек: %.1f\n", wall);
  if (rc == kExitOk && !opt.output.empty()) {
    std::string error;
    if (!SaveGrid(ws, opt.output, error)) {
      std::fprintf(stderr, "Ошибка: %s\n", error.c_str());
      return kExitStopped;
    }
  }
  return rc;
}

}  // namespace zg
