/*
 * Checks the generator of mirrored patterns on an area 29 columns wide and 49 rows high, and the
 * splitting of long runs on its own. The pattern tests set the size, run the generator from a
 * given clock start and test properties, such as bounds, symmetry and run length, because the
 * exact cells depend on that start. The splitting tests skip the generator: they draw one run on a
 * bare grid and compare each of its cells.
 */
#include "generators/double_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/grid_pattern.h"
#include "generators/generator_rig.h"
#include "model/grid_ops.h"

namespace zg {
namespace {

using testing::DrawPattern;
using testing::MakeRig;

// A run is measured only from its first cell, the one with no letter before it in that direction,
// so a run of 6 is not measured again as 5, 4 and so on. 'G' follows x and 'H' follows y. At the
// border this reads column 0 and row 0, which must hold no letter for a run to start there.
int LongestRun(const Grid& g) {
  int longest = 0;
  for (int x = 1; x <= 29; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) {
      if (!g.isLetter(x, y)) continue;
      if (!g.isLetter(x - 1, y)) longest = std::max(longest, RunLength(g, x, y, 'G'));
      if (!g.isLetter(x, y - 1)) longest = std::max(longest, RunLength(g, x, y, 'H'));
    }
  return longest;
}

// Height comes first: {5, 7, ...} means 5 rows by 7 columns. The start time sets the rig's clock,
// and sizes 15 x 15 and 49 x 29 run with two different starts each.
struct DoubleCase {
  int height, width;
  int64_t startMs;
};

class DoublePatterns : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoublePatterns, StayInTheirRectangleWithShortRuns) {
  const DoubleCase c = GetParam();
  auto rig = MakeRig(c.startMs);
  Grid& g = rig->grid;
  g.GridType = gridtype::kCrossTwo;
  g.GridFilled = true;
  // Leftovers in both letter layers, so that the blanks read below prove the clearing.
  g.CellLetter(14, 20) = 'a';
  g.CellLetter2(14, 20) = 'b';
  rig->settings.setNumber("SpinEdit3", c.height);
  rig->settings.setNumber("SpinEdit4", c.width);
  ASSERT_EQ(GenerateDoubleGrid(rig->ctx), GenerateResult::Generated);
  EXPECT_FALSE(g.GridFilled);
  EXPECT_EQ(g.CellLetter(14, 20), ' ');
  EXPECT_EQ(g.CellLetter2(14, 20), ' ');

  // The mirror of the quarter: columns xo + 1 .. 29 - xo (odd W) or 28 - xo (even W).
  const int xo = (29 - c.width) / 2, yo = (49 - c.height) / 2;
  // Integer division puts the spare column of an even width on the right and the spare row of an
  // even height at the bottom. Width 12 gives xo = 8 and lastX = 20, so 8 columns stay free on the
  // left and 9 on the right. Width 7 gives xo = 11 and columns 12 to 18.
  const int lastX = c.width % 2 ? 29 - xo : 28 - xo;
  const int lastY = c.height % 2 ? 49 - yo : 48 - yo;
  int letters = 0;
  // Goes over all 49 columns, so that a letter beyond column 29 is caught as well.
  for (int x = 1; x <= 49; ++x)
    for (int y = 1; y <= 49; ++y) {
      if (!g.isLetter(x, y)) continue;
      ++letters;
      EXPECT_TRUE(x > xo && x <= lastX && y > yo && y <= lastY) << x << "," << y;
    }
  EXPECT_GT(letters, 0);
  EXPECT_EQ(g.LetterCellCount, letters);
  // The partner of x is xo + 1 + lastX - x: in columns 12 to 18, 12 pairs with 18 and 15 with
  // itself. Mismatches are summed, so a lopsided pattern gives one failure and not one for each
  // cell.
  int asymmetric = 0;
  for (int x = xo + 1; x <= lastX; ++x)
    for (int y = yo + 1; y <= lastY; ++y)
      if (g.isLetter(x, y) != g.isLetter(xo + 1 + lastX - x, y) ||
          g.isLetter(x, y) != g.isLetter(x, yo + 1 + lastY - y))
        ++asymmetric;
  EXPECT_EQ(asymmetric, 0);
  EXPECT_LE(LongestRun(g), kDoubleLongestRun);
  // Every letter cell is in a word.
  for (int x = 1; x <= 29; ++x)
    for (int y = 1; y <= 49; ++y) {
      if (!g.isLetter(x, y)) continue;
      EXPECT_TRUE(g.isLetter(x - 1, y) || g.isLetter(x + 1, y) || g.isLetter(x, y - 1) ||
                  g.isLetter(x, y + 1))
          << x << "," << y;
    }
  EXPECT_EQ(rig->fillEnabled(), letters >= 5);

