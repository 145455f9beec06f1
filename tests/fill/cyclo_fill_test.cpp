/*
 * Checks the filling of grids built from rings, where a word runs round four square cells or round
 * the six neighbours of a hexagon and adjoining rings share cells. A case marks its rings on the
 * grid first; Start then has the engine number them into WordSlot and record shared cells in
 * CrossSlotSum. From there fillStep advances the ring search step by step, while a tick also gives
 * the solver its share. The engine lives in the workspace, so the helpers and test bodies work on
 * the same object and its settings and statistics carry over between calls. Finished grids are
 * read back letter by letter with RingsSpellTheirWords.
 */
#include "fill/cyclo_fill.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fill/fill_test_support.h"
#include "fill/session.h"
#include "generators/cyclo_generator.h"
#include "generators/grid_types.h"

namespace zg {
namespace {

using testing::CommandRig;
using testing::FillRig;
using testing::kMainDictionary;

// Creates the engine only if the workspace holds none or one of another type. Later calls return
// the same object, so whatever was set on it before Start is still there during the fill.
CycloFill& Engine(Workspace& ws) {
  if (!dynamic_cast<CycloFill*>(ws.fill.engine.get()))
    ws.fill.engine = std::make_unique<CycloFill>();
  return static_cast<CycloFill&>(*ws.fill.engine);
}

// Marks a complete square ring at its top-left cell, or a hexagonal ring around its centre.
void SquareRing(Grid& g, int x, int y) {
  // Ring positions count from 1, matching the k that RingOffsetOf and RingLetter take.
  for (int k = 1; k <= 4; ++k) g.CellKind(x + kRing4Offsets[k].dx, y + kRing4Offsets[k].dy) = 1;
}
void HexRing(Grid& g, int x, int y) {
  // The centre must be marked too, although no letter of the word goes there: without a usable
  // centre the six cells around it do not count as a ring.
  g.CellKind(x, y) = 1;
  for (int k = 1; k <= 6; ++k) g.CellKind(x + kRing6Offsets[k].dx, y + kRing6Offsets[k].dy) = 1;
}

// Rings must be marked before this call, because prepare numbers what it finds on the grid.
// startOk is raised first since a refused start is reported by prepare lowering it.
void Start(FillRig& rig, const char* type) {
  rig.ws.grid.GridType = type;
  // One side is a std::string so that the text is compared and not the two pointers.
  rig.ws.grid.FieldSize = type == std::string(gridtype::kCyclo6) ? 35 : 49;
  rig.ws.fill.abortFlag = false;
  rig.ws.fill.startOk = true;
  Engine(rig.ws).prepare(rig.ws, true);
}

// The ring's cells, read from position 1, are a rotation of its word in the ring's sense.
::testing::AssertionResult RingsSpellTheirWords(const Grid& g) {
  const RingKind kind = RingKindOf(g);
  std::set<std::string> seen;
  for (int p = 1; p <= g.SlotCount; ++p) {
    const Slot& ring = g.WordSlot[p];
    // An unfilled ring has an empty word and fails here, before RingLetter would index into it.
    if (static_cast<int>(ring.word.size()) != RingLength(kind))
      return ::testing::AssertionFailure() << "ring " << p << " holds '" << ring.word << "'";
    if (!seen.insert(ring.word).second)
      return ::testing::AssertionFailure() << "'" << ring.word << "' twice";
    for (int k = 1; k <= ring.length; ++k) {
      const RingOffset d = RingOffsetOf(kind, k);
      // A shared cell is visited once for each ring through it, so this also proves that both
      // words agree on its letter.
      if (g.CellLetter(ring.x + d.dx, ring.y + d.dy) !=
          RingLetter(kind, ring.word, g.SlotRotation[p], k))
        return ::testing::AssertionFailure() << "ring " << p << " position " << k;
    }
  }
  return ::testing::AssertionSuccess();
}

// Rotation 1 leaves the word as it is for both kinds. For a square, position k holds letter (k -
// r) mod 4 counted from 0, so r = 2 puts letter 3, 'd', first. For a hexagon it is (k + r - 2) mod
// 6, so r = 2 starts with letter 1, 'b'.
TEST(RingLetters, TurnInOppositeSensesForTheTwoKinds) {
  struct Case {
    RingKind kind;
    const char* word;
    int rotation;
    const char* onRing;  // positions 1..L
  };
  const Case cases[] = {
      {RingKind::Square4, "abcd", 1, "abcd"},  {RingKind::Square4, "abcd", 2, "dabc"},
      {RingKind::Square4, "abcd", 3, "cdab"},  {RingKind::Square4, "abcd", 4, "bcda"},
      {RingKind::Hex6, "abcdef", 1, "abcdef"}, {RingKind::Hex6, "abcdef", 2, "bcdefa"},
      {RingKind::Hex6, "abcdef", 6, "fabcde"},
  };
  for (const Case& c : cases) {
    std::string text;
    for (int k = 1; k <= RingLength(c.kind); ++k) text += RingLetter(c.kind, c.word, c.rotation, k);
    EXPECT_EQ(text, c.onRing) << c.word << " r=" << c.rotation;
  }
}

TEST(CycloFillInit, NumbersSquareRingsByDiagonalAndIndexesTheSharedCells) {
  FillRig rig;
  rig.setWords({"abcd", "efgh"});
  Grid& g = rig.ws.grid;
  // Three rings in a falling diagonal chain, and one on the next diagonal above them.
  SquareRing(g, 10, 10);
  // This ring's top-left cell is the bottom-right cell of the ring at (10, 10).
  SquareRing(g, 11, 11);
  SquareRing(g, 12, 12);
  SquareRing(g, 12, 10);  // shares (12, 11) with the ring at (11, 11)
  Start(rig, gridtype::kCyclo4);
  ASSERT_TRUE(rig.ws.fill.running);
  ASSERT_EQ(g.SlotCount, 4);
  // x + y = 20, 22, 22, 24; the smaller y first within a diagonal.
  const int expected[][2] = {{10, 10}, {12, 10}, {11, 11}, {12, 12}};
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(g.WordSlot[p].x, expected[p - 1][0]) << p;
    EXPECT_EQ(g.WordSlot[p].y, expected[p - 1][1]) << p;
    EXPECT_EQ(g.WordSlot[p].length, 4);
  }
  // A shared cell stores the sum of its two ring numbers, so taking away one number gives the
  // other: 4 - 1 = 3.
  EXPECT_EQ(g.CrossSlotSum(11, 11), 1 + 3);
  EXPECT_EQ(g.CrossSlotSum(12, 11), 2 + 3);
  EXPECT_EQ(g.CrossSlotSum(12, 12), 3 + 4);
  // A cell on a single ring stores 0, not that ring's number.
  EXPECT_EQ(g.CrossSlotSum(10, 10), 0);
  EXPECT_EQ(rig.ws.grid.WordCount, 4);
}

TEST(CycloFillInit, NumbersHexagonsRowByRow) {
  FillRig rig;
  rig.setWords({"abcdef"});
  Grid& g = rig.ws.grid;
  // The ring with the largest x lies in the top row and still gets number 1, which shows that y is
  // compared before x.
  HexRing(g, 9, 5);
  HexRing(g, 5, 7);
  HexRing(g, 7, 7);  // beside (5, 7): two shared cells
  Start(rig, gridtype::kCyclo6);
  ASSERT_EQ(g.SlotCount, 3);
  EXPECT_EQ(g.WordSlot[1].x, 9);
  EXPECT_EQ(g.WordSlot[2].x, 5);
  EXPECT_EQ(g.WordSlot[3].x, 7);
  EXPECT_EQ(g.CrossSlotSum(6, 7), 2 + 3);
  EXPECT_EQ(g.CrossSlotSum(6, 8), 2 + 3);
  EXPECT_EQ(g.CrossSlotSum(8, 6), 0);  // (9, 5) and (7, 7) do not meet
}

TEST(CycloFillInit, RefusesWithoutWordsOfTheRingLengthOrBeyond800Rings) {
  {
    FillRig rig;
    // The dictionary is not empty, but its only word has six letters and a square ring needs four.
    rig.setWords({"abcdef"});
    SquareRing(rig.ws.grid, 10, 10);
    Start(rig, gridtype::kCyclo4);
    EXPECT_FALSE(rig.ws.fill.running);
    EXPECT_FALSE(rig.ws.fill.startOk);
    EXPECT_TRUE(rig.shell.saw("В словаре отсутствуют слова нужной длины"));
  }
  // Tests both sides of the limit: exactly 800 rings start, and one more is refused with the
  // message.
  for (const bool extra : {false, true}) {
    FillRig rig;
    rig.setWords({"abcd"});
    rig.ws.settings.setNumber("SpinEdit8", 41);
    rig.ws.settings.setNumber("SpinEdit7", 41);
    rig.ws.grid.GridType = gridtype::kCyclo4;
    GridContext ctx = MakeGridContext(rig.ws);
    GenerateCyclo4Grid(ctx);
    ASSERT_EQ(rig.ws.grid.WordCount, 800);
    // The ring is added after the generator has run, so it alone takes the grid past the limit.
    if (extra) SquareRing(rig.ws.grid, 1, 1);
    Start(rig, gridtype::kCyclo4);
    EXPECT_EQ(rig.ws.fill.running, !extra);
    EXPECT_EQ(rig.shell.saw("максимальное количество слов в сетке -800"), extra);
  }
}

TEST(CycloFillPrepare, DropsCellsOffCompleteRingsAndFreesFixedLetters) {
  FillRig rig;
  Grid& g = rig.ws.grid;
  SquareRing(g, 10, 10);
  // A fixed letter on a complete ring keeps its cell but becomes an ordinary one, while the one at
  // (20, 20) lies on no ring and is removed.
  g.CellKind(11, 10) = kFixedLetter;
  g.CellKind(12, 10) = 1;  // beside the ring, on no complete one
  g.CellKind(20, 20) = kFixedLetter;
  PrepareCyclo4Grid(g, rig.painter);
  EXPECT_EQ(g.CellKind(11, 10), 1);
  EXPECT_EQ(g.CellKind(12, 10), 0);
  EXPECT_EQ(g.CellKind(20, 20), 0);
  EXPECT_EQ(g.CellKind(10, 11), 1);

  // Start is not used here, so the grid is cleared and the hexagonal field size set by hand.
  g.CellKind.fill(0);
  g.FieldSize = 35;
  HexRing(g, 5, 5);
  g.CellKind(5, 5) = kFixedLetter;  // a fixed centre makes no ring
  HexRing(g, 9, 9);
  g.CellKind(11, 9) = 1;
  PrepareCyclo6Grid(g, rig.painter);
  // With its centre rejected, the rim of that ring belongs to nothing and is dropped as well.
  EXPECT_EQ(g.CellKind(6, 5), 0);
  EXPECT_EQ(g.CellKind(9, 9), 1);
  EXPECT_EQ(g.CellKind(10, 10), 1);
  EXPECT_EQ(g.CellKind(11, 9), 0);
}

TEST(CycloFillStep, RingsThatShareNoCellFillOnTheirFirstTry) {
  FillRig rig;
  rig.setWords({"abcdef", "ghijkl", "mnopqr", "stuvwx"});
  Grid& g = rig.ws.grid;
  HexRing(g, 5, 5);
  HexRing(g, 5, 9);  // two rows apart: they would share (5, 7), but there is a gap row
  HexRing(g, 11, 5);
  Start(rig, gridtype::kCyclo6);
  ASSERT_EQ(g.SlotCount, 3);
  CycloFill& engine = Engine(rig.ws);
  for (int p = 1; p <= 3; ++p) {
    engine.fillStep(rig.ws);
    EXPECT_EQ(rig.ws.fill.FillPosition, p);
    EXPECT_EQ(g.SlotRotation[p], 1);  // every rotation fits; the first is taken
  }
  // The step that places the last ring also completes the fill; no further call is needed.
  EXPECT_FALSE(rig.ws.fill.running);
  EXPECT_TRUE(g.GridFilled);
  EXPECT_TRUE(RingsSpellTheirWords(g));
  EXPECT_EQ(engine.stats().backJumps, 0u);
}

TEST(CycloFillStep, RingOutOfWordsJumpsBackToItsUpperNeighbour) {
  FillRig rig;
  rig.setWords({"abcd"});  // one word: the second ring cannot repeat it
  Grid& g = rig.ws.grid;
  SquareRing(g, 10, 10);
  SquareRing(g, 11, 11);
  Start(rig, gridtype::kCyclo4);
  CycloFill& engine = Engine(rig.ws);
  engine.fillStep(rig.ws);
  ASSERT_EQ(rig.ws.fill.FillPosition, 1);
  EXPECT_EQ(engine.candidateIndex(1), 1);
  EXPECT_EQ(engine.candidateStart(1), 0);  // Count 1: the cycle starts before the only word
  // The only word already stands on ring 1, so ring 2 has no candidate left and the search goes
  // back to the neighbour it shares a cell with.
  engine.fillStep(rig.ws);
  EXPECT_EQ(engine.backJumpTarget(), 1);
  // The position is the target minus one, so the next step fills ring 1 again.
  EXPECT_EQ(rig.ws.fill.FillPosition, 0);
  EXPECT_EQ(engine.candidateIndex(2), 0);  // a fresh start when it is reached again
  EXPECT_EQ(engine.candidateIndex(1), 1);  // the target goes on with its own cycle
  EXPECT_TRUE(g.WordSlot[1].word.empty());
  EXPECT_TRUE(rig.ws.fill.running);
}

TEST(CycloFillCompletion, RingWithoutWordsOrNeighbourAsksToRepeat) {
  FillRig rig;
  // Four blanks have the right length, so prepare accepts the dictionary, and the shortage shows
  // only when the ring is tried.
  rig.setWords({"    "});  // every word of the length is blocked
  SquareRing(rig.ws.grid, 10, 10);
  // Enabled beforehand so that the check at the end proves the completion switched it off.
  rig.ws.commands.setEnabled("N9", true);
  // Declines the offer to repeat, which ends the run and is recorded as DuplicateAnswer 2.
  rig.shell.answers = {false};
  Start(rig, gridtype::kCyclo4);
  // With no neighbour to jump back to, the ring is skipped, and the same step reaches the
  // completion and its question.
  Engine(rig.ws).fillStep(rig.ws);
  EXPECT_EQ(Engine(rig.ws).stats().skippedRings, 1u);
  ASSERT_EQ(rig.shell.questions.size(), 1u);
  EXPECT_EQ(rig.shell.questions[0], kDuplicateQuestion);
  EXPECT_FALSE(rig.ws.fill.running);
  EXPECT_FALSE(rig.ws.grid.GridFilled);
  EXPECT_EQ(rig.ws.fill.DuplicateAnswer, 2);
  EXPECT_FALSE(rig.ws.commands.enabled("Opr_Btn"));
  EXPECT_FALSE(rig.ws.commands.enabled("N9"));
  EXPECT_TRUE(rig.ws.commands.enabled("Solve_Btn"));
  EXPECT_TRUE(rig.ws.commands.enabled("N6"));  // the grid commands are back
}

struct GeneratedCase {
  const char* type;
  int width, height;
};

class CycloFillCommand : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(CycloFillCommand, FillsAGeneratedGridWithTheShippedDictionary) {
  const GeneratedCase c = GetParam();
  CommandRig rig(kMainDictionary);
  rig.ws.fill.SpeedFactor = 166.0;
  const bool six = c.type == std::string(gridtype::kCyclo6);
  // The two grid types read their width and height from separate pairs of settings.
  rig.ws.settings.setNumber(six ? "SpinEdit10" : "SpinEdit8", c.width);
  rig.ws.settings.setNumber(six ? "SpinEdit9" : "SpinEdit7", c.height);
  GridContext ctx = MakeGridContext(rig.ws);
  ASSERT_EQ(SelectGridType(ctx, c.type).result, GenerateResult::Generated);
  StartFill(rig.ws);
  ASSERT_TRUE(rig.ws.fill.running);
  RunFillToEnd(rig.ws, 200'000);
  ASSERT_TRUE(rig.ws.grid.GridFilled) << rig.ws.fill.MaxPosition << " of " << rig.ws.grid.SlotCount;
  // The generator's word count must match the number of rings the fill found by itself.
  EXPECT_EQ(rig.ws.grid.SlotCount, rig.ws.grid.WordCount);
  EXPECT_TRUE(RingsSpellTheirWords(rig.ws.grid));
  EXPECT_EQ(rig.ws.definitions.EntryCount, rig.ws.grid.SlotCount);
  EXPECT_TRUE(rig.ws.commands.enabled("Opr_Btn"));
  EXPECT_TRUE(rig.ws.commands.enabled("N9"));
  EXPECT_FALSE(rig.ws.commands.enabled("Solve_Btn"));
  EXPECT_EQ(rig.ws.solveControl.foundWords, std::to_string(rig.ws.grid.SlotCount) + " (" +
                                                std::to_string(rig.ws.grid.SlotCount) + ")");
}

INSTANTIATE_TEST_SUITE_P(Types, CycloFillCommand,
                         ::testing::Values(GeneratedCase{gridtype::kCyclo4, 7, 6},
                                           GeneratedCase{gridtype::kCyclo6, 4, 3}));

}  // namespace
}  // namespace zg

