/*
 * Checks undo and redo of grid edits together with the definition list. Each edit records the
 * state first and changes it afterwards, and whole states are compared through their JSON text.
 * One test walks a long mixed sequence back to its start and forward again; the other covers the
 * step limit, the loss of redo after a new change, and clearing.
 */
#include "words/grid_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/grid_ops.h"
#include "words/grid_file.h"
#include "words/word_operations.h"
#include "words/words_test_support.h"

namespace zg {
namespace {

class GridHistoryTest : public testing::WordsTest {
 public:
  std::string file() const { return GridToJson(grid, list, CodePage::Cp1251); }
  // Remembers the state, then changes it.
  void edit(const std::function<void()>& change) {
    // The order matters: recorded after the change, the step would bring back the changed state
    // and undo would do nothing.
    history.record(grid, list);
    change();
  }
  GridHistory history;
};

TEST_F(GridHistoryTest, LongMixedSequenceUndoneToTheStartGivesTheOriginalFile) {
  put(1, 1, 'G', "арбуз");
  slot(1, 1, 'G', "арбуз");
  dictionary({"1\t\tАрбуз\tБахчевая культура", "1\t\tАмпер\tЕдиница силы тока"});
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  const std::string original = file();

  std::vector<std::string> states{original};
  for (int round = 0; round < 12; ++round) {
    // Painted cells, a fixed letter, a word replaced and deleted, an arrow, the whole grid cleared.
    edit([&] { grid.CellKind(2 + round, 3) = kLetterCell; });
    edit([&] {
      grid.CellKind(1, 2) = kFixedLetter;
      grid.CellLetter(1, 2) = Cp("ж")[0];
    });
    // After "Очистить сетку" the slot is gone; the word steps then change nothing.
    edit([&] {
      if (auto t = TargetOfSlot(grid, 1))
        ApplyAlternative(grid, list, WordOperation::Change, *t, Cp("Арбуз"),
                         AlternativeLine{Cp("ампер"), Cp("Ампер"), Cp("Единица силы тока"), 1, 2, false}, alphabet);
    });
    edit([&] {
      if (auto t = TargetOfSlot(grid, 1)) DeleteWord(grid, list, *t, alphabet);
    });
    edit([&] { grid.ArrowCode(7, 7) = 1 + round % 14; });
    edit([&] { put(1, 1, 'G', "арбуз"); grid.WordSlot[1].word = Cp("арбуз"); });
    // Runs in rounds 3, 7 and 11, so undo also has to bring back a grid and list that were wiped.
    if (round % 4 == 3) edit([&] { ClearGrid(grid); list.clear(); });
  }
  const std::string last = file();
  ASSERT_NE(last, original);
  const int steps = history.undoSteps();
  // Six edits in each of 12 rounds plus three clearings make 75. Edits that change nothing count
  // too.
  ASSERT_EQ(steps, 12 * 6 + 3);
  for (int i = 0; i < steps; ++i) ASSERT_TRUE(history.undo(grid, list)) << i;
  EXPECT_FALSE(history.undo(grid, list));
  EXPECT_EQ(file(), original);
  for (int i = 0; i < steps; ++i) ASSERT_TRUE(history.redo(grid, list)) << i;
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(file(), last);
}

TEST_F(GridHistoryTest, KeepsTheLatestStepsAndANewChangeDropsRedo) {
  // Twenty more edits than the limit are made, so the oldest must be dropped.
  for (int i = 1; i <= kMaxUndoSteps + 20; ++i) edit([&] { grid.CellKind(1 + i % 60, 1 + i / 60) = kLetterCell; });
  EXPECT_EQ(history.undoSteps(), kMaxUndoSteps);
  ASSERT_TRUE(history.undo(grid, list));
  ASSERT_TRUE(history.canRedo());
  edit([&] { grid.CellKind(50, 50) = kLetterCell; });
  EXPECT_FALSE(history.canRedo());
  history.clear();
  EXPECT_FALSE(history.canUndo());
  // Clearing the history forgets the steps but leaves the grid alone.
  EXPECT_EQ(grid.CellKind(50, 50), kLetterCell);
}

}  // namespace
}  // namespace zg
