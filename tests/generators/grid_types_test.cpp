/*
 * Drives the change of grid type and the making of a new grid, and checks what each of them
 * resets, keeps and switches. Selecting another type clears the old contents, applies the new
 * type's field size, view offsets, labels and commands, and has its pattern generated. A new grid
 * clears and generates again under the type already set. A fresh rig is on "cross", so tests for
 * other types select theirs first. Leftovers are planted before a call, so that the checks after
 * it show they were removed.
 */
#include "generators/grid_types.h"

#include <gtest/gtest.h>

#include "fixtures/grid_pattern.h"
#include "generators/generator_rig.h"

namespace zg {
namespace {

using testing::DrawPattern;
using testing::MakeRig;

TEST(GridTypes, TableHoldsTheTenTypesWithTheirMenuItems) {
  ASSERT_EQ(GridTypes().size(), 10u);
  CommandStates commands;
  for (const GridTypeInfo& t : GridTypes()) {
    EXPECT_TRUE(commands.has(t.control)) << t.control;
    // Compares addresses: the lookup must return the table's own entry and not a copy. Two entries
    // with the same id would fail here too, since the lookup can return only one of them.
    EXPECT_EQ(FindGridType(t.id), &t);
  }
  EXPECT_EQ(FindGridType("nonsense"), nullptr);
  EXPECT_EQ(FindGridType("cicross6")->fieldSize, 35);
}

TEST(SelectGridType, ChoosingTheCurrentTypeChangesNothing) {
  auto rig = MakeRig();
  DrawPattern(rig->grid, {"###"}, 20, 20);
  rig->view.scrollSaved = true;
  // A fresh rig is already on this type, so the call must leave the drawn pattern alone and report
  // no change.
  TypeSetupOutcome out = SelectGridType(rig->ctx, "cross");
  EXPECT_FALSE(out.changed);
  EXPECT_EQ(rig->grid.CellKind(21, 20), kLetterCell);
  EXPECT_EQ(rig->painter.redraws, 0);
  EXPECT_FALSE(rig->view.scrollSaved);  // the saved scroll position is forgotten all the same
}

TEST(SelectGridType, SixCellCyclocrosswordUsesTheSmallFieldAndBackAgain) {
  auto rig = MakeRig();
  rig->commands.setEnabled("Opr_Btn", true);
  rig->commands.setEnabled("ToolButton14", true);
  rig->definitionsWindow.visible = true;
  rig->fillPosition = 17;
  // Column and row 40 lie outside the 35-cell field that follows. The reset has to cover the old
  // size, or these cells would still be there when the field grows back to 49.
  DrawPattern(rig->grid, {"###"}, 40, 40);
  rig->grid.ArrowCode(3, 3) = 4;

  TypeSetupOutcome out = SelectGridType(rig->ctx, "cicross6");
  EXPECT_TRUE(out.changed);
  EXPECT_EQ(out.result, GenerateResult::Generated);
  EXPECT_EQ(rig->grid.FieldSize, 35);
  EXPECT_EQ(rig->grid.GridType, "cicross6");
  EXPECT_EQ(rig->grid.PreviousGridType, "cross");
  EXPECT_EQ(rig->grid.CellKind(40, 40), kNoLetter);  // reset over the old 49-cell field
  EXPECT_EQ(rig->grid.ArrowCode(3, 3), 0);
  EXPECT_EQ(rig->view.areaColour, (std::array<int, 3>{152, 125, 46}));
  // Whole-number division: 41 / 2 is 20 here, and 41 * 4 / 7 for the classic type below is 164 / 7
  // = 23.
  EXPECT_EQ(rig->view.letterOffsetX, 41 / 2);
  EXPECT_FALSE(rig->commands.enabled("Opr_Btn"));
  EXPECT_FALSE(rig->commands.enabled("ToolButton14"));
  EXPECT_FALSE(rig->commands.enabled("N40"));
  EXPECT_TRUE(rig->commands.enabled("N42"));
  EXPECT_FALSE(rig->definitionsWindow.visible);
  EXPECT_EQ(rig->fillPosition, 0);
  EXPECT_EQ(rig->solve.labels[0], "Параметр сетки");

  out = SelectGridType(rig->ctx, "cross");
  EXPECT_EQ(out.result, GenerateResult::Generated);
  EXPECT_EQ(rig->grid.FieldSize, 49);
  EXPECT_EQ(rig->grid.PreviousGridType, "cicross6");
  EXPECT_GT(rig->grid.LetterCellCount, 0);
  EXPECT_TRUE(rig->fillEnabled());
  EXPECT_EQ(rig->view.letterOffsetX, 41 * 4 / 7);
  EXPECT_EQ(rig->view.scroll, GridViewState::Scroll::Centre);
}

TEST(SelectGridType, FourCellCyclocrosswordKeepsTheCellKinds) {
  auto rig = MakeRig();
  DrawPattern(rig->grid, {"##"}, 10, 10);
  rig->grid.CellLetter(10, 10) = 'a';
  SelectGridType(rig->ctx, "cicross4");
  EXPECT_EQ(rig->grid.CellLetter(10, 10), ' ');
  // Its generator, not the reset, writes the kinds: the old cell goes, the 3 x 3 pattern comes.
  EXPECT_EQ(rig->grid.CellKind(10, 10), kNoLetter);
  // Two 2 x 2 rings that share one cell hold 4 + 4 - 1 = 7 letters.
  EXPECT_EQ(rig->grid.LetterCellCount, 7);
}

TEST(SelectGridType, ScanwordFrameEnablesTheLayoutCommands) {
  auto rig = MakeRig();
  // Switched off first, so that the true checked below has to come from the selection.
  rig->commands.setEnabled("N56", false);
  TypeSetupOutcome out = SelectGridType(rig->ctx, "scancross");
  EXPECT_EQ(out.result, GenerateResult::Generated);
  EXPECT_EQ(rig->grid.LetterCellCount, 9);
  for (const char* name : {"N29", "N39", "Solve_Btn", "N44", "N56", "N40", "N42", "N902", "N41"})
    EXPECT_TRUE(rig->commands.enabled(name)) << name;
  EXPECT_TRUE(rig->commands.enabled("ToolButton12"));
}

TEST(SelectGridType, LeavingTheScanwordPutsItsArrowMenuAway) {
  auto rig = MakeRig();
  SelectGridType(rig->ctx, "scancross");
  // Asserted and not just expected: if the menu had never been on, finding it off after the next
  // selection would prove nothing.
  ASSERT_TRUE(rig->commands.enabled("N41"));
  SelectGridType(rig->ctx, "cross");
  for (const char* name : {"N41", "N39", "N29"}) EXPECT_FALSE(rig->commands.enabled(name)) << name;
}

TEST(SelectGridType, FillwordCountsLettersAndCircularScrollsToTheCorner) {
  auto rig = MakeRig();
  SelectGridType(rig->ctx, "filcross");
  EXPECT_EQ(rig->solve.labels, (std::array<std::string, 4>{"", "Общее количество букв", "",
                                                           "Затраченное время, сек"}));
  EXPECT_EQ(rig->grid.LetterCellCount, 81);

  // Written by hand between two selections, so the empty text afterwards shows that a type change
  // clears the statistics table.
  rig->solve.table[1][2] = "5";
  SelectGridType(rig->ctx, "escross");
  EXPECT_EQ(rig->solve.table[1][2], "");

  // Turned on by hand, so the false below must come from selecting the circular type.
  rig->commands.setEnabled("ToolButton12", true);
  SelectGridType(rig->ctx, "crucross");
  EXPECT_FALSE(rig->commands.enabled("ToolButton12"));
  EXPECT_EQ(rig->view.scroll, GridViewState::Scroll::TopLeft);
  // 41 * 5 / 14 is 205 / 14, cut down to 14.
  EXPECT_EQ(rig->view.letterOffsetY, 41 * 5 / 14);
}

TEST(NewGrid, ClearsWordsAndDefinitionsAndGeneratesAgain) {
  auto rig = MakeRig();
  ASSERT_TRUE(SelectGridType(rig->ctx, "escross").changed);
  rig->grid.SlotCount = 3;
  // Setting the counters to 0 would not remove the words and texts stored behind them. The checks
  // after NewGrid therefore look into WordSlot[2] and entries[2] as well as at SlotCount and
  // EntryCount.
  rig->grid.WordSlot[2] = {24, 24, 'G', 3, "abc"};
  rig->grid.CellLetter(24, 24) = 'a';
  rig->definitions.EntryCount = 2;
  rig->definitions.entries[1] = {1, 'G', "Abc", "text"};
  rig->definitions.entries[2] = {2, 'H', "Def", "more"};
  rig->solve.totalWords = "3";
  rig->solve.foundWords = "3";
  rig->solve.progress = 100;
  rig->commands.setEnabled("Opr_Btn", true);
  rig->fillPosition = 3;

  EXPECT_EQ(NewGrid(rig->ctx), GenerateResult::Generated);
  EXPECT_EQ(rig->grid.SlotCount, 0);
  EXPECT_TRUE(rig->grid.WordSlot[2].word.empty());
  EXPECT_EQ(rig->grid.CellLetter(24, 24), ' ');
  EXPECT_EQ(rig->grid.LetterCellCount, 9);
  EXPECT_EQ(rig->definitions.EntryCount, 0);
  EXPECT_TRUE(rig->definitions.entries[2].answer.empty());
  EXPECT_EQ(rig->definitions.entries[2].number, 0);
  EXPECT_TRUE(rig->solve.totalWords.empty());
  EXPECT_TRUE(rig->solve.foundWords.empty());
  EXPECT_EQ(rig->solve.progress, 0);
  EXPECT_FALSE(rig->commands.enabled("Opr_Btn"));
  EXPECT_EQ(rig->fillPosition, 0);
  EXPECT_TRUE(rig->fillEnabled());  // the frame has more than four cells
  EXPECT_EQ(rig->grid.GridType, "escross");
}

// The selection builds a frame and turns the layout commands on. The automatic build is switched
// off only after that, so NewGrid ends with no letters and has to turn the commands off again. N41
// stays on, as the type is still the scanword.
TEST(NewGrid, ScanwordWithoutAFrameLeavesItsCommandsOff) {
  auto rig = MakeRig();
  SelectGridType(rig->ctx, "scancross");
  rig->settings.setFlag("CheckBox15", false);
  rig->commands.setEnabled("N35", true);
  NewGrid(rig->ctx);
  EXPECT_EQ(rig->grid.LetterCellCount, 0);
  for (const char* name : {"N29", "N39", "Solve_Btn", "N44", "N56", "N58", "N35", "N36"})
    EXPECT_FALSE(rig->commands.enabled(name)) << name;
  EXPECT_TRUE(rig->commands.enabled("N41"));
}

TEST(NewGrid, ClassicPatternIsMadeAgain) {
  auto rig = MakeRig();
  DrawPattern(rig->grid, {"#"}, 1, 1);  // a lone cell no generator would leave
  rig->settings.setNumber("SpinEdit1", 9);
  rig->settings.setNumber("SpinEdit2", 9);
  EXPECT_EQ(NewGrid(rig->ctx), GenerateResult::Generated);
  EXPECT_EQ(rig->grid.CellKind(1, 1), kNoLetter);
  // A lower bound, not an exact count: 60 % of 81 is 48.6, and 49 is the next whole number.
  EXPECT_GE(rig->grid.LetterCellCount, 49);  // 60 % of 81
  // NewGrid empties this text when it clears the old grid, so a value here shows that the
  // statistics ran on the new pattern.
  EXPECT_FALSE(rig->solve.totalWords.empty());
}

}  // namespace
}  // namespace zg
