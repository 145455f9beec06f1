/*
 * Checks the classic pattern generator and the grid edits that go with it: rotation, mirrored
 * cells and fixed letters. The generator tests build a rig with a simulated clock, put sizes into
 * its settings, run GenerateClassicGrid and then read the grid, definitions, commands and
 * statistics of the same rig. The clock reading decides the pattern, so a fixed start time makes a
 * case repeatable. The editing tests need no rig and mostly draw small patterns by hand at known
 * cells, often starting from the opposite of the expected state so that a missing update shows.
 */
#include "generators/classic_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/grid_pattern.h"
#include "generators/generator_rig.h"

namespace zg {
namespace {

using testing::DrawPattern;
using testing::GeneratorRig;
using testing::MakeRig;

// The pattern's first and last column for a size, as the mirror places it.
int First(int size) {
  // The pattern is centred in the 49 cells: size 7 starts at 42 / 2 + 1 = 22, and size 8 at 41 / 2
  // + 1 = 21, the division rounding down.
  return (49 - size) / 2 + 1;
}
int Last(int size) {
  // An odd size is centred on cell 25 and an even one between 24 and 25, hence the two sums: size
  // 7 ends at 50 - 22 = 28 and size 8 at 49 - 21 = 28.
  return size % 2 == 1 ? 50 - First(size) : 49 - First(size);
}
int Mirror(int size, int v) {
  return size % 2 == 1 ? 50 - v : 49 - v;
}

struct SizeCase {
  int height, width;
  int64_t startMs;
};

class ClassicPatterns : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ClassicPatterns, MeetTheRulesOfAnAcceptedPattern) {
  const SizeCase c = GetParam();
  auto rig = MakeRig(c.startMs);
  rig->settings.setNumber("SpinEdit1", c.height);
  rig->settings.setNumber("SpinEdit2", c.width);
  rig->grid.GridFilled = true;
  rig->definitions.EntryCount = 12;
  // Switched on beforehand so that the check for it being off proves the generator did it; the
  // filled flag and the 12 definitions above serve the same way.
  rig->commands.setEnabled("ToolButton12", true);
  DrawPattern(rig->grid, {"###"}, 1, 1);  // left over from an earlier grid
  // Cell 30,30 lies outside the small fields (size 7 spans 22..28), so the generator has to clear
  // the whole matrix and not just the part it draws on.
  rig->grid.CellLetter(30, 30) = 'x';

  ClassicOutcome out = GenerateClassicGrid(rig->ctx);
  ASSERT_EQ(out.result, GenerateResult::Generated);
  const Grid& g = rig->grid;

  int letters = 0;
  for (int x = 1; x <= 49; ++x) {
    for (int y = 1; y <= 49; ++y) {
      EXPECT_EQ(g.CellLetter(x, y), ' ');
      if (!g.isLetter(x, y)) continue;
      ++letters;
      EXPECT_TRUE(x >= First(c.width) && x <= Last(c.width)) << x;
      EXPECT_TRUE(y >= First(c.height) && y <= Last(c.height)) << y;
      // Each axis is tested by itself with its own size, as a 10 by 13 field mirrors rows with the
      // even rule and columns with the odd one.
      EXPECT_TRUE(g.isLetter(Mirror(c.width, x), y)) << x << "," << y;
      EXPECT_TRUE(g.isLetter(x, Mirror(c.height, y))) << x << "," << y;
      // Longer runs would exceed the longest bar that ClassicBarLength hands out, which is also
      // 15.
      EXPECT_LE(RunLength(g, x, y, 'G'), 15);
      EXPECT_LE(RunLength(g, x, y, 'H'), 15);
    }
  }
  EXPECT_EQ(g.LetterCellCount, letters);
  // At least about 60 percent of the field must be letters: a 7 by 7 field needs nearbyint(29.4) =
  // 29 of its 49 cells.
  EXPECT_GE(letters, std::nearbyint(0.6 * c.height * c.width));