  // The grid parameter is three times that of the statistics.
  Grid copy = g;
  // The statistics write into the grid they are given. Run on g itself, they would replace the
  // tripled parameter that is being checked.
  SolveControlState solve;
  ComputeGridStatistics(copy, 0, solve);
  EXPECT_DOUBLE_EQ(g.GridParameter, 3 * copy.GridParameter);
  EXPECT_EQ(rig->solve.gridParameter, FormatGridParameter(g.GridParameter));
  EXPECT_EQ(g.WordCount, copy.WordCount);
  EXPECT_FALSE(rig->commands.enabled("ToolButton12"));
  EXPECT_GE(rig->painter.redraws, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DoublePatterns,
    ::testing::Values(DoubleCase{3, 3, 36'000'000}, DoubleCase{5, 7, 36'000'111},
                      DoubleCase{15, 15, 36'000'222}, DoubleCase{15, 15, 37'123'457},
                      DoubleCase{16, 12, 36'000'333}, DoubleCase{29, 29, 36'000'444},
                      DoubleCase{49, 29, 36'000'555}, DoubleCase{49, 29, 40'000'001}));

TEST(DoubleGenerator, WithoutAutomaticPatternTheFieldStaysEmpty) {
  auto rig = MakeRig();
  rig->grid.GridType = gridtype::kCrossTwo;
  DrawPattern(rig->grid, {"###"}, 10, 10);
  rig->settings.setFlag("CheckBox12", false);
  EnableFill(rig->commands, true);
  EXPECT_EQ(GenerateDoubleGrid(rig->ctx), GenerateResult::LeftEmpty);
  EXPECT_EQ(rig->grid.CellKind(11, 10), kNoLetter);
  EXPECT_EQ(rig->grid.LetterCellCount, 0);
  EXPECT_TRUE(rig->fillEnabled());
}

// Type and size are the same in both rigs, so the clock start is the only input that differs. One
// differing cell is enough to pass.
TEST(DoubleGenerator, SeedsGiveDifferentPatterns) {
  auto first = MakeRig(36'000'000);
  auto second = MakeRig(36'000'777);
  for (auto* rig : {first.get(), second.get()}) {
    rig->grid.GridType = gridtype::kCrossTwo;
    rig->settings.setNumber("SpinEdit3", 15);
    rig->settings.setNumber("SpinEdit4", 15);
    GenerateDoubleGrid(rig->ctx);
  }
  bool differ = false;
  for (int x = 1; x <= 29; ++x)
    for (int y = 1; y <= 49; ++y)
      differ = differ || first->grid.CellKind(x, y) != second->grid.CellKind(x, y);
  EXPECT_TRUE(differ);
}

// A run of 6 stays whole; a longer one loses the cell at offset length / 2, and each part is then
// judged the same way. 20 loses offset 10, leaving 10 and 9 cells. The 10 loses offset 5, and the
// 9, which begins at offset 11, loses 11 + 4 = 15.
struct RunCase {
  int length;
  std::vector<int> emptied;  // offsets from the run's first cell
};

class LongRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(LongRuns, AreSplitAtTheirMiddleCell) {
  const RunCase c = GetParam();
  // Down runs stand in column 5 and across runs in row 5, both starting at 3. An across run of 12
  // ends at column 14, so lengths 13 and 20 are tried downwards only.
  for (const bool down : {true, false}) {
    // An across run beyond the centre column would meet its own mirror image.
    if (!down && c.length > 12) continue;
    Grid g;
    for (int i = 0; i < c.length; ++i) g.CellKind(down ? 5 : 3 + i, down ? 3 + i : 5) = 1;
    SplitLongDoubleRuns(g, 15, 15);
    // Kept cells are compared too, so a cut too many fails just like a missing one.
    for (int i = 0; i < c.length; ++i) {
      const bool gone = std::find(c.emptied.begin(), c.emptied.end(), i) != c.emptied.end();
      EXPECT_EQ(g.CellKind(down ? 5 : 3 + i, down ? 3 + i : 5), gone ? 0 : 1)
          << (down ? "down" : "across") << " cell " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongRuns,
                         ::testing::Values(RunCase{6, {}}, RunCase{7, {3}}, RunCase{13, {6}},
                                           RunCase{12, {6}},
                                           // 20 -> 10 + 9, each split again
                                           RunCase{20, {10, 5, 15}}));

}  // namespace
}  // namespace zg
