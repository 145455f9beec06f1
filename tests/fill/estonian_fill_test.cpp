#include "fill/estonian_fill.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/codepage.h"
#include "fill/fill_test_support.h"
#include "words/grid_file.h"

namespace zg {
namespace {

using testing::CommandRig;
using testing::FillRig;

// The words stand in their cells, no two words of one direction share a cell, and the coverage
// of every letter cell counts the words over it (1, +1 across, +2 down).
::testing::AssertionResult EstonianConsistent(const Grid& g, int count) {
  CellMatrix<int> cover;
  cover.fill(0);
  for (int k = 1; k <= count; ++k) {
    const Slot& s = g.WordSlot[k];
    if (static_cast<int>(s.word.size()) != s.length || s.length < 2)
      return ::testing::AssertionFailure() << "slot " << k << " holds '" << s.word << "'";
    const int bit = s.direction == 'G' ? 1 : 2;
    for (int i = 0; i < s.length; ++i) {
      const int x = s.x + (s.direction == 'G' ? i : 0), y = s.y + (s.direction == 'G' ? 0 : i);
      if (g.CellKind(x, y) <= 0)
        return ::testing::AssertionFailure() << "slot " << k << " leaves the letter cells";
      if (cover(x, y) & bit)
        return ::testing::AssertionFailure()
               << "two words of slot " << k << "'s direction at " << x << "," << y;
      cover(x, y) |= bit;
      if (g.CellLetter(x, y) != s.word[i])
        return ::testing::AssertionFailure()
               << "cell " << x << "," << y << " does not hold " << s.word << "[" << i << "]";
    }
  }
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) {
      if (g.CellKind(x, y) <= 0) continue;
      if (g.CrossSlotSum(x, y) != 1 + cover(x, y))
        return ::testing::AssertionFailure() << "coverage " << g.CrossSlotSum(x, y) << " at " << x
                                             << "," << y << " for words " << cover(x, y);
      if (cover(x, y) == 0 && g.CellKind(x, y) == kLetterCell && g.CellLetter(x, y) != ' ')
        return ::testing::AssertionFailure() << "a stale letter at " << x << "," << y;
    }
  return ::testing::AssertionSuccess();
}

struct EstonianRig : FillRig {
  EstonianRig() : engine(*new EstonianFill) {
    ws.grid.GridType = gridtype::kEstonian;
    ws.fill.engine.reset(&engine);
  }
  EstonianFill& engine;  // owned by the run, which the ticks reach it through
  void prepare() {
    ws.fill.abortFlag = false;
    ws.fill.startOk = true;
    engine.prepare(ws, true);
  }
  const Slot& slot(int k) const { return ws.grid.WordSlot[k]; }
};

TEST(EstonianFill, MarksAWordStartBeforeEveryRunOfTwoOrMoreCells) {
  EstonianRig rig;
  rig.draw({"....", ".###", ".#..", ".#.#"});
  rig.setWords({"ab"});
  rig.prepare();
  const Grid& g = rig.ws.grid;
  EXPECT_EQ(g.CrossMark(1, 2), 1);  // the across run (2..4, 2)
  EXPECT_EQ(g.CrossMark(2, 1), 2);  // the down run (2, 2..4)
  EXPECT_EQ(g.CrossMark(4, 3), 0);  // a single cell below starts nothing
  EXPECT_EQ(g.CrossMark(1, 3), 0);
  EXPECT_DOUBLE_EQ(rig.engine.letterCells(), 6);
  EXPECT_EQ(g.CrossSlotSum(2, 2), 1);
  EXPECT_TRUE(rig.ws.fill.running);
}

TEST(EstonianFill, ABlockAsWideAsTheFieldGetsItsAcrossWordsToo) {
  EstonianRig rig;
  for (int x = 1; x <= rig.ws.grid.FieldSize; ++x) rig.ws.grid.CellKind(x, 10) = kLetterCell;
  rig.setWords({"ab"});
  rig.prepare();
  EXPECT_EQ(rig.ws.grid.CrossMark(0, 10), 1);
}

TEST(EstonianFill, OneRowIsCoveredByAcrossWordsEndToEnd) {
  CommandRig rig(testing::kMainDictionary);
  rig.ws.grid.GridType = gridtype::kEstonian;
  rig.draw({"#################"}, 10, 25);
  rig.ws.fill.SpeedFactor = 9300;
  StartFill(rig.ws);
  RunFillToEnd(rig.ws, 200);
  ASSERT_TRUE(rig.ws.grid.GridFilled);
  const int count = rig.ws.fill.FillPosition;
  ASSERT_GE(count, 2);
  int next = 10;
  for (int k = 1; k <= count; ++k) {
    const Slot& s = rig.ws.grid.WordSlot[k];
    EXPECT_EQ(s.direction, 'G');
    EXPECT_EQ(s.x, next) << k;
    next = s.x + s.length;
  }
  EXPECT_EQ(next, 27);
  EXPECT_TRUE(EstonianConsistent(rig.ws.grid, count));
  // The completion leaves the word-start counts the numbering reads.
  EXPECT_EQ(rig.ws.grid.CrossMark(10, 25), 1);
}

TEST(EstonianFill, AStartWithoutAnyCandidateMovesOneCellOnAndLeavesNoSlot) {
  // No three-letter word at all: the start (1, 1) has no word, so the word starts at (2, 1).
  EstonianRig rig;
  rig.draw({"###"});
  rig.setWords({"ab"});
  rig.prepare();
  ASSERT_EQ(rig.engine.placeOne(rig.ws), EstonianFill::Placement::Skipped);
  const Grid& g = rig.ws.grid;
  EXPECT_EQ(rig.ws.fill.FillPosition, 0);
  EXPECT_EQ(g.CrossMark(0, 1), 0);
  EXPECT_EQ(g.CrossMark(1, 1), 1);
  EXPECT_TRUE(rig.slot(1).word.empty());
  EXPECT_TRUE(EstonianConsistent(g, 0));

  ASSERT_EQ(rig.engine.placeOne(rig.ws), EstonianFill::Placement::Placed);
  EXPECT_EQ(rig.slot(1).x, 2);
  EXPECT_EQ(rig.slot(1).word, "ab");
  EXPECT_TRUE(EstonianConsistent(g, 1));
  EXPECT_EQ(rig.engine.placeOne(rig.ws), EstonianFill::Placement::Completed);
  EXPECT_TRUE(g.GridFilled);
}

// A down word "abc" stands in column 1; an across word now starts at row `row` of that column,
// and the only word it may take does not begin with the letter there.
struct ClashCase {
  int row;        // the crossing word's letter position under the new word's first letter
  bool rejected;  // the start moves on instead of placing the word
};

class FirstLetterCheck : public ::testing::TestWithParam<ClashCase> {};

TEST_P(FirstLetterCheck, DependsOnHowFarIntoTheCrossingWordTheFirstLetterLies) {
  const ClashCase c = GetParam();
  EstonianRig rig;
  rig.draw({"###", "###", "###"});
  rig.setWords({"abc", "xyz"});
  rig.prepare();
  Grid& g = rig.ws.grid;
  g.CrossMark.fill(0);
  g.WordSlot[1] = Slot{1, 1, 'H', 3, "abc"};
  for (int y = 1; y <= 3; ++y) {
    g.CellLetter(1, y) = "abc"[y - 1];
    g.CrossSlotSum(1, y) = 3;
  }
  rig.ws.fill.FillPosition = 1;
  g.CrossMark(0, c.row) = 1;

  const auto result = rig.engine.placeOne(rig.ws);
  if (c.rejected) {
    EXPECT_EQ(result, EstonianFill::Placement::Skipped);
    EXPECT_EQ(rig.ws.fill.FillPosition, 1);
    EXPECT_EQ(rig.slot(1).word, "abc");
    EXPECT_EQ(g.CrossMark(1, c.row) & 1, 1);  // the next across word starts at (2, row)
    EXPECT_TRUE(EstonianConsistent(g, 1));
  } else {
    // The clashing down word gives way and gets its start mark back above its first cell.
    EXPECT_EQ(result, EstonianFill::Placement::Placed);
    EXPECT_EQ(rig.ws.fill.FillPosition, 1);
    EXPECT_EQ(rig.slot(1).word, "xyz");
    EXPECT_EQ(rig.slot(1).direction, 'G');
    EXPECT_EQ(g.CrossMark(1, 0) & 2, 2);
    EXPECT_TRUE(EstonianConsistent(g, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(CrossingPositions, FirstLetterCheck,
                         ::testing::Values(ClashCase{1, false}, ClashCase{3, true}));

TEST(EstonianFill, AFittingWordOutranksAClashingOneForTheSameStart) {
  // Whatever candidate the scan starts at, "bqq" (matching the 'b' of the down word) wins over
  // the clashing "xyz" and "xbx".
  for (int64_t ms : {1000, 8919, 16838, 24757}) {
    EstonianRig rig;
    rig.clock.set(ms);
    rig.draw({"###", "###", "###"});
    rig.setWords({"abc", "xyz", "bqq", "xbx"});
    rig.prepare();
    Grid& g = rig.ws.grid;
    g.CrossMark.fill(0);
    g.WordSlot[1] = Slot{1, 1, 'H', 3, "abc"};
    for (int y = 1; y <= 3; ++y) {
      g.CellLetter(1, y) = "abc"[y - 1];
      g.CrossSlotSum(1, y) = 3;
    }
    rig.ws.fill.FillPosition = 1;
    g.CrossMark(0, 2) = 1;
    ASSERT_EQ(rig.engine.placeOne(rig.ws), EstonianFill::Placement::Placed);
    EXPECT_EQ(rig.slot(2).word, "bqq") << ms;
    EXPECT_EQ(rig.slot(1).word, "abc");
    EXPECT_TRUE(EstonianConsistent(g, 2));
  }
}

TEST(EstonianFill, BackTrackTakesBackFiveToTenWordsAndKeepsTheMarksUsable) {
  CommandRig rig(testing::kMainDictionary);
  rig.ws.settings.setRange("TrackBar1", {1, 5});  // every word: a dense block fills from few starts
  rig.ws.grid.GridType = gridtype::kEstonian;
  rig.draw({"###########", "###########", "###########", "###########", "###########",
            "###########", "###########", "###########"},
           20, 20);
  rig.ws.fill.SpeedFactor = 166.0 / 40.0 * 30;  // thirty placements a tick
  StartFill(rig.ws);
  ASSERT_TRUE(rig.ws.fill.running);
  auto& engine = static_cast<EstonianFill&>(*rig.ws.fill.engine);
  for (int tick = 0; tick < 100 && rig.ws.fill.FillPosition <= 10; ++tick) RunFillToEnd(rig.ws, 1);
  const int before = rig.ws.fill.FillPosition;
  ASSERT_GT(before, 10);
  engine.backTrack(rig.ws);
  const int after = rig.ws.fill.FillPosition;
  EXPECT_GE(before - after, 5);
  EXPECT_LE(before - after, 10);
  EXPECT_TRUE(EstonianConsistent(rig.ws.grid, after));
  for (int k = after + 1; k <= before; ++k) EXPECT_TRUE(rig.ws.grid.WordSlot[k].word.empty());
  RunFillToEnd(rig.ws, 2000);
  EXPECT_TRUE(rig.ws.grid.GridFilled);
}

struct AttemptCase {
  EstonianFill::AttemptState state;
  bool failed;
  bool secondMode;
};

TEST(EstonianFill, DecidesFailedAttemptsAndTheSecondMode) {
  using S = EstonianFill::AttemptState;
  const AttemptCase cases[] = {
      {S{100, false, 9, 1, 49, 10}, true, false},  // no progress in 100 placements
      {S{99, false, 0, 1, 49, 10}, false, false},  // the round is not over
      {S{0, true, 4, 1, 49, 10}, false, false},    // a span of 4 is progress
      {S{0, true, 3, 1, 49, 10}, true, false},     // circling with many cells open
      {S{0, true, 3, 2, 49, 48}, true, false},     // circling in the second mode
      {S{0, true, 3, 1, 49, 45}, false, true},     // 92 % done: the second mode takes over
      // 87 % done with 6.5 cells open: neither rule of the first mode applies, and the search
      // would circle for ever; it is a failed attempt.
      {S{0, true, 0, 1, 49, 42.5}, true, false},
      {S{0, true, 3, 1, 225, 205}, true, true},  // over 90 % but more than 10 open
  };
  for (const AttemptCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stall " << c.state.stall << " span " << c.state.span
                                      << " mode " << c.state.fillMode << " filled "
                                      << c.state.filledCells << "/" << c.state.letterCells);
    EXPECT_EQ(EstonianFill::FailedAttempt(c.state), c.failed);
    EXPECT_EQ(EstonianFill::EntersSecondMode(c.state), c.secondMode);
  }
}

class EstonianWithDictionary : public ::testing::TestWithParam<int> {};

TEST_P(EstonianWithDictionary, FillsABlockKeepingFixedLettersAndNoWordTwice) {
  CommandRig rig(testing::kMainDictionary, 36'000'000 + GetParam() * 1000);
  // A block where every cell is crossed twice needs the short words of level 4 too: levels
  // 1..3 hold only the words an ordinary solver knows.
  rig.ws.settings.setRange("TrackBar1", {1, 4});
  Grid& g = rig.ws.grid;
  g.GridType = gridtype::kEstonian;
  rig.draw({"#######", "#######", "###*###", "#######", "#######", "#######", "#######"}, 21, 21);
  const char fixed = Cp("о")[0];
  g.CellLetter(24, 23) = fixed;
  rig.ws.fill.SpeedFactor = 9300;
  rig.ws.commands.setEnabled("Opr_Btn", false);
  StartFill(rig.ws);
  RunFillToEnd(rig.ws, 5000);
  ASSERT_TRUE(g.GridFilled);
  const int count = rig.ws.fill.FillPosition;
  EXPECT_TRUE(EstonianConsistent(g, count));
  std::set<std::string> words;
  for (int k = 1; k <= count; ++k) EXPECT_TRUE(words.insert(g.WordSlot[k].word).second);
  EXPECT_EQ(g.CellLetter(24, 23), fixed);
  EXPECT_EQ(g.CellKind(24, 23), kFixedLetter);
  // Most cells are covered both ways; every cell at least once.
  for (int x = 21; x <= 27; ++x)
    for (int y = 21; y <= 27; ++y) EXPECT_GE(g.CrossSlotSum(x, y), 2) << x << "," << y;
  EXPECT_TRUE(rig.ws.commands.enabled("Opr_Btn"));
  EXPECT_GT(rig.ws.definitions.EntryCount, 0);
  EXPECT_EQ(rig.ws.definitions.EntryCount, count);
}

TEST(EstonianFill, AGridFileKeepsTheWordsAndGivesBackWhatTheDrawingReads) {
  CommandRig rig(testing::kMainDictionary);
  Grid& g = rig.ws.grid;
  g.GridType = gridtype::kEstonian;
  rig.draw({"#####", "#####", "#####", "#####", "#####"}, 23, 23);
  rig.ws.fill.SpeedFactor = 9300;
  StartFill(rig.ws);
  RunFillToEnd(rig.ws, 5000);
  ASSERT_TRUE(g.GridFilled);
  const int count = rig.ws.fill.FillPosition;
  ASSERT_EQ(SavedSlotCount(rig.ws), count);
  const std::string json = GridToJson(g, rig.ws.definitions, CodePage::Cp1251, count);

  FillRig back;
  std::string error;
  ASSERT_TRUE(GridFromJson(json, back.ws.grid, back.ws.definitions, CodePage::Cp1251, error))
      << error;
  RestoreFrameFill(back.ws);
  EXPECT_EQ(back.ws.fill.FillPosition, count);
  EXPECT_TRUE(EstonianConsistent(back.ws.grid, count));
  for (int x = 23; x <= 27; ++x)
    for (int y = 23; y <= 27; ++y) {
      EXPECT_EQ(back.ws.grid.CrossSlotSum(x, y), g.CrossSlotSum(x, y)) << x << "," << y;
      EXPECT_EQ(back.ws.grid.CrossMark(x, y), g.CrossMark(x, y)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EstonianWithDictionary, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace zg
