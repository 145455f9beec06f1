/*
 * Runs the square and hexagonal ring generators on a rig and checks the patterns they leave, then
 * feeds hand-drawn patterns to the ring statistics. A test sets the grid type and the size
 * settings first, calls the generator on rig->ctx, and reads the outcome from the rig's grid,
 * solve state, commands and painter. Expected counts follow from ring geometry, and letters and
 * crossings are recounted cell by cell, so a stored total that disagrees with the pattern fails. A
 * square ring is a full 2 x 2 block; a hexagonal one is six cells around a centre that must be a
 * letter cell too.
 */
#include "generators/cyclo_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/grid_pattern.h"
#include "generators/generator_rig.h"
#include "model/grid_ops.h"

namespace zg {
namespace {

using testing::DrawPattern;
using testing::MakeRig;

int LetterCells(const Grid& g) {
  int n = 0;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) n += g.CellKind(x, y) == kLetterCell ? 1 : 0;
  return n;
}
// The ring statistics leave a mark of 2 on a cell shared by two complete rings, while a cell of a
// single ring reads 0, so counting the 2s counts the shared cells.
int Crossings(const Grid& g) {
  int n = 0;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) n += g.CrossMark(x, y) == 2 ? 1 : 0;
  return n;
}
// Three nested square roots raise v to the power 1/8. The expected grid parameter is this root of
// the letter count times crossings per ring: 7 letters, 2 rings and 1 crossing give about 1.275 *
// 1 / 2 = 0.638.
double EighthRoot(double v) {
  return std::sqrt(std::sqrt(std::sqrt(v)));
}

// Width and height are the block's size in cells. Rings start on half of the (width - 1) x (height
// - 1) anchors, and a crossing belongs to two rings, so letters = 4 * rings - crossings. For 4 x 3
// that is 3 rings on 6 anchors and 4 * 3 - 2 = 10 letters.
struct Cyclo4Case {
  int width, height;
  int letters, rings, crossings;
};

class Cyclo4Patterns : public ::testing::TestWithParam<Cyclo4Case> {};

