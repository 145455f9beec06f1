#include "render/grid_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/codepage.h"
#include "fill/fill_run.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/grid_ops.h"
#include "model/settings.h"
#include "render/arrow_commands.h"
#include "render/arrow_shapes.h"
#include "render/circular_disc.h"
#include "words/definition_list.h"

namespace zg {
namespace {

const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlack{0, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kYellow{255, 255, 0};
const Rgb kQuestion{207, 254, 227};

// The smallest world a picture needs: a grid, the settings, the fill state, the definitions and
// the command states the arrows keep.
struct RenderTest : ::testing::Test {
  Grid grid;
  Settings settings;
  FillRun fill;
  DefinitionList definitions;
  CommandStates commands;
  GridRenderer renderer{grid, settings, fill, definitions, commands};

  void type(const char* t, int field = 49) {
    grid.GridType = t;
    grid.FieldSize = static_cast<uint8_t>(field);
  }
  void cells(int x1, int y1, int x2, int y2, int kind = kLetterCell) {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) grid.CellKind(x, y) = kind;
  }
  Rgb at(int px, int py) const {
    const QColor c = renderer.image().pixelColor(px, py);
    return {c.red(), c.green(), c.blue()};
  }
  int u() const { return renderer.geometry().CellSize; }
  int w() const { return renderer.geometry().columnWidth; }
  // Any dark grey or black pixel in the box: text was written there (outlines are red, arrows
  // blue, backgrounds coloured).
  bool inked(int x1, int y1, int x2, int y2) const {
    for (int x = x1; x < x2; ++x)
      for (int y = y1; y < y2; ++y) {
        const Rgb c = at(x, y);
        if (std::max({c.r, c.g, c.b}) < 128) return true;
      }
    return false;
  }
};

TEST_F(RenderTest, ClassicCellsOutlinesAndBackgroundAtSeveralZooms) {
  type(gridtype::kCross);
  cells(10, 10, 14, 10);
  grid.CellKind(12, 10) = kFixedLetter;
  settings.setFlag("CheckBox13", false);
  for (int zoom : {1, 7, 13}) {
    SCOPED_TRACE(zoom);
    renderer.setZoom(zoom);
    renderer.RedrawGrid();
    const int s = u();
    ASSERT_EQ(renderer.image().width(), 49 * s);
    ASSERT_EQ(renderer.image().height(), 49 * s);
    EXPECT_EQ(at(0, 0), (Rgb{0, 128, 0}));
    // Both centre lines are black where no cell covers them.
    EXPECT_EQ(at(3, 49 * s / 2), kBlack);
    EXPECT_EQ(at(49 * s / 2, 3), kBlack);
    // Cell (10, 10): red corners on both sides, a white inside.
    EXPECT_EQ(at(9 * s, 9 * s), kRed);
    EXPECT_EQ(at(10 * s, 10 * s), kRed);
    EXPECT_EQ(at(9 * s + 2, 10 * s - 2), kWhite);
    // The fixed cell takes the fixed-cell colour.
    EXPECT_EQ(at(11 * s + 2, 10 * s - 2), kYellow);
    // The cell after the last one is background again, just past the shared outline.
    EXPECT_EQ(at(14 * s + 1, 10 * s - 2), (Rgb{0, 128, 0}));
  }
}

TEST_F(RenderTest, FixedCellColourComesFromTheSetting) {
  type(gridtype::kCross);
  grid.CellKind(5, 5) = kFixedLetter;
  settings.setNumber("Panel6", 0x00804020);  // blue 0x80, green 0x40, red 0x20
  renderer.RedrawGrid();
  EXPECT_EQ(at(4 * u() + 3, 5 * u() - 3), (Rgb{0x20, 0x40, 0x80}));
  // Repainting that one cell keeps the colour, and an emptied cell turns to background.
  grid.CellKind(5, 5) = kLetterCell;
  renderer.PaintCell(5, 5);
  EXPECT_EQ(at(4 * u() + 3, 5 * u() - 3), kWhite);
  grid.CellKind(5, 5) = kNoLetter;
  renderer.PaintCell(5, 5);
  EXPECT_EQ(at(4 * u() + 3, 5 * u() - 3), (Rgb{0, 128, 0}));
}

TEST_F(RenderTest, WordNumbersOnlyWhenTheSettingIsOn) {
  type(gridtype::kCross);
  cells(20, 20, 24, 20);
  cells(20, 20, 20, 24);
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    settings.setFlag("CheckBox13", on);
    renderer.RedrawGrid();
    const int s = u();
    // The number of the first cell stands in its top left corner, where no letter is drawn.
    EXPECT_EQ(inked(19 * s + 1, 19 * s + 1, 19 * s + s / 2, 19 * s + s / 2), on);
    // A cell that starts no word has no number.
    EXPECT_FALSE(inked(21 * s + 1, 19 * s + 1, 21 * s + s / 2, 19 * s + s / 2));
  }
}

TEST_F(RenderTest, ACellRepaintedAloneLooksAsTheWholeGridDrawsIt) {
  // Typing repaints one cell: its letter and, on a word start, its number, as a redraw has them.
  for (const char* t : {gridtype::kCross, gridtype::kCrossTwo}) {
    SCOPED_TRACE(t);
    grid = Grid();
    type(t);
    settings.setFlag("CheckBox13", true);
    cells(5, 5, 8, 5);
    cells(5, 5, 5, 8);
    renderer.RedrawGrid();
    for (const CellPos c : {CellPos{5, 5}, CellPos{7, 5}}) {
      grid.CellLetter(c.x, c.y) = Cp("ж")[0];
      renderer.PaintCell(c.x, c.y);
    }
    const QImage painted = renderer.image().copy();
    renderer.RedrawGrid();
    const QRect cellsRect(4 * w(), 4 * u(), 4 * w() + 1, u() + 1);
    EXPECT_EQ(painted.copy(cellsRect), renderer.image().copy(cellsRect));
  }
}

TEST_F(RenderTest, LettersAreDrawnAtTheirOffset) {
  type(gridtype::kCross);
  cells(3, 3, 3, 3);
  settings.setFlag("CheckBox13", false);
  renderer.RedrawGrid();
  const int s = u();
  const auto& g = renderer.geometry();
  auto letterBox = [&] {
    return inked(2 * s + g.LetterOffsetX, 2 * s + g.LetterOffsetY, 3 * s, 3 * s);
  };
  EXPECT_FALSE(letterBox());
  grid.CellLetter(3, 3) = Cp("ж")[0];
  renderer.RedrawGrid();
  EXPECT_TRUE(letterBox());
}

// Wide and deep letters stay inside their cells at every zoom: no ink on the outline or beyond.
TEST_F(RenderTest, WideLettersKeepClearOfTheCellOutline) {
  type(gridtype::kCross);
  const char* letters[] = {"ш", "щ", "ж", "ф", "ю", "д", "ы", "м"};
  for (int i = 0; i < 8; ++i) {
    grid.CellKind(3 + 2 * i, 3) = kLetterCell;  // a gap column between cells
    grid.CellLetter(3 + 2 * i, 3) = Cp(letters[i])[0];
  }
  settings.setFlag("CheckBox13", false);
  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    renderer.setZoom(zoom);
    renderer.RedrawGrid();
    const int s = u();
    for (int i = 0; i < 8; ++i) {
      const int x = 3 + 2 * i;
      const int left = (x - 1) * s, top = 2 * s, right = x * s, bottom = 3 * s;
      SCOPED_TRACE(std::string(letters[i]) + " at zoom " + std::to_string(zoom));
      EXPECT_TRUE(inked(left + 1, top + 1, right, bottom)) << "the letter is drawn";
      EXPECT_FALSE(inked(right, top, right + s, bottom + 1)) << "past the right outline";
      EXPECT_FALSE(inked(left, bottom, right + 1, bottom + s)) << "below the bottom outline";
      EXPECT_FALSE(inked(right - 1, top + 1, right, bottom)) << "touching the right outline";
    }
  }
}

