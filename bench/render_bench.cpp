// Full redraws of the grid picture at the largest zoom step: a completely filled 49 x 49 field
// (every cell a letter cell with its letter), with and without word numbers, and a scanword with
// a question cell in every fourth cell.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "base/codepage.h"
#include "fill/fill_run.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/settings.h"
#include "render/grid_renderer.h"
#include "words/definition_list.h"

namespace {

struct Scene {
  zg::Grid grid;
  zg::Settings settings;
  zg::FillRun fill;
  zg::DefinitionList definitions;
  zg::CommandStates commands;
  zg::GridRenderer renderer{grid, settings, fill, definitions, commands};

  explicit Scene(const char* type) {
    grid.GridType = type;
    const std::string letters = zg::Cp("абвгдежзийклмнопрстуфхцчшщъыьэюя");
    for (int x = 1; x <= 49; ++x)
      for (int y = 1; y <= 49; ++y) {
        grid.CellKind(x, y) = zg::kLetterCell;
        grid.CellLetter(x, y) = letters[(x * 7 + y * 3) % letters.size()];
      }
    grid.GridFilled = true;
    renderer.setZoom(13);
  }
};

void BM_RedrawFilledClassic(benchmark::State& state) {
  Scene s(zg::gridtype::kCross);
  s.settings.setFlag("CheckBox13", state.range(0) != 0);
  // Blocks every seventh cell so that the numbering has word starts to write.
  for (int x = 1; x <= 49; ++x)
    for (int y = 1; y <= 49; ++y)
      if ((x + 3 * y) % 7 == 0) s.grid.CellKind(x, y) = zg::kNoLetter;
  for (auto _ : state) {
    s.renderer.RedrawGrid();
    benchmark::DoNotOptimize(s.renderer.image().constBits());
  }
}
BENCHMARK(BM_RedrawFilledClassic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RedrawFilledScanword(benchmark::State& state) {
  Scene s(zg::gridtype::kScan);
  for (int x = 1; x <= 49; x += 2)
    for (int y = 1; y <= 49; y += 2) {
      s.grid.CellKind(x, y) = zg::kNoLetter;
      s.grid.ArrowCode(x, y) = 1 + (x + y) % 14;
    }
  for (auto _ : state) {
    s.renderer.RedrawGrid();
    benchmark::DoNotOptimize(s.renderer.image().constBits());
  }
}
BENCHMARK(BM_RedrawFilledScanword)->Unit(benchmark::kMillisecond);

void BM_RedrawHexField(benchmark::State& state) {
  Scene s(zg::gridtype::kCyclo6);
  s.grid.FieldSize = 35;
  for (auto _ : state) {
    s.renderer.RedrawGrid();
    benchmark::DoNotOptimize(s.renderer.image().constBits());
  }
}
BENCHMARK(BM_RedrawHexField)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // text drawing needs the font database
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