  EXPECT_FALSE(g.GridFilled);
  EXPECT_EQ(rig->definitions.EntryCount, 0);
  EXPECT_TRUE(rig->fillEnabled());
  EXPECT_FALSE(rig->commands.enabled("ToolButton12"));
  EXPECT_GT(g.WordCount, 0);
  EXPECT_EQ(rig->solve.totalWords, std::to_string(static_cast<int>(g.WordCount)));
  EXPECT_EQ(rig->solve.gridParameter, FormatGridParameter(g.GridParameter));
  EXPECT_EQ(rig->painter.redraws, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClassicPatterns,
                         ::testing::Values(SizeCase{7, 7, 36'000'000}, SizeCase{7, 7, 1'234'567},
                                           SizeCase{8, 8, 36'000'000}, SizeCase{15, 15, 42},
                                           SizeCase{10, 13, 5'000'000}, SizeCase{16, 9, 70'000'000},
                                           SizeCase{49, 49, 36'000'000}));

// The start time acts as the seed: two equal readings must agree in all 2401 cells, while one 777
// ms later must differ somewhere.
TEST(ClassicGenerator, SameClockReadingSamePattern) {
  auto a = MakeRig(50'000'000);
  auto b = MakeRig(50'000'000);
  auto c = MakeRig(50'000'777);
  for (auto* rig : {a.get(), b.get(), c.get()}) {
    rig->settings.setNumber("SpinEdit1", 11);
    rig->settings.setNumber("SpinEdit2", 11);
    ASSERT_EQ(GenerateClassicGrid(rig->ctx).result, GenerateResult::Generated);
  }
  int same = 0, differ = 0;
  for (int x = 1; x <= 49; ++x) {
    for (int y = 1; y <= 49; ++y) {
      same += a->grid.CellKind(x, y) == b->grid.CellKind(x, y);
      differ += a->grid.CellKind(x, y) != c->grid.CellKind(x, y);
    }
  }
  EXPECT_EQ(same, 49 * 49);
  EXPECT_GT(differ, 0);
}

// The old row of four cells must go although nothing is built in its place, and the fill command
// is tried both off and on to show that it is left alone.
TEST(ClassicGenerator, WithoutAutomaticBuildTheFieldIsLeftEmptyAndFillKeepsItsState) {
  for (bool fillBefore : {false, true}) {
    auto rig = MakeRig();
    rig->settings.setFlag("CheckBox8", false);
    EnableFill(rig->commands, fillBefore);
    DrawPattern(rig->grid, {"####"}, 20, 20);
    EXPECT_EQ(GenerateClassicGrid(rig->ctx).result, GenerateResult::LeftEmpty);
    EXPECT_EQ(CountLetterCells(rig->grid), 0);
    EXPECT_EQ(rig->grid.LetterCellCount, 0);
    EXPECT_EQ(rig->fillEnabled(), fillBefore);
  }
}

TEST(ClassicGenerator, TimeLimitLeavesNoHalfMadePatternToFill) {
  // Ten minutes pass between readings: the five-minute limit ends the first pass.
  auto rig = MakeRig(36'000'000, 600'000);
  EnableFill(rig->commands, true);
  EXPECT_EQ(GenerateClassicGrid(rig->ctx).result, GenerateResult::TimedOut);
  EXPECT_EQ(CountLetterCells(rig->grid), 0);
  EXPECT_EQ(rig->grid.LetterCellCount, 0);
  // Unlike a field left empty on purpose, a timeout turns off a fill command that was on.
  EXPECT_FALSE(rig->fillEnabled());
  EXPECT_TRUE(rig->solve.totalWords.empty());  // no statistics
}

TEST(ClassicGenerator, RunAcrossMidnightIsNoTimeout) {
  // The clock starts 5 ms before midnight and advances 1 ms a reading, so the time of day drops
  // back to zero during the run. Elapsed time taken as a plain difference would then be wrong.
  auto rig = MakeRig(kMsPerDay - 5, 1);
  rig->settings.setNumber("SpinEdit1", 9);
  rig->settings.setNumber("SpinEdit2", 9);
  EXPECT_EQ(GenerateClassicGrid(rig->ctx).result, GenerateResult::Generated);
}

// The upper bound of a step belongs to the shorter bar: 0.03 still gives 3 and 0.031 gives 4, just
// as 0.99 gives 14 and 0.991 gives 15.
TEST(ClassicBarLength, FollowsTheDistributionTable) {
  const struct {
    double r;
    int length;
  } cases[] = {{0.0, 3},   {0.03, 3},  {0.031, 4}, {0.09, 4},   {0.2, 5},    {0.3, 6},
               {0.5, 7},   {0.6, 8},   {0.7, 9},   {0.8, 10},   {0.9, 11},   {0.95, 12},
               {0.97, 13}, {0.98, 14}, {0.99, 14}, {0.991, 15}, {0.9999, 15}};
  for (auto c : cases) EXPECT_EQ(ClassicBarLength(c.r), c.length) << c.r;
}

// ---------------------------------------------------------------------------------------------
// Rotation

TEST(RotateGrid, TurnsKindsAndArrowsOnlyWithoutLetters) {
  Grid grid;
  grid.GridType = gridtype::kScan;
  DrawPattern(grid, {"###", "#.."}, 10, 20);
  // The fourteen codes lie along row 1, so after the turn code k is found at cell (1, k), already
  // translated.
  for (int code = 1; code <= 14; ++code) grid.ArrowCode(code, 1) = code;
  const Grid before = grid;
  GridPainter painter;

  ASSERT_TRUE(RotateGrid(grid, painter));
  for (int x = 1; x <= 49; ++x)
    for (int y = 1; y <= 49; ++y) EXPECT_EQ(grid.CellKind(x, y), before.CellKind(y, x));
  // Arrows are translated as well as moved: 1 and 8 swap, and so do 2 and 14. The translation must
  // be its own inverse, or the second turn below would not restore the codes.
  EXPECT_EQ(grid.ArrowCode(1, 1), 8);
  EXPECT_EQ(grid.ArrowCode(1, 2), 14);
  EXPECT_EQ(grid.ArrowCode(1, 8), 1);
  EXPECT_EQ(grid.ArrowCode(1, 14), 2);

  ASSERT_TRUE(RotateGrid(grid, painter));  // a second turn is the transpose back
  for (int x = 1; x <= 49; ++x) {
    for (int y = 1; y <= 49; ++y) {
      EXPECT_EQ(grid.CellKind(x, y), before.CellKind(x, y));
      EXPECT_EQ(grid.ArrowCode(x, y), before.ArrowCode(x, y));
    }
  }

  grid.CellLetter(10, 20) = 'a';
  EXPECT_FALSE(RotateGrid(grid, painter));
  // Still a letter cell, so the refusal came before anything moved; a turn would have carried it
  // to (21, 10).
  EXPECT_EQ(grid.CellKind(10, 21), kLetterCell);

  // This grid holds no letters, so the refusal can only come from its type.
  Grid estonian;
  estonian.GridType = gridtype::kEstonian;
  DrawPattern(estonian, {"##"}, 1, 1);
  EXPECT_FALSE(RotateGrid(estonian, painter));
  EXPECT_EQ(estonian.CellKind(2, 1), kLetterCell);
}

// A transpose equals a quarter turn here because the pattern is symmetric about both axes. The
// unequal sides, 9 and 15, make a skipped turn visible.
TEST(RotateGrid, GeneratedPatternTurnsByAQuarter) {
  auto rig = MakeRig();
  rig->settings.setNumber("SpinEdit1", 9);
  rig->settings.setNumber("SpinEdit2", 15);
  ASSERT_EQ(GenerateClassicGrid(rig->ctx).result, GenerateResult::Generated);
  const Grid before = rig->grid;
  ASSERT_TRUE(RotateGrid(rig->grid, rig->painter));
  for (int x = 1; x <= 49; ++x)
    for (int y = 1; y <= 49; ++y) ASSERT_EQ(rig->grid.CellKind(x, y), before.CellKind(y, x));
}

// ---------------------------------------------------------------------------------------------
// Symmetry of mouse editing

TEST(MirrorCells, FollowsTheSymmetrySetting) {
  // A mirrored coordinate is the field size plus 1 minus the old one: y = 10 in 49 gives 40, and x
  // = 3 in 35 gives 33. With both axes the cell mirrored twice comes last.
  const CellPos c{3, 10};
  SymmetricCells none = MirrorCells(49, Symmetry::None, c);
  ASSERT_EQ(none.count, 1);
  SymmetricCells x = MirrorCells(49, Symmetry::AxisX, c);
  ASSERT_EQ(x.count, 2);
  EXPECT_EQ(x.cells[1], (CellPos{3, 40}));
  SymmetricCells y = MirrorCells(35, Symmetry::AxisY, c);
  ASSERT_EQ(y.count, 2);
  EXPECT_EQ(y.cells[1], (CellPos{33, 10}));
  SymmetricCells both = MirrorCells(49, Symmetry::BothAxes, c);
  ASSERT_EQ(both.count, 4);
  EXPECT_EQ(both.cells[3], (CellPos{47, 40}));

  Settings settings;
  SetSymmetry(settings, Symmetry::None);
  // The stored number for no symmetry is 3, while 0 means both axes, so a zero must not be read as
  // "none".
  EXPECT_EQ(settings.number("ComboBox3"), 3);
  SetSymmetry(settings, Symmetry::BothAxes);
  EXPECT_EQ(settings.number("ComboBox3"), 0);
}

// ---------------------------------------------------------------------------------------------
// Fixed letters

TEST(FixLetter, FixingAndClearingTheBox) {
  Grid grid;
  GridPainter painter;
  DrawPattern(grid, {"##"}, 5, 5);
  // Starts as a letter so that the 0 seen later proves BeginFixLetter wrote it for a cell without
  // one.
  char shown = 'q';

  EXPECT_FALSE(BeginFixLetter(grid, {1, 1}, shown));
  EXPECT_EQ(grid.CellKind(1, 1), kNoLetter);

  ASSERT_TRUE(BeginFixLetter(grid, {5, 5}, shown));
  EXPECT_EQ(shown, 0);
  // The cell counts as fixed as soon as the box opens, before a letter is chosen; applying 0 is
  // what turns it back into an ordinary letter cell.
  EXPECT_EQ(grid.CellKind(5, 5), kFixedLetter);
  ApplyFixedLetter(grid, {5, 5}, 'k', painter);
  EXPECT_EQ(grid.CellLetter(5, 5), 'k');

  ASSERT_TRUE(BeginFixLetter(grid, {5, 5}, shown));
  EXPECT_EQ(shown, 'k');
  ApplyFixedLetter(grid, {5, 5}, 0, painter);
  EXPECT_EQ(grid.CellKind(5, 5), kLetterCell);
  EXPECT_FALSE(grid.hasLetter(5, 5));
}

TEST(FixLetter, FilledGridKeepsTheFillsLetter) {
  Grid grid;
  GridPainter painter;
  DrawPattern(grid, {"*#"}, 5, 5);
  grid.CellLetter(5, 5) = 'a';
  grid.CellLetter(6, 5) = 'b';
  grid.GridFilled = true;
  // In a filled grid the crossing words rely on the letter, so 'z' is ignored and only the kind of
  // the cell may change; clearing with 0 below likewise keeps 'b'.
  ApplyFixedLetter(grid, {5, 5}, 'z', painter);
  EXPECT_EQ(grid.CellLetter(5, 5), 'a');
  EXPECT_EQ(grid.CellKind(5, 5), kFixedLetter);
  char shown;
  BeginFixLetter(grid, {6, 5}, shown);
  ApplyFixedLetter(grid, {6, 5}, 0, painter);
  EXPECT_EQ(grid.CellLetter(6, 5), 'b');
  EXPECT_EQ(grid.CellKind(6, 5), kLetterCell);
}

TEST(FixLetter, TheBoxTakesOnlyLettersOfTheAlphabetAsSmallLetters) {
  Alphabet alphabet;
  alphabet.count = 2;
  // The letter tables count from 1, so index 0 is left unused.
  alphabet.capitals[1] = 'A';
  alphabet.capitals[2] = 'B';
  alphabet.smalls[1] = 'a';
  alphabet.smalls[2] = 'b';
  EXPECT_EQ(FilterFixerCharacter(alphabet, 'B'), 'b');
  EXPECT_EQ(FilterFixerCharacter(alphabet, 'a'), 'a');
  // A refused character comes back as 0, the same value that ApplyFixedLetter takes as "no
  // letter".
  EXPECT_EQ(FilterFixerCharacter(alphabet, 'c'), 0);
  EXPECT_EQ(FilterFixerCharacter(alphabet, '7'), 0);
}

TEST(RemoveFixedLetters, LettersGoOnlyWhileFillIsEnabled) {
  for (bool fillEnabled : {true, false}) {
    Grid grid;
    CommandStates commands;
    GridPainter painter;
    commands.setEnabled("Solve_Btn", fillEnabled);
    DrawPattern(grid, {"*#*"}, 5, 5);
    grid.CellLetter(5, 5) = 'a';
    ASSERT_TRUE(RemoveFixedLetters(grid, commands, painter));
    EXPECT_EQ(grid.CellKind(5, 5), kLetterCell);
    EXPECT_EQ(grid.CellKind(7, 5), kLetterCell);
    // The kind is reset in both rounds, but the letter is erased only when the fill command is on.
    EXPECT_EQ(grid.hasLetter(5, 5), !fillEnabled);
  }
  Grid twin;
  twin.GridType = gridtype::kCrossTwo;
  DrawPattern(twin, {"*"}, 1, 1);
  CommandStates commands;
  GridPainter painter;
  // A grid of this type is refused outright and its fixed cell stays fixed.
  EXPECT_FALSE(RemoveFixedLetters(twin, commands, painter));
  EXPECT_EQ(twin.CellKind(1, 1), kFixedLetter);
}

}  // namespace
}  // namespace zg