TEST_F(RenderTest, DoubleCellsAreFiveThirdsWide) {
  type(gridtype::kCrossTwo);
  cells(2, 2, 3, 2);
  grid.CellKind(5, 2) = kFixedLetter;
  grid.CellLetter(5, 2) = Cp("о")[0];
  grid.CellLetter2(5, 2) = Cp("к")[0];
  settings.setFlag("CheckBox13", false);
  renderer.RedrawGrid();
  const int s = u(), cw = w();
  // A fixed double cell shows the letters the user fixed.
  EXPECT_TRUE(inked(4 * cw + 1, s + 1, 5 * cw, 2 * s));
  ASSERT_EQ(cw, 5 * s / 3);
  EXPECT_EQ(renderer.image().width(), 49 * s);
  EXPECT_EQ(at(cw, s), kRed);
  EXPECT_EQ(at(3 * cw, s), kRed);
  EXPECT_EQ(at(2 * cw - 3, 2 * s - 2), kWhite);
  EXPECT_EQ(at(3 * cw + 2, 2 * s - 2), (Rgb{0, 128, 128}));
  // The vertical centre line stands in the middle of the 29 columns.
  EXPECT_EQ(at(29 * cw / 2, 3), kBlack);
}

TEST_F(RenderTest, ScanwordQuestionCellsArrowsHideAndShow) {
  type(gridtype::kScan);
  cells(5, 5, 12, 12);
  grid.CellKind(5, 5) = kNoLetter;
  grid.ArrowCode(5, 5) = 1;  // answer across from (6, 5)
  grid.CellKind(5, 7) = kNoLetter;
  grid.ArrowCode(5, 7) = 15;  // not an arrow code: a question cell without an arrow
  renderer.RedrawGrid();
  const int s = u();
  const ArrowShape a = ArrowShapeOf(1, 5, 5, s);
  const QPoint tip = a.shaft[1];
  // Question cell fill away from the arrow, blue inside the head and on the shaft.
  EXPECT_EQ(at(4 * s + 2, 4 * s + 2), kQuestion);
  EXPECT_EQ(at(tip.x() - 2, tip.y()), kBlue);
  EXPECT_EQ(at(a.shaft[0].x() + 1, a.shaft[0].y()), kBlue);
  EXPECT_TRUE(commands.enabled("N35"));
  EXPECT_EQ(at(4 * s + s / 2, 6 * s + s / 2), kQuestion);
  EXPECT_EQ(at(4 * s, 6 * s), kRed);

  HideArrows(commands, renderer);
  EXPECT_FALSE(commands.enabled("N35"));
  EXPECT_TRUE(commands.enabled("N36"));
  EXPECT_EQ(at(tip.x() - 2, tip.y()), kWhite);
  EXPECT_EQ(at(a.shaft[0].x() + 1, a.shaft[0].y()), kQuestion);
  // Any later painting of the question cells keeps them without arrows...
  renderer.DrawQuestionCells();
  EXPECT_EQ(at(a.shaft[0].x() + 1, a.shaft[0].y()), kQuestion);
  // ...until "Показать".
  ShowArrows(commands, renderer);
  EXPECT_EQ(at(a.shaft[0].x() + 1, a.shaft[0].y()), kBlue);
  EXPECT_FALSE(commands.enabled("N36"));
}

