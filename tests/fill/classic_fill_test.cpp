#include "fill/classic_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fill/fill_test_support.h"
#include "base/codepage.h"
#include "fill/session.h"
#include "generators/classic_generator.h"
#include "model/grid_ops.h"

namespace zg {
namespace {

using testing::FillRig;

// The index (within its length) where every scan of n words starts under a fixed clock.
int ScanStart(FillRig& rig, int n) {
  Rng rng;
  rng.seedFromClock(rig.clock);
  return static_cast<int>((rng.random(static_cast<uint32_t>(n - 1)) + 1) % n);
}

std::string CandidateAt(FillRig& rig, int length, int index) {
  const WordStore& s = rig.ws.store;
  return std::string(s.candidates[s.lengthStart[length] + index].view());
}

TEST(ClassicFill, SlotsWithoutCrossingsTakeTheFirstFreeWordFromTheRandomStart) {
  FillRig rig;
  rig.draw({"###", "...", "###"});
  rig.setWords({"abc", "bcd", "cde", "def"});
  rig.engine().setSolverShare(0);  // the weighted search alone: its own counts
  rig.prepare();
  ASSERT_TRUE(rig.ws.fill.running);
  RunFillToEnd(rig.ws);

  const int s = ScanStart(rig, 4);
  // Both scans start at the same word (same millisecond); the second finds it in use.
  EXPECT_EQ(rig.word(rig.slotAt(1, 1, 'G')), CandidateAt(rig, 3, s));
  EXPECT_EQ(rig.word(rig.slotAt(1, 3, 'G')), CandidateAt(rig, 3, (s + 1) % 4));
  EXPECT_EQ(rig.ws.fill.VariantCount, 3u);
  EXPECT_TRUE(rig.ws.grid.GridFilled);
  EXPECT_EQ(rig.engine().stats().partialMatches, 0u);
}

TEST(ClassicFill, NeverPlacesABlankedWordOrOneThatFailsTheForwardCheck) {
  // The across slot of two letters is filled first; only "a" starts a three-letter word, so the
  // forward check leaves "ab" as its one possible word whatever the start.
  FillRig rig;
  rig.draw({"##", "#.", "#."});
  rig.setWords({"xy", "  ", "ab", "qr", "abc"});
  rig.prepare();
  ASSERT_EQ(rig.ws.grid.WordSlot[rig.engine().slotAt(1)].direction, 'G');
  RunFillToEnd(rig.ws);
  EXPECT_EQ(rig.word(rig.slotAt(1, 1, 'G')), "ab");
  EXPECT_EQ(rig.word(rig.slotAt(1, 1, 'H')), "abc");
  EXPECT_EQ(rig.engine().letterFrequency(3, 1, 'a'), 1u);
  EXPECT_EQ(rig.engine().letterFrequency(3, 1, 'x'), 0u);
  EXPECT_EQ(rig.engine().letterFrequency(2, 1, ' '), 0u);
}

// Two three-letter slots crossing in their first cell, and two words with different first
// letters: the second slot can only get a partial match.
struct CornerRig : FillRig {
  int across = 0, down = 0;
  CornerRig() {
    draw({"###", "#..", "#.."});
    setWords({"abc", "xyz"});
    engine().setSolverShare(0);  // the weighted search alone: its own counts
    prepare();
    across = slotAt(1, 1, 'G');
    down = slotAt(1, 1, 'H');
  }
};

TEST(ClassicFill, PartialMatchUnassignsTheConflictingSlotAndQueuesItNext) {
  CornerRig rig;
  ClassicFill& engine = rig.engine();
  const double baseWeight = 1 / std::sqrt(3.0) + 2;
  EXPECT_DOUBLE_EQ(engine.slotWeight(rig.across), baseWeight);
  ASSERT_EQ(engine.slotAt(1), rig.across);  // equal weights, across found first

  FillTick(rig.ws);  // with two words the scan always starts at the second one
  EXPECT_EQ(rig.word(rig.across), "xyz");
  EXPECT_DOUBLE_EQ(engine.slotWeight(rig.down), baseWeight + 10);

  FillTick(rig.ws);
  EXPECT_EQ(rig.word(rig.down), "abc");
  EXPECT_EQ(rig.word(rig.across), "");
  EXPECT_EQ(engine.slotAt(1), rig.down);
  EXPECT_EQ(engine.slotAt(2), rig.across);
  EXPECT_EQ(rig.ws.fill.FillPosition, 1);
  EXPECT_EQ(rig.ws.fill.StallCount, 1);
  EXPECT_DOUBLE_EQ(engine.slotWeight(rig.across), baseWeight + 10);
  EXPECT_DOUBLE_EQ(engine.slotWeight(rig.down), baseWeight);
  EXPECT_EQ(rig.ws.fill.VariantCount, 3u);
  EXPECT_EQ(engine.positionHistoryCount(), 1);
}

TEST(ClassicFill, StallingAtOnePositionRestartsTheAttemptAndKeepsTheCounters) {
  CornerRig rig;
  // One full match, then partial matches that each undo the other slot: after 50 recorded
  // positions with no spread the rollback depth 3 reaches back to the start.
  for (int tick = 0; tick < 50; ++tick) FillTick(rig.ws);
  EXPECT_EQ(rig.engine().stats().restarts, 0u);
  EXPECT_EQ(rig.ws.fill.StallCount, 49);

  FillTick(rig.ws);
  EXPECT_EQ(rig.engine().stats().restarts, 1u);
  ASSERT_EQ(rig.engine().lastTickRollbacks().size(), 1u);
  EXPECT_EQ(rig.engine().lastTickRollbacks()[0], 3);
  EXPECT_TRUE(rig.ws.fill.running);
  EXPECT_EQ(rig.ws.fill.FillPosition, 0);
  EXPECT_EQ(rig.ws.fill.StallCount, 0);
  EXPECT_EQ(rig.ws.fill.MaxPosition, 1);
  EXPECT_EQ(rig.ws.fill.VariantCount, 1u + 50u * 2u);
  EXPECT_EQ(rig.word(rig.across), "");
  EXPECT_EQ(rig.word(rig.down), "");
}

TEST(ClassicFill, TiesGoToTheEasierWordOnlyWhenOptimisingByLevel) {
  for (bool optimise : {false, true}) {
    SCOPED_TRACE(optimise);
    FillRig rig;
    rig.ws.settings.setFlag("CheckBox46", optimise);
    rig.draw({"##", "#."});
    rig.setLevelledWords({{"ab", 3}, {"cd", 1}, {"ef", 2}, {"gh", 4}});
    rig.engine().setSolverShare(0);  // the weighted search alone: its own counts
    rig.prepare();
    const int down = rig.slotAt(1, 1, 'H');
    FillTick(rig.ws);
    FillTick(rig.ws);
    // No other word shares the first letter of the across word: every free word scores 0.
    const int s = ScanStart(rig, 4);
    const std::string taken = CandidateAt(rig, 2, s);
    std::string expected = CandidateAt(rig, 2, (s + 1) % 4);
    if (optimise) expected = taken == "cd" ? "ef" : "cd";
    EXPECT_EQ(rig.word(down), expected);
  }
}

TEST(ClassicFill, CornerFirstMethodPutsTheTopLeftSlotAheadOfBetterCrossedOnes) {
  struct Case {
    int method;
    int firstX, firstY;
  };
  for (const Case& c : {Case{2, 8, 8}, Case{3, 1, 1}, Case{4, 1, 1}}) {
    SCOPED_TRACE(c.method);
    FillRig rig;
    rig.ws.settings.setNumber("SpinEdit40", c.method);
    rig.draw({"###"});
    rig.draw({"##", "#."}, 8, 8);  // two crossing two-letter slots weigh more
    rig.setWords({"ab", "cd", "ef", "abc"});
    rig.prepare();
    const Slot& first = rig.ws.grid.WordSlot[rig.engine().slotAt(1)];
    EXPECT_EQ(first.x, c.firstX);
    EXPECT_EQ(first.y, c.firstY);
  }
}

TEST(ClassicFill, FixedLetterThatNoWordFitsStopsTheFill) {
  FillRig rig;
  rig.draw({"*##"});
  rig.ws.grid.CellLetter(1, 1) = 'q';
  rig.setWords({"abc", "xyz"});
  rig.prepare();
  rig.ws.commands.setEnabled("N25", true);
  RunFillToEnd(rig.ws);
  EXPECT_FALSE(rig.ws.fill.running);
  ASSERT_EQ(rig.shell.messages.size(), 1u);
  EXPECT_EQ(rig.shell.messages[0].kind, MessageKind::Information);
  EXPECT_EQ(rig.shell.messages[0].text, kFixedLettersBlock);
  EXPECT_FALSE(rig.ws.commands.enabled("N25"));
  EXPECT_TRUE(rig.ws.commands.enabled("N6"));
  EXPECT_EQ(rig.ws.grid.CellLetter(1, 1), 'q');  // the preparation keeps fixed letters
}

TEST(ClassicFill, FixedLettersAreKeptInAFilledWord) {
  FillRig rig;
  rig.draw({"##*", "#..", "#.."});
  rig.ws.grid.CellLetter(3, 1) = 'z';
  rig.setWords({"abc", "xyz", "ayz", "xbc"});
  rig.prepare();
  RunFillToEnd(rig.ws, 1000);
  ASSERT_TRUE(rig.ws.grid.GridFilled);
  EXPECT_TRUE(testing::FillIsConsistent(rig.ws.grid));
  EXPECT_EQ(rig.word(rig.slotAt(1, 1, 'G')).back(), 'z');
}

TEST(ClassicFill, AllWordsOfALengthInUseStopsWithTheShortageMessage) {
  struct Case {
    std::string_view word, blank;
    std::string_view message;
  };
  for (const Case& c : {Case{"abc", "   ", "Недостаточно слов длиной в 3 буквы."},
                        Case{"abcde", "     ", "Недостаточно слов длиной в 5 букв."}}) {
    FillRig rig;
    const std::string row(c.word.size(), '#');
    rig.draw({row, "", row});
    rig.setWords({c.word, c.blank});  // two entries pass the count check, one is blanked
    rig.engine().setSolverShare(0);   // the weighted search alone: its own counts
    rig.prepare();
    ASSERT_TRUE(rig.ws.fill.running);
    RunFillToEnd(rig.ws, 10);
    EXPECT_FALSE(rig.ws.fill.running);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_EQ(rig.shell.messages[0].text, c.message);
    EXPECT_EQ(WordsInUseMessage(static_cast<int>(c.word.size())), c.message);
  }
}

TEST(ClassicFill, TooFewDictionaryWordsOfALengthAbortsThePreparation) {
  FillRig shortRig;
  shortRig.draw({"###", "", "###", "", "###"});
  shortRig.setWords({"abc", "xyz", "ab"});
  shortRig.prepare();
  EXPECT_TRUE(shortRig.ws.fill.abortFlag);
  EXPECT_FALSE(shortRig.ws.fill.running);
  ASSERT_EQ(shortRig.shell.messages.size(), 1u);
  EXPECT_EQ(shortRig.shell.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(shortRig.shell.messages[0].text, "В словаре недостаточно слов длиной 3 букв");
}

TEST(ClassicFill, SlotLimitsStopThePreparation) {
  struct Case {
    const char* name;
    void (*draw)(Grid&);
    std::string message;
  };
  const Case cases[] = {
      {"a run of 16 letters",
       [](Grid& g) {
         for (int x = 1; x <= 16; ++x) g.CellKind(x, 2) = kLetterCell;
       },
       WordTooLongMessage()},
      {"1024 slots in 2 x 2 blocks",
       [](Grid& g) {
         for (int bx = 0; bx < 16; ++bx)
           for (int by = 0; by < 16; ++by)
             for (int i = 0; i < 4; ++i) g.CellKind(1 + 3 * bx + i % 2, 1 + 3 * by + i / 2) = 1;
       },
       TooManySlotsMessage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillRig rig;
    c.draw(rig.ws.grid);
    rig.setWords({"ab", "cd"});
    rig.prepare();
    EXPECT_FALSE(rig.ws.fill.startOk);
    EXPECT_FALSE(rig.ws.fill.running);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_EQ(rig.shell.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(rig.shell.messages[0].text, c.message);
  }
}

TEST(ClassicFill, RepeatDepthComesFromTheHiddenSettingAndFitsTheHistory) {
  struct Case {
    const char* text;
    int depth;
  };
  for (const Case& c : {Case{"10", 10}, Case{"3", 3}, Case{"40", 25}, Case{"-2", 0},
                        Case{"abc", 10}}) {
    SCOPED_TRACE(c.text);
    FillRig rig;
    rig.ws.settings.setText("Edit4", c.text);
    rig.draw({"##"});
    rig.setWords({"ab"});
    rig.prepare();
    EXPECT_EQ(rig.engine().repeatDepth(), c.depth);
  }
}

TEST(ClassicFill, RollbackDepthGrowsWithinATickAndStartsAgainAtTheNext) {
  // Thirteen two-letter downs hang between two across words; the last down has no word that
  // fits the second across word, so the fill stalls near the end and rolls back.
  FillRig rig;
  rig.draw({"#############", "#############"});
  rig.setWords({"abcdefghijklm", "nopqrstuvwxyz", "an", "bo", "cp", "dq", "er", "fs", "gt", "hu",
                "iv", "jw", "kx", "ly", "ma"});
  rig.ws.fill.SpeedFactor = 166.0 * 100;  // 4000 steps a tick
  rig.prepare();
  for (int tick = 0; tick < 2; ++tick) {
    FillTick(rig.ws);
    const auto depths = rig.engine().lastTickRollbacks();
    ASSERT_GE(depths.size(), 4u);
    EXPECT_EQ(std::vector<int>(depths.begin(), depths.begin() + 4), (std::vector<int>{3, 4, 5, 2}));
  }
  EXPECT_GE(rig.engine().stats().rollbacks, 8u);
}

// The scan by letter lists must make exactly the choices of the word-by-word scan: the same
// words, the same random draws, the same variant count.
TEST(ClassicFill, LetterListScanChoosesExactlyAsTheFullScan) {
  struct Case {
    int seed;
    bool optimiseLevel;
    bool fixLetter;
  };
  for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, false, true},
                        Case{4, false, false}}) {
    SCOPED_TRACE(c.seed);
    testing::CommandRig indexed(testing::kMainDictionary, 40'000'000 + c.seed * 1000);
    testing::CommandRig plain(testing::kMainDictionary, 40'000'000 + c.seed * 1000);
    for (testing::CommandRig* rig : {&indexed, &plain}) {
      rig->ws.settings.setNumber("SpinEdit1", 11);
      rig->ws.settings.setNumber("SpinEdit2", 11);
      rig->ws.settings.setFlag("CheckBox46", c.optimiseLevel);
      GridContext ctx = MakeGridContext(rig->ws);
      ASSERT_EQ(GenerateClassicGrid(ctx).result, GenerateResult::Generated);
      if (c.fixLetter) {
        for (int k = 1; k <= 49 * 49; ++k) {
          const int x = 1 + k % 49, y = 1 + k / 49;
          if (rig->ws.grid.CrossMark(x, y) == 2) {
            rig->ws.grid.CellKind(x, y) = kFixedLetter;
            rig->ws.grid.CellLetter(x, y) = Cp("а")[0];
            break;
          }
        }
      }
      rig->ws.fill.SpeedFactor = 166.0;  // 40 steps a tick
      rig->engine().setIndexedScan(rig == &indexed);
      StartFill(rig->ws);
      ASSERT_TRUE(rig->ws.fill.running);
      RunFillToEnd(rig->ws, 300);
    }
    EXPECT_EQ(indexed.ws.fill.VariantCount, plain.ws.fill.VariantCount);
    EXPECT_EQ(indexed.ws.fill.FillPosition, plain.ws.fill.FillPosition);
    EXPECT_EQ(indexed.engine().stats().steps, plain.engine().stats().steps);
    EXPECT_EQ(indexed.engine().stats().rollbacks, plain.engine().stats().rollbacks);
    for (int k = 1; k <= plain.ws.grid.SlotCount; ++k)
      EXPECT_EQ(indexed.word(k), plain.word(k)) << k;
    if (indexed.ws.grid.GridFilled) {
      EXPECT_TRUE(testing::FillIsConsistent(indexed.ws.grid));
    }
  }
}

// --- The slot solver beside the weighted search
// ---------------------------------------------------

// A word of the dictionary (the store's lists, as loaded).
bool InDictionary(const WordStore& store, const std::string& word) {
  const auto& words = store.words[word.size()];
  return std::find(words.begin(), words.end(), word) != words.end();
}

// A 3 x 3 square filled by cat/ore/wed across and cow/are/ted down (or the same transposed),
// among words that fit some of its slots but no whole fill; "cat" stands twice in the table.
struct SquareRig : FillRig {
  explicit SquareRig(uint64_t solverShare = kSolverWordsPerStep) {
    draw({"###", "###", "###"});
    setWords({"tar", "cab", "owe", "ode", "cat", "ewe", "ore", "wed", "rot", "cow", "are", "ted",
              "cat"});
    engine().setSolverShare(solverShare);
    prepare();
  }
  std::vector<std::string> words() const {
    std::vector<std::string> all;
    for (int k = 1; k <= ws.grid.SlotCount; ++k) all.push_back(word(k));
    return all;
  }
};

TEST(ClassicFillSideBySide, TheSolverFillsAndCompletesAsTheWeightedSearchDoes) {
  // A share large enough for the solver's first ticks, while its share still rises.
  SquareRig rig(10'000'000);
  ASSERT_TRUE(rig.ws.fill.running);
  rig.ws.commands.setEnabled("N25", true);
  RunFillToEnd(rig.ws, 100'000);
  ASSERT_TRUE(rig.ws.grid.GridFilled);
  // One weighted step a tick cannot fill six slots in the solver's first ticks.
  EXPECT_TRUE(rig.engine().stats().filledBySolver);
  EXPECT_LT(rig.engine().stats().steps, 6u);
  EXPECT_TRUE(testing::FillIsConsistent(rig.ws.grid));
  for (int k = 1; k <= rig.ws.grid.SlotCount; ++k)
    EXPECT_TRUE(InDictionary(rig.ws.store, rig.word(k))) << rig.word(k);
  // The completion wrote the letters and showed every slot found.
  EXPECT_EQ(rig.ws.grid.CellLetter(2, 2), 'r');
  EXPECT_EQ(rig.ws.fill.FillPosition, 6);
  EXPECT_EQ(rig.ws.solveControl.foundWords, "6 (6)");
  EXPECT_TRUE(rig.ws.commands.enabled("Opr_Btn"));
  EXPECT_FALSE(rig.ws.commands.enabled("N25"));
  for (const auto& message : rig.shell.messages) EXPECT_NE(message.text, kNoFillExists);
  EXPECT_GE(rig.ws.fill.VariantCount, rig.engine().stats().solverWork);
}

TEST(ClassicFillSideBySide, FillsAGeneratedPatternWithTheShippedDictionary) {
  for (int copies : {1, 3}) {
    SCOPED_TRACE(copies);
    testing::CommandRig rig(testing::kMainDictionary, 41'000'000);
    rig.ws.settings.setNumber("SpinEdit1", 9);
    rig.ws.settings.setNumber("SpinEdit2", 9);
    GridContext ctx = MakeGridContext(rig.ws);
    ASSERT_EQ(GenerateClassicGrid(ctx).result, GenerateResult::Generated);
    rig.ws.fill.solverThreads = copies;
    rig.ws.fill.SpeedFactor = 166.0;
    StartFill(rig.ws);
    ASSERT_TRUE(rig.ws.fill.running);
    RunFillToEnd(rig.ws, 1'000'000);
    ASSERT_TRUE(rig.ws.grid.GridFilled);
    EXPECT_EQ(rig.engine().solvers().size(), copies);
    EXPECT_TRUE(testing::FillIsConsistent(rig.ws.grid));
    for (int k = 1; k <= rig.ws.grid.SlotCount; ++k)
      EXPECT_TRUE(InDictionary(rig.ws.store, rig.word(k))) << k;
  }
}

TEST(ClassicFillSideBySide, EveryTickShowsItsCountersEvenATickOfOneStep) {
  // A slow machine's ticks are a single step, which ends before the step's own display: the
  // counters still follow the fill, the solver's words included.
  testing::CommandRig rig(testing::kMainDictionary, 41'000'000);
  rig.ws.settings.setNumber("SpinEdit1", 15);
  rig.ws.settings.setNumber("SpinEdit2", 15);
  GridContext ctx = MakeGridContext(rig.ws);
  ASSERT_EQ(GenerateClassicGrid(ctx).result, GenerateResult::Generated);
  rig.ws.fill.SpeedFactor = 4.0;  // one step a tick
  ASSERT_EQ(StepsPerTick(rig.ws.fill.SpeedFactor), 1);
  StartFill(rig.ws);
  for (int tick = 1; tick <= 30 && rig.ws.fill.running; ++tick) {
    RunFillToEnd(rig.ws, 1);
    if (!rig.ws.fill.running) break;
    EXPECT_EQ(rig.ws.status.variantCount, GroupDigits(rig.ws.fill.VariantCount)) << tick;
    EXPECT_EQ(rig.ws.solveControl.foundWords, std::to_string(rig.ws.fill.FillPosition) + " (" +
                                                  std::to_string(rig.ws.fill.MaxPosition) + ")")
        << tick;
    EXPECT_FALSE(rig.ws.solveControl.elapsed.empty()) << tick;
  }
  EXPECT_GT(rig.ws.fill.MaxPosition, 1);
}

TEST(ClassicFillSideBySide, ProvesAGridWithoutFillDeadAndStopsWithTheMessage) {
  // A 2 x 2 block: ab/cd across and ac/bd down is the one fill the first dictionary allows;
  // the cases take it away.
  struct Case {
    std::string_view name;
    std::vector<std::string_view> words;
    char fixedTopLeft;  // 0 for none
  };
  const std::vector<Case> cases = {
      {"no two words cross", {"ab", "cd", "ef", "gh"}, 0},
      {"the one fill needs a blanked word", {"ab", "cd", "  ", "bd", "xy"}, 0},
      {"the one fill breaks a fixed letter", {"ab", "cd", "ac", "bd", "qa", "qc"}, 'q'},
      {"the one fill repeats a word", {"ab", "ba", "xy", "yx"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillRig rig;
    rig.draw({c.fixedTopLeft != 0 ? "*#" : "##", "##"});
    if (c.fixedTopLeft != 0) rig.ws.grid.CellLetter(1, 1) = c.fixedTopLeft;
    rig.ws.store.clear();
    for (std::string_view w : c.words) rig.ws.store.add(w, 1);
    BuildCandidateTable(rig.ws.store, rig.shell);
    rig.prepare();
    ASSERT_TRUE(rig.ws.fill.running);
    rig.ws.commands.setEnabled("N25", true);
    RunFillToEnd(rig.ws, 100'000);
    EXPECT_FALSE(rig.ws.fill.running);
    EXPECT_FALSE(rig.ws.grid.GridFilled);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_EQ(rig.shell.messages[0].text, kNoFillExists);
    EXPECT_FALSE(rig.ws.commands.enabled("N25"));
    EXPECT_FALSE(rig.ws.commands.enabled("N52"));
    EXPECT_TRUE(rig.ws.commands.enabled("N6"));
  }
}

// Whether the slots of the grid (as prepared) can take distinct words of the list with every
// crossing agreeing: plain backtracking in slot order.
bool BruteForceFillExists(const Grid& grid, const std::vector<std::string>& words, int slot,
                          std::vector<std::string>& placed) {
  if (slot > grid.SlotCount) return true;
  const Slot& s = grid.WordSlot[slot];
  auto cell = [](const Slot& t, int i) {
    return std::pair<int, int>{t.x + (t.direction == 'G' ? i : 0), t.y + (t.direction == 'G' ? 0 : i)};
  };
  for (const std::string& w : words) {
    if (static_cast<int>(w.size()) != s.length) continue;
    if (std::find(placed.begin() + 1, placed.begin() + slot, w) != placed.begin() + slot) continue;
    bool agrees = true;
    for (int k = 1; k < slot && agrees; ++k) {
      const Slot& t = grid.WordSlot[k];
      for (int i = 0; i < s.length && agrees; ++i)
        for (int j = 0; j < t.length && agrees; ++j)
          if (cell(s, i) == cell(t, j)) agrees = w[i] == placed[k][j];
    }
    if (!agrees) continue;
    placed[slot] = w;
    if (BruteForceFillExists(grid, words, slot + 1, placed)) return true;
  }
  return false;
}

TEST(ClassicFillSideBySide, FillsExactlyTheGridsThatHaveAFill) {
  // Small grids and random word lists over four letters: some have fills, some none. The
  // complete search must fill the first and prove the second, whether it takes over at once
  // or after the weighted search stalled.
  const std::vector<std::vector<std::string_view>> patterns = {
      {"###", "###", "###"}, {"###", "#.#", "###"}, {"####", "#..#", "####"}, {"###", "###"}};
  Rng rng(2024);
  int filled = 0, dead = 0;
  for (int round = 0; round < 120; ++round) {
    const auto& pattern = patterns[static_cast<size_t>(round) % patterns.size()];
    std::vector<std::string> words;
    for (int length = 2; length <= 4; ++length) {
      const int count = 6 + static_cast<int>(rng.random(8));
      for (int i = 0; i < count; ++i) {
        std::string w;
        for (int j = 0; j < length; ++j) w += static_cast<char>('a' + rng.random(4));
        words.push_back(w);
      }
    }
    // The default share, and a solver so slow that the weighted search mostly runs alone.
    for (uint64_t share : {kSolverWordsPerStep, uint64_t{1}}) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " share " << share);
      FillRig rig;
      for (int y = 0; y < static_cast<int>(pattern.size()); ++y)
        for (int x = 0; x < static_cast<int>(pattern[y].size()); ++x)
          if (pattern[y][x] == '#') rig.ws.grid.CellKind(1 + x, 1 + y) = kLetterCell;
      rig.ws.store.clear();
      for (const std::string& w : words) rig.ws.store.add(w, 1);
      BuildCandidateTable(rig.ws.store, rig.shell);
      rig.engine().setSolverShare(share);
      rig.prepare();
      if (!rig.ws.fill.running) continue;  // too few words of a length
      std::vector<std::string> placed(static_cast<size_t>(rig.ws.grid.SlotCount) + 1);
      const bool exists = BruteForceFillExists(rig.ws.grid, words, 1, placed);
      RunFillToEnd(rig.ws, 1'000'000);
      ASSERT_FALSE(rig.ws.fill.running);
      if (exists) {
        ASSERT_TRUE(rig.ws.grid.GridFilled);
        EXPECT_TRUE(testing::FillIsConsistent(rig.ws.grid));
        for (int k = 1; k <= rig.ws.grid.SlotCount; ++k)
          EXPECT_NE(std::find(words.begin(), words.end(), rig.word(k)), words.end());
        ++filled;
      } else {
        EXPECT_FALSE(rig.ws.grid.GridFilled);
        ASSERT_FALSE(rig.shell.messages.empty());
        // The weighted search may stop first when a length's words run out (repeated words in
        // the list).
        const std::string& text = rig.shell.messages.back().text;
        if (text.rfind("Недостаточно слов", 0) != 0) {
          EXPECT_EQ(text, kNoFillExists);
        }
        ++dead;
      }
    }
  }
  // The lists were drawn so that both kinds occur often.
  EXPECT_GT(filled, 20);
  EXPECT_GT(dead, 20);
}

TEST(ClassicFillSideBySide, BothSearchRunFromTheFirstTickAndTheCounterShowsBoth) {
  // The same fill with and without the solver: the weighted search takes the same steps either
  // way, the solver's words come on top of its variants, and its share follows the steps.
  SquareRig alone(0);
  SquareRig both(1);  // a slow solver, so that neither search ends soon
  for (int tick = 1; tick <= 3; ++tick) {
    const uint64_t workBefore = both.engine().stats().solverWork;
    FillTick(alone.ws);
    FillTick(both.ws);
    ASSERT_TRUE(both.ws.fill.running);
    ASSERT_FALSE(both.ws.grid.GridFilled);
    EXPECT_EQ(both.engine().stats().steps, alone.engine().stats().steps);
    EXPECT_EQ(both.words(), alone.words());
    EXPECT_GT(both.engine().stats().solverWork, workBefore) << "tick " << tick;
    EXPECT_EQ(both.ws.fill.VariantCount,
              alone.ws.fill.VariantCount + both.engine().stats().solverWork);
  }
  EXPECT_EQ(alone.engine().stats().solverWork, 0u);
  EXPECT_EQ(alone.engine().solvers().size(), 0);
}

TEST(ClassicFillSideBySide, InterruptAndContinueResumeBothSearchesWhereTheyStood) {
  // A slow solver, so that the fill takes some ticks.
  SquareRig straight(2);
  const long ticks = RunFillToEnd(straight.ws, 100'000);
  ASSERT_TRUE(straight.ws.grid.GridFilled);
  const uint64_t totalSteps = straight.engine().stats().steps;
  ASSERT_GT(ticks, 4);

  SquareRig paused(2);
  RunFillToEnd(paused.ws, ticks / 2);
  ASSERT_GT(paused.engine().stats().solverSteps, 0u);
  ASSERT_FALSE(paused.ws.grid.GridFilled);
  const uint64_t solverSteps = paused.engine().stats().solverSteps;
  const std::vector<std::string> before = paused.words();
  const int position = paused.ws.fill.FillPosition;
  const uint64_t variants = paused.ws.fill.VariantCount;
  InterruptFill(paused.ws);
  FillTick(paused.ws);
  EXPECT_EQ(paused.words(), before);
  EXPECT_EQ(paused.ws.fill.VariantCount, variants);
  EXPECT_EQ(paused.engine().stats().solverSteps, solverSteps);

  ContinueFill(paused.ws);
  EXPECT_EQ(paused.ws.fill.FillPosition, position);
  RunFillToEnd(paused.ws, 100'000);
  ASSERT_TRUE(paused.ws.grid.GridFilled);
  EXPECT_EQ(paused.words(), straight.words());
  EXPECT_EQ(paused.ws.fill.VariantCount, straight.ws.fill.VariantCount);
  EXPECT_EQ(paused.engine().stats().steps, totalSteps);
  EXPECT_EQ(paused.engine().stats().solverSteps, straight.engine().stats().solverSteps);
}

TEST(ClassicFillSideBySide, ANewFillCommandStartsBothSearchesAfresh) {
  SquareRig straight;
  RunFillToEnd(straight.ws, 100'000);
  ASSERT_TRUE(straight.ws.grid.GridFilled);

  SquareRig rig;
  RunFillToEnd(rig.ws, 2);
  ASSERT_GT(rig.engine().stats().solverWork, 0u);
  rig.prepare();
  EXPECT_EQ(rig.engine().stats().solverWork, 0u);
  EXPECT_EQ(rig.engine().stats().steps, 0u);
  RunFillToEnd(rig.ws, 100'000);
  ASSERT_TRUE(rig.ws.grid.GridFilled);
  EXPECT_EQ(rig.words(), straight.words());
  EXPECT_EQ(rig.engine().stats().solverSteps, straight.engine().stats().solverSteps);
}

TEST(ClassicFillSideBySide, TheSameSeedGivesTheSameFillWithAnyNumberOfCopies) {
  // A 15 x 15 pattern with the shipped dictionary, run twice per number of copies: the copies
  // run on threads of their own, yet the fill and the counter come out the same.
  for (int copies : {1, 4}) {
    std::vector<std::string> fills;
    std::vector<uint64_t> variants;
    for (int run = 0; run < 2; ++run) {
      testing::CommandRig rig(testing::kMainDictionary, 41'000'000);
      rig.ws.settings.setNumber("SpinEdit1", 15);
      rig.ws.settings.setNumber("SpinEdit2", 15);
      GridContext ctx = MakeGridContext(rig.ws);
      ASSERT_EQ(GenerateClassicGrid(ctx).result, GenerateResult::Generated);
      rig.ws.fill.solverThreads = copies;
      rig.ws.fill.SpeedFactor = 166.0;
      StartFill(rig.ws);
      RunFillToEnd(rig.ws, 1'000'000);
      ASSERT_FALSE(rig.ws.fill.running);
      std::string fill;
      for (int k = 1; k <= rig.ws.grid.SlotCount; ++k) fill += rig.word(k) + "/";
      fills.push_back(fill);
      variants.push_back(rig.ws.fill.VariantCount);
    }
    EXPECT_EQ(fills[0], fills[1]) << copies;
    EXPECT_EQ(variants[0], variants[1]) << copies;
  }
}

}  // namespace
}  // namespace zg
