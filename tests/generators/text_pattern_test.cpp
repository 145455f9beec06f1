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
  };
  for (const auto& c : cases) {
    Grid grid;
    grid.CellKind(1, 1) = kLetterCell;
    auto r = PlaceTextPattern(c.lines, c.scanword, grid, "p.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    EXPECT_EQ(grid.CellKind(1, 1), kLetterCell);
  }
}

}  // namespace
}  // namespace zg
