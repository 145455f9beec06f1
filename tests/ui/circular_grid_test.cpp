// The circular grid in the desktop program.
#include <algorithm>

#include "generators/circular_layout.h"
#include "render/grid_renderer.h"
#include "ui/desktop_fixture.h"

namespace zg {
namespace {

// The circular type from the menu: laid out, filled by "Заполнить", its definitions shown as
// rays and rings.
class CircularDesktopTest : public testing::DesktopTest {};

TEST_F(CircularDesktopTest, FillsFromTheMenu) {
  start();
  trigger("N23");
  EXPECT_EQ(ws().grid.GridType, gridtype::kCircular);
  EXPECT_EQ(ws().grid.LetterCellCount, 2 * ws().grid.RayCount * ws().grid.RayLength);
  ASSERT_TRUE(enabled("Solve_Btn"));
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);
  EXPECT_TRUE(ws().definitionsWindow.visible);
  std::vector<std::string> texts;
  for (const auto& row : ws().definitionsWindow.rows)
    texts.push_back(row[ws().definitionsWindow.textColumn()]);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Лучи"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Кольца"), texts.end());

  // Every letter cell of the disc shows its letter: black ink around the cell's centre, which
  // a letter centred there covers.
  const Grid& g = ws().grid;
  const int u = ws().view.cellSize;
  const QImage& image = desktop->renderer().image();
  const CircularDisc disc = ComputeCircularDisc(g.RayCount, g.RayLength, g.BandOffset, u);
  int cells = 0;
  for (int band = 1; band <= g.RayLength; ++band)
    for (int sector = 1; sector <= 2 * g.RayCount; ++sector) {
      const DiscPoint p = disc.position[band][sector + 1];
      if (p == DiscPoint{}) continue;
      ++cells;
      bool ink = false;
      for (int dx = -u / 5; dx <= u / 5 && !ink; ++dx)
        for (int dy = -u / 5; dy <= u / 5 && !ink; ++dy)
          ink = qGray(image.pixel(p.x + dx, p.y + dy)) < 100;
      EXPECT_TRUE(ink) << "band " << band << " sector " << sector;
    }
  EXPECT_EQ(cells, g.RayCount * (g.RayLength + (g.RayLength + 1) / 2));
}

}  // namespace
}  // namespace zg