TEST_F(RenderTest, ArrowMenuItemMakesAQuestionCell) {
  type(gridtype::kScan);
  cells(5, 5, 9, 9);
  grid.CellKind(7, 7) = kFixedLetter;
  renderer.RedrawGrid();
  const int s = u();
  EXPECT_TRUE(SetArrowOfCell(grid, renderer, 6, 6, 14));
  EXPECT_EQ(grid.CellKind(6, 6), kNoLetter);
  EXPECT_EQ(grid.ArrowCode(6, 6), 14);
  EXPECT_EQ(at(5 * s + 2, 5 * s + 2), kQuestion);
  // The neighbours are repainted as empty cells in their own colours.
  EXPECT_EQ(at(7 * s - 3, 6 * s + 3), kYellow);
  EXPECT_EQ(at(4 * s + 2, 4 * s + 2), kWhite);
  // Outside the field, or with no arrow code, nothing changes.
  EXPECT_FALSE(SetArrowOfCell(grid, renderer, 50, 6, 3));
  EXPECT_FALSE(SetArrowOfCell(grid, renderer, 6, 6, 0));
  EXPECT_FALSE(SetArrowOfCell(grid, renderer, 0, 6, 15));
  EXPECT_EQ(grid.ArrowCode(6, 6), 14);
}

