#include "fill/double_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "fill/fill_test_support.h"
#include "fill/session.h"
#include "generators/grid_types.h"

namespace zg {
namespace {

using testing::CommandRig;
using testing::FillRig;
using testing::kMainDictionary;

DoubleFill& Engine(Workspace& ws) {
  if (!dynamic_cast<DoubleFill*>(ws.fill.engine.get()))
    ws.fill.engine = std::make_unique<DoubleFill>();
  return static_cast<DoubleFill&>(*ws.fill.engine);
}

void Start(FillRig& rig) {
  rig.ws.grid.GridType = gridtype::kCrossTwo;
  rig.ws.fill.abortFlag = false;
  rig.ws.fill.startOk = true;
  Engine(rig.ws).prepare(rig.ws, true);
}

// Both letters of every cell agree with every slot through it, and no word stands twice.
::testing::AssertionResult DoubleFillIsConsistent(const Grid& g) {
  std::set<std::string> seen;
  for (int k = 1; k <= g.SlotCount; ++k) {
    const Slot& s = g.WordSlot[k];
    if (static_cast<int>(s.word.size()) != s.length)
      return ::testing::AssertionFailure() << "slot " << k << " holds '" << s.word << "'";
    if (!seen.insert(s.word).second)
      return ::testing::AssertionFailure() << "'" << s.word << "' twice";
    for (int i = 0; i < s.length / 2; ++i) {
      const int x = s.x + (s.direction == 'G' ? i : 0), y = s.y + (s.direction == 'G' ? 0 : i);
      if (g.CellLetter(x, y) != s.word[2 * i] || g.CellLetter2(x, y) != s.word[2 * i + 1])
        return ::testing::AssertionFailure() << "slot " << k << " cell " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(DoubleFillInit, FindsSlotsByTheFixedLengthOrderAndWeighsTheirCrossings) {
  FillRig rig;
  rig.setWords({"abcd", "abcdef", "abcdefgh"});
  // Apart: a run of 2 cells (4 letters), one of 4 (8 letters), one of 3 (6 letters), a single
  // cell. Then a cross of a 3-cell run across and two 2-cell runs down from its ends.
  rig.draw({"##.####.###.#", ".............", "###..........", "#.#.........."}, 1, 1);
  Start(rig);
  ASSERT_TRUE(rig.ws.fill.running);
  const Grid& g = rig.ws.grid;
  ASSERT_EQ(g.SlotCount, 6);
  DoubleFill& engine = Engine(rig.ws);
  // The crossed slots come first by weight: the across run (2 crossings, 6 letters) then the two
  // down runs (1 crossing, 4 letters). The exchange sort leaves the others, of weight 0, out of
  // their pass order 8, 6, 4.
  EXPECT_EQ(g.WordSlot[1].length, 6);
  EXPECT_EQ(g.WordSlot[1].y, 3);
  EXPECT_DOUBLE_EQ(engine.slotWeight(1), 2 / std::sqrt(6.0));
  for (int k : {2, 3}) {
    EXPECT_EQ(g.WordSlot[k].direction, 'H');
    EXPECT_DOUBLE_EQ(engine.slotWeight(k), 1 / std::sqrt(4.0));
  }
  EXPECT_EQ(g.WordSlot[2].x, 1);
  EXPECT_EQ(g.WordSlot[3].x, 3);
  EXPECT_EQ(g.WordSlot[4].length, 4);
  EXPECT_EQ(g.WordSlot[5].length, 8);
  EXPECT_EQ(g.WordSlot[6].length, 6);
  for (int k : {4, 5, 6}) EXPECT_EQ(engine.slotWeight(k), 0);
  EXPECT_EQ(g.CrossSlotSum(1, 3), 1 + 2);
  EXPECT_EQ(g.CrossSlotSum(3, 3), 1 + 3);
  EXPECT_EQ(g.CrossSlotSum(2, 3), 0);
}

TEST(DoubleFillInit, RefusesRunsBeyondFifteenLetters) {
  FillRig rig;
  rig.setWords({"abcd"});
  rig.draw({"########"}, 2, 2);  // 8 cells, 16 letters
  Start(rig);
  EXPECT_FALSE(rig.ws.fill.running);
  EXPECT_FALSE(rig.ws.fill.startOk);
  EXPECT_TRUE(rig.shell.saw("длина слов ограничена пятнадцатью знаками"));
}

TEST(DoubleFillStep, SlotsThatDoNotCrossFillInTheirOrder) {
  FillRig rig;
  rig.setWords({"abcd", "efgh", "abcdef", "ghijkl"});
  rig.draw({"##.###", "......", "###.##"}, 3, 3);
  Start(rig);
  ASSERT_EQ(rig.ws.grid.SlotCount, 4);
  const Slot first = rig.ws.grid.WordSlot[1];
  for (int p = 1; p <= 4; ++p) Engine(rig.ws).fillStep(rig.ws);
  EXPECT_TRUE(rig.ws.grid.GridFilled);
  EXPECT_EQ(rig.ws.grid.WordSlot[1].x, first.x);  // nothing moved
  EXPECT_EQ(rig.ws.grid.WordSlot[1].y, first.y);
  EXPECT_EQ(Engine(rig.ws).stats().failures, 0u);
  EXPECT_TRUE(DoubleFillIsConsistent(rig.ws.grid));
}

TEST(DoubleFillStep, FallbackClearsTheConflictingSlotAndMovesItBehind) {
  FillRig rig;
  // The across run can only take abcdef; no four-letter word starts with ab or ef.
  rig.setWords({"abcdef", "zzgh", "yyij", "xxkl"});
  rig.draw({"###", "#.#"}, 1, 1);
  Start(rig);
  Grid& g = rig.ws.grid;
  DoubleFill& engine = Engine(rig.ws);
  ASSERT_EQ(g.SlotCount, 3);
  ASSERT_EQ(g.WordSlot[1].direction, 'G');
  engine.fillStep(rig.ws);
  ASSERT_EQ(g.WordSlot[1].word, "abcdef");
  const Slot down = g.WordSlot[2];
  engine.fillStep(rig.ws);
  // The down slot took a word against the across one, which now follows it with its weight.
  EXPECT_EQ(rig.ws.fill.FillPosition, 1);
  EXPECT_EQ(g.WordSlot[1].x, down.x);
  EXPECT_EQ(g.WordSlot[1].direction, 'H');
  EXPECT_EQ(g.WordSlot[2].direction, 'G');
  EXPECT_DOUBLE_EQ(engine.slotWeight(2), 2 / std::sqrt(6.0));
  EXPECT_DOUBLE_EQ(engine.slotWeight(1), 0.5);
  EXPECT_TRUE(g.WordSlot[2].word.empty());
  EXPECT_EQ(g.CellLetter(2, 1), ' ');   // the across slot's own cell
  EXPECT_EQ(g.CellLetter2(3, 1), ' ');  // shared with the later down slot
  const std::string& w = g.WordSlot[1].word;
  EXPECT_EQ(g.CellLetter(down.x, 1), w[0]);
  EXPECT_EQ(g.CellLetter2(down.x, 2), w[3]);
  // The history belongs to the slot number, which does not move.
  EXPECT_EQ(engine.history(2, engine.repeatDepth() - 1), w);
  EXPECT_EQ(rig.ws.fill.StallCount, 1);
}

TEST(DoubleFillStep, OscillationIsAFailedAttemptThatAsksToRetry) {
  FillRig rig;
  rig.setWords({"abcd", "efgh"});  // two crossing slots can never both agree
  rig.ws.settings.setFlag("CheckBox5", false);
  rig.shell.answers = {false};
  rig.draw({"##", "#."}, 4, 4);
  Start(rig);
  for (int i = 0; i < 200 && rig.ws.fill.running; ++i) Engine(rig.ws).fillStep(rig.ws);
  EXPECT_FALSE(rig.ws.fill.running);
  ASSERT_EQ(rig.shell.questions.size(), 1u);
  EXPECT_EQ(rig.shell.questions[0], kFailedAttemptQuestion);
  EXPECT_LE(Engine(rig.ws).stats().steps, 102u);
}

TEST(DoubleFillStep, ExhaustedLengthStopsWithTheShortageMessage) {
  struct Case {
    const char* word;
    const char* row;
    const char* message;
  };
  const Case cases[] = {
      {"abcd", "##.##", "Недостаточно слов длиной в 4 буквы."},
      {"abcdef", "###.###", "Недостаточно слов длиной в 6 букв."},
  };
  for (const Case& c : cases) {
    FillRig rig;
    rig.setWords({c.word});
    rig.draw({c.row});
    Start(rig);
    for (int i = 0; i < 5 && rig.ws.fill.running; ++i) Engine(rig.ws).fillStep(rig.ws);
    EXPECT_FALSE(rig.ws.fill.running);
    EXPECT_TRUE(rig.shell.saw(c.message)) << c.message;
  }
}

TEST(DoubleFillCommand, FillsAGeneratedGridWithTheShippedDictionary) {
  for (const int64_t clockStart : {36'000'000, 40'000'123}) {
    CommandRig rig(kMainDictionary, clockStart);
    rig.ws.fill.SpeedFactor = 166.0;
    rig.ws.settings.setNumber("SpinEdit3", 11);
    rig.ws.settings.setNumber("SpinEdit4", 11);
    GridContext ctx = MakeGridContext(rig.ws);
    ASSERT_EQ(SelectGridType(ctx, gridtype::kCrossTwo).result, GenerateResult::Generated);
    StartFill(rig.ws);
    ASSERT_TRUE(rig.ws.fill.running);
    RunFillToEnd(rig.ws, 200'000);
    ASSERT_TRUE(rig.ws.grid.GridFilled);
    EXPECT_TRUE(DoubleFillIsConsistent(rig.ws.grid));
    EXPECT_EQ(rig.ws.definitions.EntryCount, rig.ws.grid.SlotCount);
    EXPECT_TRUE(rig.ws.commands.enabled("Opr_Btn"));
    EXPECT_TRUE(rig.ws.commands.enabled("N9"));
  }
}

}  // namespace
}  // namespace zg

namespace zg {
namespace {

// Two crossing slots that never agree: the slot search would retry its failed attempts forever.
TEST(DoubleFillSolver, ProvesThatNoFillExists) {
  FillRig rig;
  rig.setWords({"abcd", "efgh"});
  rig.draw({"##", "#."}, 4, 4);
  Start(rig);
  RunFillToEnd(rig.ws, 5000);
  EXPECT_FALSE(rig.ws.fill.running);
  EXPECT_TRUE(rig.shell.saw("Сетку нельзя заполнить"));
  EXPECT_FALSE(rig.ws.grid.GridFilled);
}

TEST(DoubleFillSolver, FillFromTheSolverWritesBothLettersOfEveryCell) {
  FillRig rig;  // one slot step per tick: the solver gets its share before the last slot
  rig.setWords({"abcdef", "abxy", "efzw", "qrst"});
  rig.draw({"###", "#.#"}, 1, 1);
  Start(rig);
  FillTick(rig.ws);
  ASSERT_TRUE(rig.ws.grid.GridFilled);
  EXPECT_TRUE(Engine(rig.ws).stats().filledBySolver);
  EXPECT_TRUE(DoubleFillIsConsistent(rig.ws.grid));
}

}  // namespace
}  // namespace zg
