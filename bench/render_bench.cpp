// Full redraws of the grid picture at the largest zoom step: a completely filled 49 x 49 field
// (every cell a letter cell with its letter), with and without word numbers, and a scanword with
// a question cell in every fourth cell. Then the printed puzzle: building its picture and writing
// it as SVG, PDF and PNG at 300 dpi, for a filled 49 x 49 classic with its answer key and a
// 25 x 30 scanword whose questions are real definitions of the shipped dictionary; the size of
// each file is the counter "bytes".
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <fstream>
#include <sstream>

#include "base/codepage.h"
#include "fill/fill_run.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/alphabet.h"
#include "render/grid_renderer.h"
#include "render/picture_export.h"
#include "render/puzzle_picture.h"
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

// --- The printed puzzle --------------------------------------------------------------------

// Definitions of 15 to 90 characters from the shipped dictionary, in file order.
std::vector<std::string> RealDefinitions(size_t count) {
  std::vector<std::string> out;
  std::ifstream in(std::string(ZAGADNIK_DATA) + "/wordswin.dct", std::ios::binary);
  std::string line;
  while (out.size() < count && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::stringstream s(line);
    std::string field;
    for (int f = 0; f < 4 && std::getline(s, field, '\t'); ++f) {}
    if (field.size() >= 15 && field.size() <= 90 && line.find('\t') != std::string::npos) out.push_back(field);
  }
  return out;
}

struct PrintScene {
  zg::Grid grid;
  zg::Settings settings;
  zg::DefinitionList definitions;
  zg::Alphabet alphabet;
  zg::PuzzlePicture picture;

  explicit PrintScene(bool scanword) {
    const std::string letters = zg::Cp("абвгдежзийклмнопрстуфхцчшщъыьэюя");
    if (!scanword) {
      grid.GridType = zg::gridtype::kCross;
      for (int x = 1; x <= 49; ++x)
        for (int y = 1; y <= 49; ++y)
          if ((x + 3 * y) % 7 != 0) {
            grid.CellKind(x, y) = zg::kLetterCell;
            grid.CellLetter(x, y) = letters[(x * 7 + y * 3) % letters.size()];
          }
    } else {
      // 25 columns, 30 rows; a question cell every third cell of every third row, answer across.
      grid.GridType = zg::gridtype::kScan;
      const std::vector<std::string> texts = RealDefinitions(400);
      for (int y = 1; y <= 30; ++y)
        for (int x = 1; x <= 25; ++x) {
          if (x % 3 == 1 && y % 3 == 1) {
            grid.ArrowCode(x, y) = 1 + (x + y) % 14;
            zg::DefinitionEntry& e = definitions.entries[++definitions.EntryCount];
            e.definition = texts[static_cast<size_t>(definitions.EntryCount) % texts.size()];
            e.questionX = x, e.questionY = y, e.arrow = grid.ArrowCode(x, y);
          } else {
            grid.CellKind(x, y) = zg::kLetterCell;
            grid.CellLetter(x, y) = letters[(x * 7 + y * 3) % letters.size()];
          }
        }
    }
    grid.GridFilled = true;
    build();
  }
  void build() {
    zg::BuildPuzzlePicture(grid, definitions, settings, alphabet, zg::CodePage::Cp1251, {}, picture);
  }
};

void BM_BuildPuzzlePicture(benchmark::State& state) {
  PrintScene scene(state.range(0) != 0);
  for (auto _ : state) {
    scene.build();
    benchmark::DoNotOptimize(scene.picture.picture.size());
  }
  state.SetLabel(state.range(0) ? "scanword 25x30" : "classic 49x49 with key");
}
BENCHMARK(BM_BuildPuzzlePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WritePuzzlePicture(benchmark::State& state) {
  PrintScene scene(state.range(0) != 0);
  const auto format = static_cast<zg::PictureFormat>(state.range(1));
  QByteArray bytes;
  std::string error;
  for (auto _ : state) {
    if (!zg::EncodePicture(scene.picture, format, 300, "bench", bytes, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  static const char* kNames[] = {"svg", "pdf", "png 300 dpi"};
  state.SetLabel(std::string(state.range(0) ? "scanword 25x30 " : "classic 49x49 ") + kNames[state.range(1)]);
}
BENCHMARK(BM_WritePuzzlePicture)
    ->ArgsProduct({{0, 1},
                   {static_cast<long>(zg::PictureFormat::Svg), static_cast<long>(zg::PictureFormat::Pdf),
                    static_cast<long>(zg::PictureFormat::Png)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // text drawing needs the font database
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
