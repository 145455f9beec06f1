/*
 * Drives a fill from its start command to its finish and checks what is left in the workspace, the
 * enabled commands and the recording shell. StartFill either refuses with a message or sets
 * fill.running; ticks then advance the engine until the grid is filled, and FinishFill accepts the
 * result or asks about duplicate words. InterruptFill and ContinueFill may come between ticks and
 * must keep the engine's position. A rig needs its dictionary, settings and grid before StartFill
 * is called. The first tests cover the display formats and the speed measurement behind the number
 * of steps per tick.
 */
#include "fill/fill_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/textfile.h"
#include "fill/circular_fill.h"
#include "fill/fill_test_support.h"
#include "model/alphabet.h"

namespace zg {
namespace {

using testing::CommandRig;
using testing::FillRig;
using testing::kMainDictionary;

TEST(FillRunFormat, VariantCountIsGroupedInThrees) {
  struct Case {
    uint64_t value;
    const char* shown;
  };
  // The last case has 18 digits but only four separators: grouping runs from the right and stops
  // after twelve digits, so the leading 123456 stays in one piece.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1 000"},
                        Case{1234567, "1 234 567"}, Case{100000000, "100 000 000"},
                        Case{123456789012345678ull, "123456 789 012 345 678"}}) {
    EXPECT_EQ(GroupDigits(c.value), c.shown);
  }
}

TEST(FillRunFormat, ElapsedTimeHasOneDecimalInNineCharacters) {
  EXPECT_EQ(FormatElapsed(3.04), "      3.0");
  // 125.25 is exact in binary and lies halfway between two results; the expected 125.2 is the tie
  // rounded to the even digit, not upwards.
  EXPECT_EQ(FormatElapsed(125.25), "    125.2");
}

TEST(FillRunSpeed, StepsPerTickFollowTheMeasuredSpeed) {
  struct Case {
    double speed;
    int steps;
  };
  // The cases fit speed * 40 / 166: 16600 gives 4000, 4.15 gives 1, and 1.0 gives about 0.24,
  // which becomes no step at all.
  for (const Case& c : {Case{166, 40}, Case{16600, 4000}, Case{4.15, 1}, Case{1.0, 0}}) {
    EXPECT_EQ(StepsPerTick(c.speed), c.steps) << c.speed;
  }
}