namespace zg {
namespace {

TEST(CycloFillSolver, ProvesThatNoFillExistsWhereTheRingSearchWouldCircle) {
  for (const bool solver : {true, false}) {
    FillRig rig;
    rig.setWords({"abcd", "efgh"});  // no common letter for the shared cell
    SquareRing(rig.ws.grid, 10, 10);
    SquareRing(rig.ws.grid, 11, 11);
    rig.ws.grid.GridType = gridtype::kCyclo4;
    // Must come before Start, which reuses this engine and so keeps the share of 0.
    if (!solver) Engine(rig.ws).setSolverShare(0);
    Start(rig, gridtype::kCyclo4);
    // The limit is needed for the pass without the solver, which would otherwise loop endlessly.
    RunFillToEnd(rig.ws, 5000);
    EXPECT_EQ(rig.ws.fill.running, !solver);  // without the solver the search never ends
    EXPECT_EQ(rig.shell.saw("Сетку нельзя заполнить"), solver);
    EXPECT_FALSE(rig.ws.grid.GridFilled);
  }
}

TEST(CycloFillSolver, FillFromTheSolverTurnsTheWordsOntoTheRings) {
  FillRig rig;  // one ring step per tick: the solver gets its share before the second ring
  // "wxyz" has no letter in common with the other two, so it can only stand on the separate ring;
  // "abcd" and "cmno" meet in 'c'.
  rig.setWords({"abcd", "wxyz", "cmno"});
  Grid& g = rig.ws.grid;
  SquareRing(g, 10, 10);
  SquareRing(g, 11, 11);
  SquareRing(g, 13, 9);  // apart from the others
  Start(rig, gridtype::kCyclo4);
  FillTick(rig.ws);
  ASSERT_TRUE(g.GridFilled);
  EXPECT_TRUE(Engine(rig.ws).stats().filledBySolver);
  EXPECT_TRUE(RingsSpellTheirWords(g));
  // A solver fill leaves the position at the last ring, just as a completed ring search does.
  EXPECT_EQ(rig.ws.fill.FillPosition, 3);
}

}  // namespace
}  // namespace zg
