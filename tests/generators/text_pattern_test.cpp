#include "generators/text_pattern.h"

#include <gtest/gtest.h>

namespace zg {
namespace {

TEST(TextPattern, PlacesCentredLikeTheGenerators) {
  Grid grid;
  auto r = PlaceTextPattern({"..#", "#..", "..."}, false, grid, "p.txt");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.left, 24);  // (49 - 3) div 2 + 1
  EXPECT_EQ(r.top, 24);
  EXPECT_EQ(grid.CellKind(24, 24), kLetterCell);
  EXPECT_EQ(grid.CellKind(26, 24), kNoLetter);
  EXPECT_EQ(grid.CellKind(24, 25), kNoLetter);
  EXPECT_EQ(grid.CellKind(26, 26), kLetterCell);
  EXPECT_EQ(grid.LetterCellCount, 7);
}

TEST(TextPattern, ScanwordDigitsAndLettersAreArrows) {
  Grid grid;
  auto r = PlaceTextPattern({"1..", "e.."}, true, grid, "p.txt");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(grid.ArrowCode(r.left, r.top), 1);
  EXPECT_EQ(grid.ArrowCode(r.left, r.top + 1), 14);
  EXPECT_EQ(grid.CellKind(r.left, r.top), kNoLetter);
}

TEST(TextPattern, DamagedPatternsAreRefusedNamingTheLineAndLeaveTheGrid) {
  struct Case {
    std::vector<std::string> lines;
    bool scanword;
    const char* fragment;
  } cases[] = {
      {{"...", ".."}, false, "строка 2"},
      {{"...", ".x."}, false, "строка 2"},
      {{"..1"}, false, "строка 1"},
      {{std::string(50, '.')}, false, "больше поля"},
      {{}, false, "пуст"},
      {{"..", "", ".."}, false, "строка 2"},
      // A byte that is no pattern character is named by its code, so a NUL or a control byte
      // does not end up inside the message.
      {{"....", std::string("..\0a", 4)}, false, "знак с кодом 0 в позиции 3"},
      {{".\x1b."}, true, "знак с кодом 27"},
      {{".\xc0."}, false, "знак с кодом 192"},
      {{".x."}, false, "знак «x» в позиции 2"},
  };
  for (const auto& c : cases) {
    Grid grid;
    grid.CellKind(1, 1) = kLetterCell;
    auto r = PlaceTextPattern(c.lines, c.scanword, grid, "p.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\0'), std::string::npos);
    EXPECT_EQ(grid.CellKind(1, 1), kLetterCell);
  }
}

// A field size beyond the cell matrices (no type sets one, but the grid file's field is a byte)
// still places the pattern inside them.
TEST(TextPattern, OversizedFieldKeepsThePatternInsideTheMatrices) {
  Grid grid;
  grid.FieldSize = 200;
  // Rows of 13 letters between blocks: only the width is at fault.
  std::string row;
  while (row.size() < static_cast<size_t>(kFieldMax + 1)) row += row.size() % 14 == 13 ? '#' : '.';
  auto wide = PlaceTextPattern({row}, false, grid, "p.txt");
  EXPECT_FALSE(wide.ok);
  EXPECT_NE(wide.error.find("больше поля 65"), std::string::npos) << wide.error;
  row.pop_back();
  auto r = PlaceTextPattern({row}, false, grid, "p.txt");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(grid.CellKind(kFieldMax, r.top), kLetterCell);
}

// A word longer than 15 letters cannot be filled: the pattern is refused where it holds one
// (it was an engine stop, exit 4, not bad input).
TEST(TextPattern, ARunLongerThanAWordIsRefusedWithItsPlace) {
  struct Case {
    std::vector<std::string> lines;
    const char* expected;
  };
  const std::string sixteen(16, '.');
  const Case cases[] = {
      {{"#" + sixteen, "#" + std::string(16, '#')}, "строка 1: ряд из 16 клеток для букв с позиции 2"},
      {std::vector<std::string>(16, "#.#"), "строка 1: столбец 2: 16 клеток для букв подряд"},
  };
  for (const Case& c : cases) {
    Grid grid;
    auto r = PlaceTextPattern(c.lines, false, grid, "p.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
  Grid grid;
  auto fifteen = PlaceTextPattern(std::vector<std::string>(15, std::string(15, '.')), false, grid, "p.txt");
  EXPECT_TRUE(fifteen.ok) << fifteen.error;
}

}  // namespace
}  // namespace zg
