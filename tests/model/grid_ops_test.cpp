/*
 * Draws small patterns on a Grid and checks what the grid operations derive from them: word slots,
 * statistics, crossing sums, start numbers, cleared fields and cell geometry. Results are mostly
 * written back into the Grid, with slots stored from index 1 up to SlotCount, so a test that
 * searches the same grid again sets the count to 0 first. Coordinates are column, then row, and
 * the field in force covers 1..49 with a margin around it. The statistics also fill a
 * SolveControlState with the same figures as text.
 */
#include "model/grid_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/grid_pattern.h"

namespace zg {
namespace {

using testing::DrawPattern;

// A slot without its word, so that search results compare by value with expected lists. x and y
// are the first cell; 'G' runs across and 'H' down.
struct SlotRun {
  int x, y;
  char direction;
  int length;
  bool operator==(const SlotRun&) const = default;
};

// Keeps the stored order, since the lists are compared element by element and the scan order is
// part of what is tested. Index 0 is skipped because slots count from 1.
std::vector<SlotRun> SlotsOf(const Grid& grid) {
  std::vector<SlotRun> runs;
  for (int k = 1; k <= grid.SlotCount; ++k) {
    const Slot& s = grid.WordSlot[k];
    runs.push_back({s.x, s.y, s.direction, s.length});
  }
  return runs;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SlotRun.
void PrintTo(const SlotRun& r, std::ostream* os) {
  *os << "(" << r.x << "," << r.y << "," << r.direction << "," << r.length << ")";
}

// ---------------------------------------------------------------------------------------------
// Word runs

struct RunCase {
  // Becomes part of the generated test name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::vector<std::string_view> rows;
  int x0, y0;
  std::vector<SlotRun> expected;  // column by column, across before down
};

class FindWordRunsTable : public ::testing::TestWithParam<RunCase> {};

TEST_P(FindWordRunsTable, FindsTheRunsInScanOrder) {
  const RunCase& c = GetParam();
  Grid grid;
  int y = c.y0;
  // One row at a time, moving y down: a case with y0 = 5 and three rows fills rows 5 to 7.
  for (std::string_view row : c.rows) DrawPattern(grid, {row}, c.x0, y++);
  EXPECT_EQ(FindWordRuns(grid), SlotStatus::Ok);
  EXPECT_EQ(SlotsOf(grid), c.expected);
}

// In the ring, the across run of row 3 starts in column 1 and so comes before the down run that
// starts in column 3. The two single cells of row 2 give no across run, as a run needs at least
// two cells.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FindWordRunsTable,
    ::testing::Values(
        RunCase{"IsolatedCellIsNoSlot", {"#"}, 10, 10, {}},
        RunCase{"SingleCellBetweenBlocks", {"#.#.#"}, 10, 10, {}},
        RunCase{"AcrossBeforeDownInOneCell",
                {"###", "#..", "#.."},
                5,
                5,
                {{5, 5, 'G', 3}, {5, 5, 'H', 3}}},
        RunCase{"TopLeftEdgeOfField", {"##", "#."}, 1, 1, {{1, 1, 'G', 2}, {1, 1, 'H', 2}}},
        // Runs that end on column and row 49 stop at the margin.
        RunCase{
            "BottomRightEdgeOfField", {".#", "##"}, 48, 48, {{48, 49, 'G', 2}, {49, 48, 'H', 2}}},
        RunCase{"FixedCellsAreLetterCells", {"#*#"}, 3, 3, {{3, 3, 'G', 3}}},
        RunCase{"Ring",
                {"###", "#.#", "###"},
                1,
                1,
                {{1, 1, 'G', 3}, {1, 1, 'H', 3}, {1, 3, 'G', 3}, {3, 1, 'H', 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindWordRuns, RowsOuterAndLengthFilterFollowTheFillsOrder) {
  Grid grid;
  DrawPattern(grid, {"##.###", "#.....", "#....."}, 1, 1);
  FindWordRuns(grid, {.columnsOuter = false});
  EXPECT_EQ(SlotsOf(grid), (std::vector<SlotRun>{{1, 1, 'G', 2}, {1, 1, 'H', 3}, {4, 1, 'G', 3}}));

  // Drops the slots of the first search, so that only the filtered result is compared. The filter
  // of 3 leaves out the two-cell run across at (1,1).
  grid.SlotCount = 0;
  FindWordRuns(grid, {.onlyLength = 3});
  EXPECT_EQ(SlotsOf(grid), (std::vector<SlotRun>{{1, 1, 'H', 3}, {4, 1, 'G', 3}}));

  // The double crossword scans only columns 1..29.
  Grid wide;
  // Occupies columns 30 and 31, the first ones past the limit of 29 passed below.
  DrawPattern(wide, {"##"}, 30, 1);
  FindWordRuns(wide, {.lastColumn = 29});
  EXPECT_EQ(wide.SlotCount, 0);
}

TEST(FindWordRuns, RunOfSixteenStopsWithTheLengthMessageEvenWhenFiltered) {
  Grid grid;
  DrawPattern(grid, {"################"}, 2, 2);
  // The length limit is checked ahead of the filter: a run of 16 is refused even when only words
  // of 3 are wanted, and no slot is stored for it.
  for (int only : {0, 3}) {
    grid.SlotCount = 0;
    EXPECT_EQ(FindWordRuns(grid, {.onlyLength = only}), SlotStatus::WordTooLong);
    EXPECT_EQ(grid.SlotCount, 0);
  }
  EXPECT_EQ(SlotStatusMessage(SlotStatus::WordTooLong),
            "В данной версии Zagadnik длина слов ограничена пятнадцатью знаками");

  // Fifteen is the longest run accepted, one cell less than the pattern above.
  Grid fifteen;
  DrawPattern(fifteen, {"###############"}, 2, 2);
  EXPECT_EQ(FindWordRuns(fifteen), SlotStatus::Ok);
  EXPECT_EQ(SlotsOf(fifteen), (std::vector<SlotRun>{{2, 2, 'G', 15}}));
}

// 2 x 2 blocks, one blank line apart: four slots each.
void DrawBlocks(Grid& grid, int blocks) {
  // Sixteen blocks fit in a row: the last starts in column 1 + 3 * 15 = 46 and ends in 47, inside
  // the 49 columns. Block index 200 goes to column 1 + 3 * 8 = 25, row 1 + 3 * 12 = 37.
  for (int i = 0; i < blocks; ++i)
    DrawPattern(grid, {"##", "##"}, 1 + 3 * (i % 16), 1 + 3 * (i / 16));
}

TEST(FindWordRuns, EightHundredSlotsFitTheEightHundredFirstIsRefused) {
  Grid full;
  DrawBlocks(full, 200);
  EXPECT_EQ(FindWordRuns(full), SlotStatus::Ok);
  EXPECT_EQ(full.SlotCount, 800);
  // 200 blocks of four slots fill the table exactly, so one more slot is refused and the count
  // stays put.
  EXPECT_EQ(AppendSlot(full, 1, 1, 'G', 2), SlotStatus::TooManySlots);
  EXPECT_EQ(full.SlotCount, 800);

  Grid over;
  DrawBlocks(over, 201);
  EXPECT_EQ(FindWordRuns(over), SlotStatus::TooManySlots);
  // The search stops at the first slot of the last block; the 800 found before it remain in the
  // grid.
  EXPECT_EQ(over.SlotCount, 800);
  EXPECT_EQ(SlotStatusMessage(SlotStatus::TooManySlots),
            "В данной версии Zagadnik  максимальное количество слов в сетке -800");
}

// ---------------------------------------------------------------------------------------------
// Statistics

TEST(ComputeGridStatistics, RingOfFourWords) {
  Grid grid;
  DrawPattern(grid, {"###", "#.#", "###"}, 1, 1);
  SolveControlState solve;
  ComputeGridStatistics(grid, 0, solve);

  EXPECT_EQ(grid.WordCount, 4);
  EXPECT_EQ(grid.WordsByLength[3], 4);
  // The corners belong to an across and a down word and are marked 2; a cell in the middle of a
  // side belongs to one word and keeps 0.
  for (auto [x, y] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) EXPECT_EQ(grid.CrossMark(x, y), 2);
  EXPECT_EQ(grid.CrossMark(2, 1), 0);
  // Four single crossings in lines: 2 each, along columns and rows: 16.
  const double expected = std::sqrt(std::sqrt(std::sqrt(8.0))) * (16.0 / 4) / 10;
  // Eighth root of the 8 letters, times the crossing weight per word, divided by 10: 1.297 * 4 /
  // 10 = 0.519, which is shown as 0.52 padded to five characters.
  EXPECT_DOUBLE_EQ(grid.GridParameter, expected);
  EXPECT_EQ(solve.gridParameter, " 0.52");
  EXPECT_EQ(solve.totalWords, "4");
  EXPECT_EQ(solve.table[1][2], "4");  // length 3 in row 2
  EXPECT_EQ(solve.table[1][1], "");
  EXPECT_EQ(grid.RoundedWordCount, 4);
}

TEST(ComputeGridStatistics, StretchesOfCrossingsWeighKTimesKPlusOne) {
  Grid grid;
  // Each cell is a crossing here, so stretches are as long as the words: 3 * (2 * 3) + 2 * (3 * 4)
  // = 18 + 24 = 42.
  DrawPattern(grid, {"###", "###"}, 20, 20);
  SolveControlState solve;
  ComputeGridStatistics(grid, 0, solve);
  EXPECT_EQ(grid.WordCount, 5);  // two across of 3, three down of 2
  // Columns: three stretches of 2 (6 each); rows: two stretches of 3 (12 each).
  const double expected = std::sqrt(std::sqrt(std::sqrt(6.0))) * (42.0 / 5) / 10;
  EXPECT_DOUBLE_EQ(grid.GridParameter, expected);
}

TEST(ComputeGridStatistics, DoubleCellsCountTwoLettersEach) {
  Grid grid;
  grid.GridType = gridtype::kCrossTwo;
  DrawPattern(grid, {"##...#"}, 3, 3);  // two double cells, then a lone one
  SolveControlState solve;
  ComputeGridStatistics(grid, 0, solve);
  // Two neighbouring double cells form one word of 4 letters. The lone double cell holds two
  // letters but is still no word, so length 2 stays at 0.
  EXPECT_EQ(grid.WordCount, 1);
  EXPECT_EQ(grid.WordsByLength[4], 1);
  EXPECT_EQ(grid.WordsByLength[2], 0);

  // Eight double cells make 16 letters: a word, but outside the length table.
  Grid longRow;
  longRow.GridType = gridtype::kCrossTwo;
  DrawPattern(longRow, {"########"}, 1, 1);
  ComputeGridStatistics(longRow, 0, solve);
  EXPECT_EQ(longRow.WordCount, 1);
  for (int n : longRow.WordsByLength) EXPECT_EQ(n, 0);
}

TEST(ComputeGridStatistics, TwoProverbLinesAreNotCountedAsWords) {
  Grid grid;
  grid.GridType = gridtype::kLine;
  DrawPattern(grid, {"#####", "#####", "#####"}, 23, 24);
  SolveControlState solve;
  // The second argument is taken off the word count; the other tests pass 0, which leaves the
  // count whole.
  ComputeGridStatistics(grid, 3, solve);
  EXPECT_EQ(grid.WordCount, 5);  // 3 across + 5 down - 3 lines
  EXPECT_EQ(solve.totalWords, "5");
}

TEST(ComputeGridStatistics, ParameterIsZeroWithoutWordsOrLetters) {
  SolveControlState solve;
  Grid empty;
  ComputeGridStatistics(empty, 0, solve);
  // The weight is divided by the word count, so a grid without words needs its own answer of 0
  // instead of an undefined quotient.
  EXPECT_EQ(empty.GridParameter, 0);
  EXPECT_EQ(solve.gridParameter, " 0.00");

  Grid lonely;
  // Four cells without neighbours: there are letters but no words, unlike the empty grid above.
  DrawPattern(lonely, {"#.#", "...", "#.#"}, 1, 1);
  ComputeGridStatistics(lonely, 0, solve);
  EXPECT_EQ(lonely.WordCount, 0);
  EXPECT_EQ(lonely.GridParameter, 0);
  EXPECT_EQ(solve.totalWords, "0");
}

TEST(ComputeGridStatistics, LongWordsGoToTheThirdColumnAndOldCountsAreCleared) {
  Grid grid;
  DrawPattern(grid, {"#########"}, 1, 1);         // 9
  DrawPattern(grid, {"###############"}, 1, 3);   // 15
  DrawPattern(grid, {"################"}, 1, 5);  // 16: a word without a length column
  SolveControlState solve;
  solve.table[1][3] = "7";  // left over from an earlier pattern
  ComputeGridStatistics(grid, 0, solve);
  EXPECT_EQ(grid.WordCount, 3);
  // In this column the row is the length minus 8: 9 goes to row 1 and 15 to row 7. The word of 16
  // has no row but is counted in WordCount.
  EXPECT_EQ(solve.table[3][1], "1");
  EXPECT_EQ(solve.table[3][7], "1");
  EXPECT_EQ(solve.table[1][3], "");
}

// ---------------------------------------------------------------------------------------------
// Crossing index and numbering

TEST(IndexCrossings, CrossingCellsHoldTheSumOfTheirTwoSlots) {
  Grid grid;
  DrawPattern(grid, {"###", "#.#", "###"}, 1, 1);
  SolveControlState solve;
  ComputeGridStatistics(grid, 0, solve);
  FindWordRuns(grid);            // 1: G(1,1) 2: H(1,1) 3: G(1,3) 4: H(3,1)
  // The hole of the ring belongs to no slot, so the old value vanishes only if indexing also
  // clears cells outside the words.
  grid.CrossSlotSum(2, 2) = 99;  // stale
  IndexCrossings(grid);
  EXPECT_EQ(grid.CrossSlotSum(1, 1), 1 + 2);
  EXPECT_EQ(grid.CrossSlotSum(3, 1), 1 + 4);
  EXPECT_EQ(grid.CrossSlotSum(1, 3), 2 + 3);
  // The sum lets either slot lead to the other: at (3,3) it is 7, so coming from slot 3 the
  // crossing word is 7 - 3 = 4.
  EXPECT_EQ(grid.CrossSlotSum(3, 3), 3 + 4);
  EXPECT_EQ(grid.CrossSlotSum(2, 1), 0);
  EXPECT_EQ(grid.CrossSlotSum(2, 2), 0);
}

TEST(NumberWords, OneNumberPerStartCellRowByRow) {
  Grid grid;
  DrawPattern(grid, {"###", "#.#", "###"}, 1, 1);
  // Works from the cells alone, with no slot search before it. A cell gets a number only where a
  // word starts, so (3,3), where two words end, gets none.
  CellMatrix<int> n = NumberWords(grid);
  EXPECT_EQ(n(1, 1), 1);  // across and down
  EXPECT_EQ(n(3, 1), 2);
  EXPECT_EQ(n(1, 3), 3);
  EXPECT_EQ(n(2, 1), 0);
  EXPECT_EQ(n(3, 3), 0);
}

TEST(NumberWords, TwoProverbLinesNumberOnlyDownWords) {
  Grid grid;
  DrawPattern(grid, {"###", "###"}, 1, 1);
  CellMatrix<int> cross = NumberWords(grid);
  // The top row takes 1 to 3 for its down words, and the second row's across word takes 4. As
  // proverb lines, rows are not numbered, so (1,2) then has no start.
  EXPECT_EQ(cross(1, 2), 4);
  grid.GridType = gridtype::kLine;
  CellMatrix<int> line = NumberWords(grid);
  EXPECT_EQ(line(3, 1), 3);
  EXPECT_EQ(line(1, 2), 0);
}

// ---------------------------------------------------------------------------------------------
// Field resets and geometry

TEST(ResetField, FullResetClearsKindsMarksArrowsAndLetters) {
  Grid grid;
  // Includes margin cells on both sides of the field: the full reset reaches -5 but leaves 50
  // alone.
  for (int v : {-5, 1, 49, 50}) {
    grid.CellKind(v, v) = 1;
    grid.CrossMark(v, v) = 2;
    grid.ArrowCode(v, v) = 3;
    grid.CellLetter(v, v) = 'a';
  }
  // Copied before the reset, so that both kinds of reset start from the same filled cells.
  Grid partial = grid;
  ResetField(grid, FieldReset::Full);
  for (int v : {-5, 1, 49}) {
    EXPECT_EQ(grid.CellKind(v, v), 0);
    EXPECT_EQ(grid.CrossMark(v, v), 0);
    EXPECT_EQ(grid.ArrowCode(v, v), 0);
    EXPECT_EQ(grid.CellLetter(v, v), ' ');
  }
  EXPECT_EQ(grid.CellKind(50, 50), 1);  // beyond the field size in force

  ResetField(partial, FieldReset::LettersAndArrows);
  EXPECT_EQ(partial.CellKind(1, 1), 1);
  EXPECT_EQ(partial.CrossMark(1, 1), 2);
  EXPECT_EQ(partial.ArrowCode(1, 1), 0);
  EXPECT_EQ(partial.CellLetter(1, 1), ' ');
}

TEST(ClearGrid, EmptiesCellsAndEverySlot) {
  Grid grid;
  // Lies far past column 49: unlike the field reset, clearing the grid covers cells beyond the
  // size in force.
  grid.CellKind(70, 70) = 1;
  grid.CellLetter(3, 4) = 'x';
  // The last slot is filled without raising SlotCount, so it is emptied only if clearing goes
  // through the whole slot table and not just the slots in use.
  grid.WordSlot[800] = {5, 6, 'H', 7, "word"};
  ClearGrid(grid);
  EXPECT_EQ(grid.CellKind(70, 70), 0);
  EXPECT_EQ(grid.CellLetter(3, 4), ' ');
  EXPECT_EQ(grid.WordSlot[800].direction, ' ');
  EXPECT_EQ(grid.WordSlot[800].length, 0);
  EXPECT_TRUE(grid.WordSlot[800].word.empty());
}

TEST(Geometry, CellSizesAndCellsUnderPoints) {
  // The three sizes fit 12 + 2.4 * (zoom - 1), rounded to the nearest: 40.8, 12 and 16.8.
  EXPECT_EQ(CellSizeForZoom(13), 41);
  EXPECT_EQ(CellSizeForZoom(1), 12);
  EXPECT_EQ(CellSizeForZoom(3), 17);  // 16.8

  Grid grid;
  EXPECT_EQ(ColumnWidth(grid, 41), 41);
  grid.GridType = gridtype::kCrossTwo;
  EXPECT_EQ(ColumnWidth(grid, 41), 68);

  // Points count from 0 and cells from 1, so a column is x / width + 1 in whole numbers: 40 / 41 +
  // 1 = 1, while 41 / 41 + 1 = 2. The first pixel past a cell belongs to the next one.
  EXPECT_EQ(CellFromPoint(0, 0, 41, 41), (CellPos{1, 1}));
  EXPECT_EQ(CellFromPoint(40, 41, 41, 41), (CellPos{1, 2}));
  EXPECT_EQ(CellFromPoint(68, 40, 68, 41), (CellPos{2, 1}));
}

}  // namespace
}  // namespace zg