TEST(FillRunSpeed, SpeedFactorFromTheTimedLoop) {
  // 40 ms of loop: 670 / (40 / 86,400,000 * 90,000).
  const double expected = 670.0 / (40.0 / 86'400'000.0 * 90'000.0);
  // The loop appears to take 40 ms, so the denominator is about 0.041667 and the expected factor
  // about 16080.
  SimulatedClock clock(1'000'000, 40);
  EXPECT_NEAR(MeasureSpeedFactor(clock), expected, 1e-6 * expected);
  // Across midnight the difference is negative and 90000 is added to the denominator.
  SimulatedClock midnight(kMsPerDay - 20, 40);
  // From 20 ms before midnight to 20 ms after it the difference is almost -1 day; times 90000 plus
  // 90000 it is again about 0.041667. The expected value is built in this same order because
  // rounding near 90000 can shift the quotient by more than the tolerance of 1e-6.
  const double days = (20.0 - (kMsPerDay - 20)) / kMsPerDay;
  EXPECT_NEAR(MeasureSpeedFactor(midnight), 670.0 / (days * 90000.0 + 90000.0), 1e-6);
  // A loop the clock cannot time stays finite.
  FixedClock still(5000);
  // A clock that stands still gives an elapsed time of 0, and dividing by that would give an
  // infinity that no int can hold.
  EXPECT_GT(StepsPerTick(MeasureSpeedFactor(still)), 0);
}

const std::string kTinyDictionary = JoinPath(ZAGADNIK_FIXTURES, "fill_tiny.dct");

// Three across and three down words of five letters, hence the six slots in the found-words text
// of the completed fill.
void DrawWindow(FillRig& rig) { rig.draw({"#####", "#.#.#", "#####", "#.#.#", "#####"}); }

TEST(FillRunCommand, AnInitialiserThatRefusesRestoresTheIdleMenus) {
  CommandRig rig(kTinyDictionary);
  rig.draw({"###", "", "###", "", "###"});  // three slots, two three-letter words
  StartFill(rig.ws);
  EXPECT_TRUE(rig.shell.saw("В словаре недостаточно слов длиной 3 букв"));
  EXPECT_FALSE(rig.ws.fill.running);
  // The word check comes after the dictionary is read, so the refusal leaves the store loaded.
  EXPECT_EQ(rig.ws.store.total, 3);
  for (const char* on : {"Solve_Btn", "N44", "N6", "N43", "ToolButton1", "N3", "N63", "N17"})
    EXPECT_TRUE(rig.ws.commands.enabled(on)) << on;
  for (const char* off : {"N25", "N52"}) EXPECT_FALSE(rig.ws.commands.enabled(off)) << off;
}

// A circular grid read from an old file has no layout to fill: told, and the menus stay idle.
TEST(FillRunCommand, CircularGridWithoutItsLayoutIsRefused) {
  CommandRig rig(kTinyDictionary);
  rig.ws.grid.GridType = gridtype::kCircular;
  StartFill(rig.ws);
  EXPECT_TRUE(rig.shell.saw(kNoCircularLayout));
  EXPECT_FALSE(rig.ws.fill.running);
  EXPECT_FALSE(rig.ws.commands.enabled("N25"));
  EXPECT_TRUE(rig.ws.commands.enabled("Solve_Btn"));
}

TEST(FillRunCommand, TypesWithoutAnEngineRefuseBeforeAnythingChanges) {
  // Every grid type has its engine now; a type id from a damaged grid file has none.
  for (const char* type : {"nosuch"}) {
    SCOPED_TRACE(type);
    CommandRig rig(kTinyDictionary);
    rig.ws.grid.GridType = type;
    // 77 is a marker: if the refusal came after the counters were reset, it would be gone. The
    // store total of 0 likewise shows that the dictionary was not read.
    rig.ws.fill.VariantCount = 77;
    StartFill(rig.ws);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_FALSE(rig.ws.fill.running);
    EXPECT_EQ(rig.ws.store.total, 0);
    EXPECT_EQ(rig.ws.fill.VariantCount, 77u);
    EXPECT_TRUE(rig.ws.commands.enabled("Solve_Btn"));
    EXPECT_FALSE(rig.ws.commands.enabled("N25"));
  }
}

TEST(FillRunCommand, CompletedFillWritesTheWordsAndEnablesTheOutputCommands) {
  CommandRig rig(kMainDictionary);
  rig.ws.settings.setFlag("CheckBox43", true);
  DrawWindow(rig);
  StartFill(rig.ws);
  ASSERT_TRUE(rig.ws.fill.running);
  EXPECT_EQ(rig.ws.solveControl.labels[0], "Параметр сетки");
  EXPECT_TRUE(rig.ws.commands.enabled("N25"));
  EXPECT_FALSE(rig.ws.commands.enabled("N6"));
  RunFillToEnd(rig.ws, 100'000);
  ASSERT_TRUE(rig.ws.grid.GridFilled);
  EXPECT_TRUE(testing::FillIsConsistent(rig.ws.grid));
  for (int k = 1; k <= rig.ws.grid.SlotCount; ++k) {
    const Slot& s = rig.ws.grid.WordSlot[k];
    EXPECT_EQ(rig.ws.grid.CellLetter(s.x, s.y), s.word[0]);
  }
  EXPECT_EQ(rig.ws.solveControl.progress, 100);
  EXPECT_EQ(rig.ws.solveControl.foundWords, "6 (" + std::to_string(rig.ws.fill.MaxPosition) + ")");
  EXPECT_EQ(rig.ws.status.variantCount, GroupDigits(rig.ws.fill.VariantCount));
  for (const char* on : {"Opr_Btn", "N9", "N10", "WMFPreview", "ToolButton13", "N6", "N3"})
    EXPECT_TRUE(rig.ws.commands.enabled(on)) << on;
  for (const char* off : {"Solve_Btn", "N44", "N25", "N52"})
    EXPECT_FALSE(rig.ws.commands.enabled(off)) << off;
  EXPECT_EQ(rig.shell.sounds, std::vector<std::string>{"Applause"});
}

TEST(FillRunCommand, InterruptAndContinueResumeWhereTheFillStood) {
  CommandRig straight(kMainDictionary);
  CommandRig paused(kMainDictionary);
  for (CommandRig* rig : {&straight, &paused}) {
    rig->draw({"#######", "#.#.#.#", "#######", "#.#.#.#", "#######"});
    StartFill(rig->ws);
    ASSERT_TRUE(rig->ws.fill.running);
  }
  RunFillToEnd(straight.ws, 100'000);
  ASSERT_TRUE(straight.ws.grid.GridFilled);

  // Three ticks must leave this seven-slot grid unfinished, or there would be nothing to
  // interrupt.
  RunFillToEnd(paused.ws, 3);
  const int position = paused.ws.fill.FillPosition;
  const int maxPosition = paused.ws.fill.MaxPosition;
  const uint64_t variants = paused.ws.fill.VariantCount;
  const double started = paused.ws.fill.FillStartTime;
  InterruptFill(paused.ws);
  EXPECT_FALSE(paused.ws.fill.running);
  EXPECT_TRUE(paused.ws.commands.enabled("N52"));
  EXPECT_TRUE(paused.ws.commands.enabled("Solve_Btn"));
  EXPECT_FALSE(paused.ws.commands.enabled("N25"));
  EXPECT_FALSE(paused.ws.commands.enabled("N41"));
  FillTick(paused.ws);  // a tick while interrupted does nothing
  EXPECT_EQ(paused.ws.fill.FillPosition, position);
  EXPECT_EQ(paused.ws.fill.VariantCount, variants);

  ContinueFill(paused.ws);
  EXPECT_TRUE(paused.ws.fill.running);
  EXPECT_FALSE(paused.ws.commands.enabled("N52"));
  EXPECT_FALSE(paused.ws.commands.enabled("N6"));
  EXPECT_EQ(paused.ws.fill.FillPosition, position);
  EXPECT_EQ(paused.ws.fill.MaxPosition, maxPosition);
  EXPECT_EQ(paused.ws.fill.FillStartTime, started);
  RunFillToEnd(paused.ws, 100'000);

  ASSERT_TRUE(paused.ws.grid.GridFilled);
  // Equal variant counts show that the pause neither lost nor repeated an engine step; equal words
  // alone would not prove it.
  EXPECT_EQ(paused.ws.fill.VariantCount, straight.ws.fill.VariantCount);
  for (int k = 1; k <= straight.ws.grid.SlotCount; ++k)
    EXPECT_EQ(paused.word(k), straight.word(k)) << k;
}

// A filled grid whose two slots hold the same word, as the completion finds it.
struct DuplicateRig : FillRig {
  DuplicateRig() {
    draw({"###", "", "###"});
    setWords({"abc", "xyz"});
    prepare();
    ws.fill.running = true;
    ws.commands.setEnabled("N25", true);
    // The duplicates go in after prepare(), because preparing a fill empties the slots.
    // FillPosition 2 then says that both slots are filled.
    ws.grid.WordSlot[1].word = "abc";
    ws.grid.WordSlot[2].word = "abc";
    ws.fill.FillPosition = 2;
    ws.settings.setFlag("CheckBox43", true);
  }
};

TEST(FillRunFinish, DuplicateWordsAskToRepeatAndYesPreparesTheFillAgain) {
  DuplicateRig rig;
  rig.shell.answers = {true};
  FinishFill(rig.ws);
  EXPECT_EQ(rig.shell.questions, std::vector<std::string>{std::string(kDuplicateQuestion)});
  EXPECT_EQ(kDuplicateQuestion, "В решении найдены дубликаты слов.  Повторить?");
  EXPECT_TRUE(rig.ws.fill.running);
  EXPECT_EQ(rig.ws.fill.FillPosition, 0);
  EXPECT_EQ(rig.word(1), "");
  EXPECT_FALSE(rig.ws.grid.GridFilled);
  EXPECT_TRUE(rig.ws.commands.enabled("Solve_Btn"));
  EXPECT_FALSE(rig.ws.commands.enabled("Opr_Btn"));
  EXPECT_TRUE(rig.ws.commands.enabled("N25"));  // the fill goes on
  EXPECT_TRUE(rig.shell.sounds.empty());
}

TEST(FillRunFinish, DuplicateWordsAnsweredNoEndTheFillWithoutOutput) {
  DuplicateRig rig;
  rig.shell.answers = {false};
  FinishFill(rig.ws);
  EXPECT_EQ(rig.ws.fill.DuplicateAnswer, 2);
  EXPECT_FALSE(rig.ws.fill.running);
  EXPECT_FALSE(rig.ws.grid.GridFilled);
  EXPECT_EQ(rig.word(1), "abc");
  for (const char* off : {"N9", "N10", "WMFPreview", "Opr_Btn", "N25", "N52"})
    EXPECT_FALSE(rig.ws.commands.enabled(off)) << off;
  for (const char* on : {"Solve_Btn", "N6", "N3", "N63"})
    EXPECT_TRUE(rig.ws.commands.enabled(on)) << on;
  EXPECT_TRUE(rig.shell.sounds.empty());
}

TEST(FillRunFinish, EndOfFillSoundFollowsTheSetting) {
  for (bool sound : {false, true}) {
    DuplicateRig rig;
    // With two different words the completion has nothing to ask, so the sound depends on the
    // setting alone.
    rig.ws.grid.WordSlot[2].word = "xyz";
    rig.ws.settings.setFlag("CheckBox43", sound);
    FinishFill(rig.ws);
    EXPECT_TRUE(rig.shell.questions.empty());
    EXPECT_TRUE(rig.ws.grid.GridFilled);
    EXPECT_EQ(rig.shell.sounds.size(), sound ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zg