TEST_F(RenderTest, ClearArrowsTurnsQuestionCellsIntoEmptyLetterCells) {
  type(gridtype::kScan);
  cells(5, 5, 9, 9);
  grid.CellKind(5, 5) = kNoLetter;
  grid.ArrowCode(5, 5) = 8;
  grid.CellLetter(6, 6) = Cp("а")[0];
  commands.setEnabled("N58", true);
  renderer.RedrawGrid();
  ClearArrows(grid, commands, renderer);
  EXPECT_EQ(grid.CellKind(5, 5), kLetterCell);
  EXPECT_EQ(grid.ArrowCode(5, 5), 0);
  EXPECT_FALSE(grid.hasLetter(6, 6));
  EXPECT_TRUE(commands.enabled("N29"));
  EXPECT_TRUE(commands.enabled("N39"));
  EXPECT_FALSE(commands.enabled("N58"));
  EXPECT_EQ(at(4 * u() + 2, 4 * u() + 2), kWhite);
}

TEST_F(RenderTest, CycloFourRingCentresAreWhiteCircles) {
  type(gridtype::kCyclo4);
  cells(10, 10, 13, 11);  // rings anchored at (10, 10) and (12, 10); (11, 10) has x + y odd
  settings.setFlag("CheckBox13", false);
  renderer.RedrawGrid();
  const int s = u();
  EXPECT_EQ(at(0, 0), (Rgb{0, 0, 151}));
  EXPECT_EQ(at(10 * s, 10 * s), kWhite);
  EXPECT_EQ(at(12 * s, 10 * s), kWhite);
  EXPECT_EQ(at(11 * s, 10 * s), kRed);  // the cell corner between the two rings
  // The start tick of rotation 1 runs from the lower right of the centre towards it.
  settings.setFlag("CheckBox13", true);
  renderer.RedrawGrid();
  const int rho = 2 * s / 5;
  EXPECT_EQ(at(10 * s + rho - 1, 10 * s + rho - 1), kRed);
}

TEST_F(RenderTest, CycloSixHexagonField) {
  type(gridtype::kCyclo6, 35);
  // A full ring around (3, 3): the centre and its six neighbours.
  for (auto [x, y] : {std::pair{3, 3}, {3, 2}, {3, 4}, {2, 3}, {2, 4}, {4, 3}, {4, 4}})
    grid.CellKind(x, y) = kLetterCell;
  renderer.RedrawGrid();
  const auto& g = renderer.geometry();
  EXPECT_EQ(renderer.image().width(), g.pictureWidth);
  EXPECT_EQ(renderer.image().height(), g.pictureHeight);
  const Rgb bg{152, 125, 46};
  auto hexCentre = [&](int x, int y) {
    const int sh = x % 2 == 1 ? g.hexHalfRow : 0;
    return QPoint(x * g.hexColumnPitch - g.hexHalfColumn, y * g.hexRowPitch - g.hexRowPitch + sh);
  };
  // A letter cell away from its glyph: just right of the hexagon's left corner.
  const QPoint c2 = hexCentre(2, 3);
  EXPECT_EQ(at(c2.x() - 2 * g.hexColumnPitch / 3 + 3, c2.y()), kWhite);
  EXPECT_EQ(at(c2.x() - 2 * g.hexColumnPitch / 3, c2.y()), kRed);
  const QPoint c9 = hexCentre(9, 9);
  EXPECT_EQ(at(c9.x(), c9.y()), bg);
  EXPECT_EQ(at(g.pictureWidth - 2, 2), bg);
}