TEST_P(Cyclo4Patterns, KeepOnlyCellsOnCompleteRingsAndRateThem) {
  const Cyclo4Case c = GetParam();
  auto rig = MakeRig();
  rig->grid.GridType = gridtype::kCyclo4;
  // Set beforehand so that the false checked below has to come from the generator.
  rig->grid.GridFilled = true;
  rig->settings.setNumber("SpinEdit8", c.width);
  rig->settings.setNumber("SpinEdit7", c.height);
  EXPECT_EQ(GenerateCyclo4Grid(rig->ctx), GenerateResult::Generated);
  const Grid& g = rig->grid;
  EXPECT_FALSE(g.GridFilled);
  EXPECT_EQ(g.LetterCellCount, c.letters);
  EXPECT_EQ(LetterCells(g), c.letters);
  EXPECT_EQ(g.WordCount, c.rings);
  EXPECT_EQ(Crossings(g), c.crossings);
  EXPECT_DOUBLE_EQ(g.GridParameter, EighthRoot(c.letters) * c.crossings / c.rings);
  EXPECT_EQ(rig->solve.totalWords, std::to_string(c.rings));
  EXPECT_EQ(rig->solve.table[1][3], std::to_string(c.rings));  // the row of length 4
  EXPECT_EQ(rig->solve.gridParameter, FormatGridParameter(g.GridParameter));
  EXPECT_TRUE(rig->fillEnabled());
  EXPECT_GE(rig->painter.redraws, 1);
  // Every letter cell lies on a complete ring.
  for (int x = 1; x <= 49; ++x)
    for (int y = 1; y <= 49; ++y) {
      if (g.CellKind(x, y) != kLetterCell) continue;
      // A ring is anchored at its lowest x and y, and the anchor has an even coordinate sum. An
      // even cell is therefore the anchor itself or the opposite corner, whose anchor is (x - 1, y
      // - 1). An odd cell is one of the other two corners, with the anchor one step back in x or
      // in y: (25, 24) looks at (24, 24) and (25, 23).
      const bool even = (x + y) % 2 == 0;
      const bool onRing = even ? IsSquareRing(g, x, y) || IsSquareRing(g, x - 1, y - 1)
                               : IsSquareRing(g, x - 1, y) || IsSquareRing(g, x, y - 1);
      EXPECT_TRUE(onRing) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Cyclo4Patterns,
                         ::testing::Values(Cyclo4Case{3, 3, 7, 2, 1}, Cyclo4Case{4, 3, 10, 3, 2},
                                           // 5 x 5: rings on the even anchors of a 4 x 4 grid
                                           Cyclo4Case{5, 5, 23, 8, 9}));

// Corner (1, 1) anchors a ring and (49, 49) closes the one at (48, 48). Corner (1, 49) would need
// its anchor at (1, 49) or (0, 48), and both blocks reach outside the field; (49, 1) fails the
// same way. Only these two cells drop out, which leaves 2399 letters.
TEST(Cyclo4Generator, FullFieldKeepsTheCornersOnTheFallingDiagonal) {
  auto rig = MakeRig();
  rig->grid.GridType = gridtype::kCyclo4;
  rig->settings.setNumber("SpinEdit8", 49);
  rig->settings.setNumber("SpinEdit7", 49);
  GenerateCyclo4Grid(rig->ctx);
  const Grid& g = rig->grid;
  EXPECT_EQ(g.CellKind(1, 1), kLetterCell);
  EXPECT_EQ(g.CellKind(49, 49), kLetterCell);
  EXPECT_EQ(g.CellKind(1, 49), kNoLetter);
  EXPECT_EQ(g.CellKind(49, 1), kNoLetter);
  EXPECT_EQ(g.LetterCellCount, 49 * 49 - 2);
}

TEST(Cyclo4Generator, WithoutAutomaticPatternTheFieldStaysEmpty) {
  auto rig = MakeRig();
  rig->grid.GridType = gridtype::kCyclo4;
  DrawPattern(rig->grid, {"##", "##"}, 10, 10);
  // An empty field has no words, so a recount would overwrite the 17.
  rig->grid.WordCount = 17;
  rig->settings.setFlag("CheckBox9", false);
  EnableFill(rig->commands, true);
  EXPECT_EQ(GenerateCyclo4Grid(rig->ctx), GenerateResult::LeftEmpty);
  EXPECT_EQ(rig->grid.CellKind(10, 10), kNoLetter);
  EXPECT_EQ(rig->grid.LetterCellCount, 0);
  EXPECT_EQ(rig->grid.WordCount, 17);  // no statistics ran
  EXPECT_TRUE(rig->fillEnabled());     // the fill command keeps its state
}

// Width and height count rings here, not cells, and firstX and firstY are the block's lowest
// column and row. Centres stand two cells apart, so the block spans 2 * width + 1 by 2 * height +
// 1 cells: 3 x 3 rings cover columns 16 to 22.
struct Cyclo6Case {
  int width, height;
  int firstX, firstY;
  int letters;
};

class Cyclo6Patterns : public ::testing::TestWithParam<Cyclo6Case> {};

TEST_P(Cyclo6Patterns, HoldEveryRingOfTheBlock) {
  const Cyclo6Case c = GetParam();
  auto rig = MakeRig();
  rig->grid.GridType = gridtype::kCyclo6;
  rig->solve.gridParameter = "previous";
  rig->settings.setNumber("SpinEdit10", c.width);
  rig->settings.setNumber("SpinEdit9", c.height);
  EXPECT_EQ(GenerateCyclo6Grid(rig->ctx), GenerateResult::Generated);
  const Grid& g = rig->grid;
  EXPECT_EQ(g.FieldSize, 35);
  EXPECT_EQ(g.LetterCellCount, c.letters);
  // Ties the table's letter count to the geometry: the full rectangle loses the width + 1 cells at
  // even offsets in its top row. For 4 x 3 rings that is 9 * 7 - 5 = 58.
  EXPECT_EQ(c.letters, (2 * c.width + 1) * (2 * c.height + 1) - (c.width + 1));
  EXPECT_EQ(g.WordCount, c.width * c.height);
  for (int i = 0; i < c.width; ++i)
    for (int j = 0; j < c.height; ++j)
      EXPECT_TRUE(IsHexRing(g, c.firstX + 1 + 2 * i, c.firstY + 1 + 2 * j)) << i << "," << j;
  // The block's corners: the top row keeps only its odd columns.
  EXPECT_EQ(g.CellKind(c.firstX, c.firstY), kNoLetter);
  EXPECT_EQ(g.CellKind(c.firstX + 1, c.firstY), kLetterCell);
  EXPECT_EQ(g.CellKind(c.firstX, c.firstY + 2 * c.height), kLetterCell);
  EXPECT_EQ(g.CellKind(c.firstX + 2 * c.width + 1, c.firstY + 1), kNoLetter);
  // A ring shares one cell with the ring below and two with the ring beside it.
  const int crossings = c.width * (c.height - 1) + 2 * (c.width - 1) * c.height;
  // For 3 x 3 rings this is 3 * 2 cells shared downwards and 2 * 2 * 3 shared sideways, 18 in all.
  EXPECT_EQ(Crossings(g), crossings);
  EXPECT_DOUBLE_EQ(g.GridParameter, EighthRoot(LetterCells(g)) * crossings / (c.width * c.height));
  EXPECT_EQ(rig->solve.table[1][5], std::to_string(c.width * c.height));  // length 6
  EXPECT_EQ(rig->solve.gridParameter, "previous");  // this generator leaves the field alone
  EXPECT_TRUE(rig->fillEnabled());
  for (int x = 1; x <= 35; ++x)
    for (int y = 1; y <= 35; ++y) EXPECT_NE(g.CellKind(x, y), 3) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Cyclo6Patterns,
                         ::testing::Values(Cyclo6Case{3, 3, 16, 16, 45},
                                           Cyclo6Case{4, 3, 14, 16, 58},
                                           Cyclo6Case{16, 14, 2, 4, 940}));

TEST(RingStatistics, CellOfOneCompleteRingIsNoCrossing) {
  auto rig = MakeRig();
  Grid& g = rig->grid;
  g.FieldSize = 49;
  // Two rings corner to corner, and a third block that misses one cell.
  DrawPattern(g, {"##...", "###..", ".##..", "...#.", "....."}, 10, 10);
  ComputeRingStatistics(g, RingKind::Square4, rig->solve);
  EXPECT_EQ(g.WordCount, 2);
  // This cell is the far corner of the block at (10, 10) and the anchor of the next one, so both
  // rings claim it.
  EXPECT_EQ(g.CrossMark(11, 11), 2);
  EXPECT_EQ(g.CrossMark(12, 12), 0);  // its second block is not complete
  EXPECT_EQ(Crossings(g), 1);
}

TEST(RingStatistics, HexagonsWithoutCentreAreNoRings) {
  auto rig = MakeRig();
  Grid& g = rig->grid;
  g.FieldSize = 35;
  // Two rings side by side around centres (5, 5) and (7, 5); then the right centre goes.
  for (int cx : {5, 7}) {
    g.CellKind(cx, 5) = kLetterCell;
    for (int k = 1; k <= 6; ++k) g.CellKind(cx + kRing6Offsets[k].dx, 5 + kRing6Offsets[k].dy) = 1;
  }
  ComputeRingStatistics(g, RingKind::Hex6, rig->solve);
  EXPECT_EQ(g.WordCount, 2);
  EXPECT_EQ(g.CrossMark(6, 5), 2);
  EXPECT_EQ(g.CrossMark(6, 6), 2);
  EXPECT_EQ(Crossings(g), 2);
  // The six cells around this centre stay in place, so only the test of the centre can reject the
  // ring. The marks that the first pass left at (6, 5) and (6, 6) must be cleared as well, and
  // without crossings the parameter becomes 0.
  g.CellKind(7, 5) = kNoLetter;
  ComputeRingStatistics(g, RingKind::Hex6, rig->solve);
  EXPECT_EQ(g.WordCount, 1);
  EXPECT_EQ(Crossings(g), 0);
  EXPECT_EQ(g.GridParameter, 0);
}

}  // namespace
}  // namespace zg
