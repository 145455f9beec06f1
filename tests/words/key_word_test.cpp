#include "words/key_word.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "fixtures/grid_pattern.h"

namespace zg {
namespace {

// A 4 x 2 grid of letters (ASCII stand-ins for the code page's letters):
//   a b a c
//   a # a .      (# a letter cell still empty, . no letter cell)
class KeyWordTest : public ::testing::Test {
 public:
  void SetUp() override {
    grid.FieldSize = 6;
    testing::DrawPattern(grid, {"####", "### "});
    const char* rows[] = {"abac", "a a "};
    for (int y = 1; y <= 2; ++y)
      for (int x = 1; x <= 4; ++x) grid.CellLetter(x, y) = rows[y - 1][x - 1];
  }
  Grid grid;
  Rng rng{777};
  KeyWordCells cells;
};

TEST_F(KeyWordTest, CandidatesAreTheCellsOfTheLetterColumnByColumn) {
  ASSERT_TRUE(PlaceKeyWord(grid, "b", rng, cells));
  EXPECT_EQ(cells.letters[1].count, 1);
  EXPECT_EQ(cells.cellOf(1), (CellPos{2, 1}));
  ASSERT_TRUE(PlaceKeyWord(grid, "ca", rng, cells));
  // The a cells in column order: (1,1), (1,2), (3,1), (3,2).
  EXPECT_EQ(cells.letters[2].count, 4);
  EXPECT_EQ(cells.letters[2].cells[1], (CellPos{1, 1}));
  EXPECT_EQ(cells.letters[2].cells[2], (CellPos{1, 2}));
  EXPECT_EQ(cells.letters[2].cells[3], (CellPos{3, 1}));
  EXPECT_EQ(cells.letters[2].cells[4], (CellPos{3, 2}));
}

TEST_F(KeyWordTest, ARepeatedLetterNeverGetsTheSameCellTwice) {
  // Four a cells for four a's: whatever the draws, all four cells are used once each.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    rng.setSeed(seed);
    ASSERT_TRUE(PlaceKeyWord(grid, "aaaa", rng, cells)) << seed;
    std::set<std::pair<int, int>> used;
    for (int b = 1; b <= 4; ++b) used.insert({cells.cellOf(b).x, cells.cellOf(b).y});
    EXPECT_EQ(used.size(), 4u) << seed;
  }
  // A fifth a has no cell left.
  EXPECT_FALSE(PlaceKeyWord(grid, "aaaaa", rng, cells));
  EXPECT_FALSE(cells.placed);
  EXPECT_EQ(cells.cellOf(1), (CellPos{0, 0}));
}

TEST_F(KeyWordTest, TheLastCandidateIsNeverDrawn) {
  // Random(count - 1) + 1: of two b-like candidates only the first is ever chosen, of four a
  // cells never the fourth, (3,2).
  std::set<std::pair<int, int>> firstChoices;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    rng.setSeed(seed);
    ASSERT_TRUE(PlaceKeyWord(grid, "a", rng, cells));
    firstChoices.insert({cells.cellOf(1).x, cells.cellOf(1).y});
  }
  EXPECT_EQ(firstChoices, (std::set<std::pair<int, int>>{{1, 1}, {1, 2}, {3, 1}}));
}

TEST_F(KeyWordTest, WordsThatCannotBePlaced) {
  struct Case {
    const char* name;
    std::string word;
  };
  for (const Case& c : {Case{"empty", ""}, Case{"letter not in the grid", "abz"},
                        Case{"a letter cell without letter does not count", " "},
                        Case{"longer than a word", std::string(16, 'a')}}) {
    EXPECT_FALSE(PlaceKeyWord(grid, c.word, rng, cells)) << c.name;
    EXPECT_FALSE(cells.placed) << c.name;
  }
}

}  // namespace
}  // namespace zg