TEST_F(RenderTest, EstonianGridShowsSeparatorsOnlyWhenFilled) {
  type(gridtype::kEstonian);
  cells(5, 5, 12, 5);
  grid.WordSlot[1] = {5, 5, 'G', 4, ""};
  grid.WordSlot[2] = {9, 5, 'G', 4, ""};
  grid.SlotCount = 2;
  fill.FillPosition = 2;
  grid.CellLetter(6, 5) = Cp("я")[0];
  renderer.RedrawGrid();
  const int s = u();
  const int sepX = 8 * s, midY = 4 * s + s / 2;
  EXPECT_EQ(at(sepX + 1, midY), kWhite);
  EXPECT_FALSE(inked(5 * s + 1, 4 * s + 1, 6 * s, 5 * s));  // no letters yet
  grid.GridFilled = true;
  renderer.RedrawGrid();
  EXPECT_EQ(at(sepX + 1, midY), kBlack);
  EXPECT_EQ(at(sepX - 1, midY), kBlack);
  EXPECT_TRUE(inked(5 * s + 1, 4 * s + 1, 6 * s, 5 * s));
}

TEST_F(RenderTest, LinearClassicDefinitionBoxesAboveAndBelowTheWords) {
  type(gridtype::kLineClass);
  cells(3, 25, 20, 25);
  grid.WordSlot[1] = {3, 25, 'G', 5, ""};
  grid.WordSlot[2] = {8, 25, 'G', 4, ""};
  grid.SlotCount = 2;
  fill.FillPosition = 2;
  definitions.EntryCount = 1;
  definitions.entries[1].definition = Cp("Плод");
  settings.setFlag("CheckBox13", false);
  renderer.RedrawGrid();
  const int s = u();
  // Slot 1 (odd): three rows above its word, from (2u, 21u + 1) to (7u, 24u + 1).
  EXPECT_EQ(at(2 * s, 22 * s), kBlack);
  EXPECT_EQ(at(4 * s, 24 * s - 2), kWhite);
  EXPECT_TRUE(inked(2 * s + 2, 21 * s + 3, 7 * s - 2, 22 * s));  // the definition text
  // Slot 2 (even): three rows below, without text since the list has no entry 2.
  EXPECT_EQ(at(7 * s, 26 * s), kBlack);
  EXPECT_EQ(at(9 * s, 26 * s), kWhite);
  EXPECT_FALSE(inked(7 * s + 2, 25 * s + 3, 11 * s - 2, 27 * s));
  // The word row is drawn over the boxes: red cell outlines, white cells.
  EXPECT_EQ(at(2 * s, 24 * s), kRed);
  EXPECT_EQ(at(2 * s + 2, 25 * s - 2), kWhite);
}

TEST_F(RenderTest, CircularDiscAndItsLetters) {
  type(gridtype::kCircular);
  settings.setNumber("SpinEdit13", 7);
  settings.setNumber("SpinEdit14", 4);
  settings.setNumber("TrackBar6", 2);
  renderer.setZoom(13);
  const int s = CellSizeForZoom(13);
  const CircularDisc d = ComputeCircularDisc(7, 4, 2, s);
  // Ray 1 occupies row 1 from column 55 (outer band) to column 58 (band 1).
  cells(55, 1, 58, 1);
  grid.CellLetter(58, 1) = Cp("б")[0];
  // A ring letter in a far row, folded back by 2n columns past the matrix: dropped, not written.
  grid.CellKind(70, 16) = kLetterCell;
  grid.CellLetter(70, 16) = Cp("в")[0];
  renderer.RedrawGrid();
  EXPECT_EQ(renderer.image().width(), 49 * s);
  EXPECT_EQ(at(0, 0), (Rgb{251, 227, 185}));
  // Band 1 of sector 1 holds the last letter of ray 1, drawn from its cell's centre on.
  const DiscPoint p = d.position[1][2];
  ASSERT_NE(p, DiscPoint{});
  EXPECT_TRUE(inked(p.x, p.y, p.x + s / 2, p.y + s / 2));
  // Band 2 of sector 1 has no letter: its centre stays white.
  const DiscPoint q = d.position[2][2];
  EXPECT_EQ(at(q.x, q.y), kWhite);
  EXPECT_EQ(renderer.lastScrollPosition(), (ScrollPosition{1, 1}));
}

TEST_F(RenderTest, PaintSlotRepaintsTheCellsOfThatSlotOnly) {
  struct Case {
    const char* type;
    Slot slot;
    int paintedCells;  // cells from the slot's first one in its direction
  };
  const Case cases[] = {{gridtype::kCross, {4, 4, 'G', 3, ""}, 3},
                        {gridtype::kCross, {4, 4, 'H', 2, ""}, 2},
                        {gridtype::kCrossTwo, {4, 4, 'G', 4, ""}, 2}};  // two letters a cell
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + c.slot.direction);
    grid = Grid();
    type(c.type);
    cells(1, 1, 9, 9);
    renderer.RedrawGrid();
    cells(1, 1, 9, 9, kFixedLetter);  // the model changes; only the slot is repainted
    grid.WordSlot[1] = c.slot;
    renderer.PaintSlot(1);
    const int s = u(), cw = w();
    auto fillAt = [&](int k) {
      const int x = c.slot.direction == 'G' ? c.slot.x + k : c.slot.x;
      const int y = c.slot.direction == 'H' ? c.slot.y + k : c.slot.y;
      return at((x - 1) * cw + 2, y * s - 2);
    };
    for (int k = 0; k < c.paintedCells; ++k) EXPECT_EQ(fillAt(k), kYellow) << k;
    EXPECT_EQ(fillAt(c.paintedCells), kWhite);
  }
}

TEST_F(RenderTest, ZoomChangeRedrawsOnlyWhenNoFillRuns) {
  renderer.setZoom(13);
  renderer.RedrawGrid();
  fill.running = true;
  renderer.zoomChanged(1);
  EXPECT_EQ(renderer.image().width(), 49 * 41);
  fill.running = false;
  renderer.RedrawGrid();
  EXPECT_EQ(renderer.image().width(), 49 * 12);
  renderer.zoomChanged(2);
  EXPECT_EQ(renderer.image().width(), 49 * 14);
}

TEST_F(RenderTest, HighlightFrameIsARedRingOnAClearOverlay) {
  const QImage f = HighlightFrameImage(41);
  ASSERT_EQ(f.size(), QSize(42, 42));
  EXPECT_EQ(f.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(f.pixelColor(2, 20), QColor(255, 0, 0));
  EXPECT_EQ(f.pixelColor(40, 20), QColor(255, 0, 0));
  EXPECT_EQ(f.pixelColor(3, 20).alpha(), 0);
  EXPECT_EQ(f.pixelColor(20, 20).alpha(), 0);
  EXPECT_EQ(f.pixelColor(41, 41).alpha(), 0);
}

TEST_F(RenderTest, RedrawKeepsTheSavedScrollPositionOnce) {
  type(gridtype::kCross);
  renderer.setZoom(1);
  renderer.setViewClientSize(300, 200);
  renderer.RedrawGrid();
  EXPECT_EQ(renderer.lastScrollPosition(), (ScrollPosition{(588 - 300) / 2, (588 - 200) / 2}));
  renderer.scroll() = {true, 40, 12};
  renderer.RedrawGrid();
  EXPECT_EQ(renderer.lastScrollPosition(), (ScrollPosition{12, 40}));
  renderer.RedrawGrid();
  EXPECT_EQ(renderer.lastScrollPosition(), (ScrollPosition{144, 194}));
}

}  // namespace
}  // namespace zg
