#include "generators/scanword_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fixtures/grid_pattern.h"
#include "generators/generator_rig.h"
#include "model/grid_ops.h"

namespace zg {
namespace {

using testing::MakeRig;

constexpr int kX0 = 10;  // the top-left cell of every hand-made frame
constexpr int kY0 = 10;

int ArrowOfChar(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'e') return 10 + (c - 'a');
  return 0;
}

// A generator run on a hand-made frame. Rows: '.' a letter cell, '*' a fixed letter, '1'..'9'
// and 'a'..'e' a question cell of the frame with that arrow, 'H' + code handled by `hand`,
// ' ' outside the frame.
struct Layout {
  std::unique_ptr<testing::GeneratorRig> rig = MakeRig();
  std::unique_ptr<ScanwordLayout> run = std::make_unique<ScanwordLayout>();
  LayoutContext ctx{rig->grid,  rig->settings, rig->rng,   rig->clock,
                    rig->shell, rig->painter,  rig->solve, rig->commands};

  Layout() {
    rig->grid.GridType = gridtype::kScan;
    for (int k = 21; k <= 34; ++k) rig->settings.setFlag("CheckBox" + std::to_string(k), true);
    rig->settings.setNumber("TrackBar4", 100);  // words of exactly L letters always refused
  }

  // Builds the frame, prepares the run and starts a pass; then the question cells of the rows
  // are placed as a pass would have placed them. `hand` lists arrows that are there before the
  // run (hand-placed): x, y, code.
  void frame(std::initializer_list<std::string_view> rows,
             std::initializer_list<std::tuple<int, int, int>> hand = {}) {
    Grid& g = rig->grid;
    int y = kY0;
    for (std::string_view row : rows) {
      for (int i = 0; i < static_cast<int>(row.size()); ++i)
        if (row[i] != ' ') g.CellKind(kX0 + i, y) = row[i] == '*' ? kFixedLetter : kLetterCell;
      ++y;
    }
    for (auto [hx, hy, code] : hand) {
      g.CellKind(hx, hy) = kNoLetter;
      g.ArrowCode(hx, hy) = code;
    }
    run->begin(ctx, 1e6);
    run->startPass(ctx);
    y = kY0;
    for (std::string_view row : rows) {
      for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        if (int code = ArrowOfChar(row[i])) {
          g.CellKind(kX0 + i, y) = kNoLetter;
          g.ArrowCode(kX0 + i, y) = code;
        }
      }
      ++y;
    }
  }
  bool acceptable(int dx, int dy, int code) {
    return run->ArrowAcceptable(ctx, kX0 + dx, kY0 + dy, code);
  }
  bool keeps(int dx, int dy) { return run->KeepsCrossings(rig->grid, kX0 + dx, kY0 + dy); }
  // Turns the cell into a question cell and asks whether the letter cells stay connected.
  bool connectedWithout(int dx, int dy) {
    rig->grid.CellKind(kX0 + dx, kY0 + dy) = kNoLetter;
    return run->StaysConnected(rig->grid, kX0 + dx, kY0 + dy);
  }
};

// --- ArrowAcceptable ------------------------------------------------------------------------

struct AcceptCase {
  const char* name;
  std::vector<std::string_view> rows;
  int dx, dy, code;
  bool acceptable;
  int minLength = 3;  // L (TrackBar5)
};

class ArrowAcceptableCases : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(ArrowAcceptableCases, Decides) {
  const AcceptCase& c = GetParam();
  Layout l;
  l.rig->settings.setNumber("TrackBar5", c.minLength);
  Grid& g = l.rig->grid;
  int y = kY0;
  for (std::string_view row : c.rows) {
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
      if (row[i] != ' ') g.CellKind(kX0 + i, y) = row[i] == '*' ? kFixedLetter : kLetterCell;
    ++y;
  }
  l.run->begin(l.ctx, 1e6);
  l.run->startPass(l.ctx);
  y = kY0;
  for (std::string_view row : c.rows) {
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
      if (int code = ArrowOfChar(row[i])) {
        g.CellKind(kX0 + i, y) = kNoLetter;
        g.ArrowCode(kX0 + i, y) = code;
      }
    ++y;
  }
  EXPECT_EQ(l.acceptable(c.dx, c.dy, c.code), c.acceptable);
}

// Every frame is 8 by 8 unless it says otherwise; L = 3, f = 1 (a word of exactly three letters
// is always refused).
const std::vector<std::string_view> kOpen = {"........", "........", "........", "........",
                                             "........", "........", "........", "........"};

INSTANTIATE_TEST_SUITE_P(
    Frames, ArrowAcceptableCases,
    ::testing::Values(
        AcceptCase{"RightAnswerOfFourLetters", kOpen, 3, 2, 1, true},
        AcceptCase{"RightAnswerOfExactlyThreeIsRefusedAtFullControl", kOpen, 4, 2, 1, false},
        AcceptCase{"RightAnswerOfTwoIsTooShort", kOpen, 5, 2, 1, false},
        AcceptCase{"DownAnswerOfFive", kOpen, 2, 2, 8, true},
        // L = 4: four letters are exactly L, five are enough; L = 2: two are exactly L.
        AcceptCase{"RightAnswerOfExactlyFourIsRefusedWhenLIsFour", kOpen, 3, 2, 1, false, 4},
        AcceptCase{"RightAnswerOfFiveWhenLIsFour", kOpen, 2, 2, 1, true, 4},
        AcceptCase{"RightAnswerOfExactlyTwoIsRefusedWhenLIsTwo", kOpen, 5, 2, 1, false, 2},
        AcceptCase{"RightAnswerOfThreeWhenLIsTwo", kOpen, 4, 2, 1, true, 2},
        AcceptCase{"FixedLetterNeverBecomesAQuestion",
                   {"........", "........", "..*.....", "........", "........", "........",
                    "........", "........"},
                   2,
                   2,
                   8,
                   false},
        AcceptCase{"QuestionCellIsNoCandidate",
                   {"........", "........", "..1.....", "........", "........", "........",
                    "........", "........"},
                   2,
                   2,
                   8,
                   false},
        // Code 3 defines the across word below the cell: it must start there.
        AcceptCase{"AnswerMustStartAfterANonLetter", kOpen, 2, 2, 3, false},
        AcceptCase{"AnswerStartingAtTheFrameEdge", kOpen, 0, 2, 3, true},
        AcceptCase{"AnswerStartingAfterAQuestion",
                   {"........", "........", "........", ".8......", "........", "........",
                    "........", "........"},
                   2,
                   2,
                   3,
                   true},
        // (1, 3) already defines the across word from (2, 3); code 2 at (1, 2) would define it too.
        AcceptCase{"SecondQuestionForTheSameWord",
                   {"........", "........", "........", ".1......", "........", "........",
                    "........", "........"},
                   1,
                   2,
                   2,
                   false},
        // The across word from (1, 2) would be cut to one letter by a question at (3, 2).
        AcceptCase{"CutsAnAnswerShort",
                   {"........", "........", "1.......", "........", "........", "........",
                    "........", "........"},
                   3,
                   2,
                   8,
                   false},
        AcceptCase{"CutsAnAnswerToExactlyThree",
                   {"........", "........", "1.......", "........", "........", "........",
                    "........", "........"},
                   4,
                   2,
                   8,
                   false},
        AcceptCase{"LeavesAnAnswerOfFour",
                   {"........", "........", "1.......", "........", "........", "........",
                    "........", "........"},
                   5,
                   2,
                   8,
                   true},
        AcceptCase{"ThreeQuestionsAbove",
                   {"........", "........", "........", "..1.....", "..1.....", "..1.....",
                    "........", "........"},
                   2,
                   6,
                   1,
                   false},
        AcceptCase{"TwoQuestionsAbove",
                   {"........", "........", "........", "........", "..1.....", "..1.....",
                    "........", "........"},
                   2,
                   6,
                   1,
                   true},
        AcceptCase{"ThreeQuestionsLeft",
                   {"........", "........", "........", "........", "........", "........",
                    "888.....", "........"},
                   3,
                   6,
                   1,
                   false},
        AcceptCase{"TwoQuestionsLeft",
                   {"........", "........", "........", "........", "........", "........",
                    ".88.....", "........"},
                   3,
                   6,
                   1,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrowAcceptable, ArrowBoxOffRefusesItsCode) {
  Layout l;
  l.rig->settings.setFlag("CheckBox21", false);
  l.frame({"........", "........", "........", "........", "........", "........", "........",
           "........"});
  EXPECT_FALSE(l.acceptable(3, 2, 1));
  EXPECT_TRUE(l.acceptable(3, 2, 8));
}

TEST(ArrowAcceptable, WithoutAndLessOneLetterShorterIsToleratedWhenControlAllowsIt) {
  // "И менее" off with L = 3: two letters suffice for the length test; the refusal of a word of
  // exactly L letters is drawn with probability f, 0.01 here.
  Layout l;
  l.rig->settings.setFlag("CheckBox44", false);
  l.rig->settings.setNumber("TrackBar4", 1);
  l.frame({"........", "........", "........", "........"});
  int accepted = 0;
  for (int i = 0; i < 20; ++i) accepted += l.acceptable(5, 2, 1);  // two letters to the right
  EXPECT_GE(accepted, 15);
  EXPECT_FALSE(l.acceptable(6, 2, 1));  // one letter is never enough
}

TEST(ArrowAcceptable, HandPlacedAnswerIsNeverCutToExactlyL) {
  // A hand-placed arrow at (0, 2) defines the across word from (1, 2); a question at (4, 2) would
  // leave it exactly three letters long. With f = 0.01 a placed question would almost always let
  // it pass; the user's own arrow is always protected.
  Layout l;
  l.rig->settings.setNumber("TrackBar4", 1);
  l.frame({"........", "........", "........", "........", "........", "........"},
          {{kX0, kY0 + 2, 1}});
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(l.acceptable(4, 2, 8));
  EXPECT_TRUE(l.acceptable(5, 2, 8));
}

// --- KeepsCrossings and StaysConnected ----------------------------------------------------------

TEST(KeepsCrossings, RefusesWhenAWordBesideIsLeftWithOneCrossing) {
  Layout l;
  // A ring: rows 0 and 2 joined by columns 0 and 4.
  l.frame({".....", ".   .", "....."});
  // Cutting (2, 0) leaves the across run (0..1, 0) with one crossing, at (0, 0).
  EXPECT_FALSE(l.keeps(2, 0));
  // Cutting (4, 1) leaves row 0 crossed only at (0, 0).
  EXPECT_FALSE(l.keeps(4, 1));
}

TEST(KeepsCrossings, OpenBlockKeepsEveryCell) {
  Layout l;
  l.frame({"......", "......", "......", "......", "......", "......"});
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_TRUE(l.keeps(x, y)) << x << "," << y;
}

TEST(KeepsCrossings, TheCutCellIsNoLongerACrossing) {
  Layout l;
  // Row 0 is crossed at (0, 0) and (2, 0); cutting (2, 1) takes the second crossing away.
  l.frame({"....", ". . "});
  EXPECT_FALSE(l.keeps(2, 1));
  // The down run above a cut keeps only its cells above it.
  Layout d;
  d.frame({"  .  ", ".....", "  .  ", "  .  "});
  EXPECT_FALSE(d.keeps(2, 3)) << "the down run (2, 0..2) is crossed only at (2, 1)";
}

TEST(StaysConnected, CutThatSplitsTheFrameIsRefused) {
  Layout l;
  l.frame({".1.", ".1.", "..."});
  EXPECT_FALSE(l.connectedWithout(1, 2));
}

TEST(StaysConnected, CutThatLeavesOnePieceIsAccepted) {
  Layout l;
  l.frame({".1.", ".1.", "..."});
  EXPECT_TRUE(l.connectedWithout(0, 0));
  Layout open;
  open.frame({".....", ".....", ".....", ".....", "....."});
  EXPECT_TRUE(open.connectedWithout(2, 2));  // all eight neighbours are letters
}

TEST(StaysConnected, WindingPathNeedsManyScansAndStillConnects) {
  // A snake whose far end is reached only after the scans have turned round several times.
  Layout l;
  l.frame(
      {".........", "11111111.", ".........", ".11111111", ".........", "11111111.", "........."});
  EXPECT_TRUE(l.connectedWithout(0, 6));
  EXPECT_FALSE(l.connectedWithout(8, 4));
}

TEST(StaysConnected, ColumnMasksScanLikeTheCellByCellScans) {
  // Random boxes of letter cells, some with long winding paths that 25 scans do not cover: the
  // bit-mask scans must give the cell-by-cell answer every time, true or false.
  Rng rng(12345);
  int connected = 0, split = 0;
  for (int round = 0; round < 3000; ++round) {
    Grid g;
    const int w = 3 + static_cast<int>(rng.random(30)), h = 3 + static_cast<int>(rng.random(40));
    const uint32_t density = 55 + rng.random(40);
    for (int x = 10; x < 10 + w; ++x)
      for (int y = 5; y < 5 + h; ++y)
        g.CellKind(x, y) = rng.random(100) < density ? kLetterCell : kNoLetter;
    const bool plain = BoxStaysConnected(g, 9, 10 + w, 4, 5 + h, false);
    ASSERT_EQ(BoxStaysConnected(g, 9, 10 + w, 4, 5 + h, true), plain) << "round " << round;
    (plain ? connected : split) += 1;
  }
  EXPECT_GT(connected, 300);
  EXPECT_GT(split, 300);
}

// --- NormalizeArrowPairs ------------------------------------------------------------------------

struct PairRule {
  int here, dx, dy, other, newHere, newOther;
};
constexpr PairRule kPairRules[] = {
    {2, 0, 1, 11, 10, 1},  {14, 1, 0, 5, 6, 8},  {14, 1, 0, 9, 8, 8},    {2, 0, 1, 7, 1, 1},
    {12, 2, -1, 4, 1, 10}, {13, 2, 1, 5, 1, 11}, {13, 0, 1, 7, 1, 12},   {2, 0, 1, 12, 13, 1},
    {14, 1, 0, 4, 3, 8},   {3, 1, 2, 11, 8, 5},  {14, 0, 1, 11, 10, 13}, {9, 0, 1, 12, 13, 10},
    {9, 0, 1, 7, 1, 10},   {4, -1, 2, 12, 8, 6}, {2, 1, 0, 5, 6, 3},     {7, 1, 0, 9, 8, 6},
    {7, 1, 0, 4, 3, 6},    {3, -1, 1, 13, 8, 1}, {4, -2, 1, 13, 9, 1},
};

std::set<std::tuple<int, int, char>> AnswerStarts(const Grid& g) {
  std::set<std::tuple<int, int, char>> starts;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y)
      if (int a = g.ArrowCode(x, y))
        starts.insert({x + kArrows[a].dx, y + kArrows[a].dy, kArrows[a].direction});
  return starts;
}

class NormalizePairs : public ::testing::TestWithParam<PairRule> {};

TEST_P(NormalizePairs, StraightensThePairAndKeepsBothAnswers) {
  const PairRule r = GetParam();
  Grid g;
  g.ArrowCode(20, 20) = r.here;
  g.ArrowCode(20 + r.dx, 20 + r.dy) = r.other;
  const auto before = AnswerStarts(g);
  NormalizeArrowPairs(g);
  EXPECT_EQ(g.ArrowCode(20, 20), r.newHere);
  EXPECT_EQ(g.ArrowCode(20 + r.dx, 20 + r.dy), r.newOther);
  EXPECT_EQ(AnswerStarts(g), before);
}

INSTANTIATE_TEST_SUITE_P(Rules, NormalizePairs, ::testing::ValuesIn(kPairRules));

TEST(NormalizeArrowPairsTest, LonePairOfOtherCodesIsLeftAlone) {
  Grid g;
  g.ArrowCode(20, 20) = 2;
  g.ArrowCode(20, 21) = 10;  // not a pair of any rule
  NormalizeArrowPairs(g);
  EXPECT_EQ(g.ArrowCode(20, 20), 2);
  EXPECT_EQ(g.ArrowCode(20, 21), 10);
}

// --- Whole runs ---------------------------------------------------------------------------------

struct LayoutRun {
  std::unique_ptr<testing::GeneratorRig> rig = MakeRig();
  std::unique_ptr<ScanwordLayout> layout = std::make_unique<ScanwordLayout>();
  LayoutContext ctx{rig->grid,  rig->settings, rig->rng,   rig->clock,
                    rig->shell, rig->painter,  rig->solve, rig->commands};

  LayoutRun(int height, int width) {
    rig->grid.GridType = gridtype::kScan;
    for (int x = 20; x < 20 + width; ++x)
      for (int y = 20; y < 20 + height; ++y) rig->grid.CellKind(x, y) = kLetterCell;
    rig->settings.setText("Edit7", "0");  // use the whole time
  }
  void go(double seconds) {
    layout->begin(ctx, seconds);
    layout->runToEnd(ctx);
  }
};

int LongestRun(const Grid& g) {
  int longest = 0;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y)
      if (g.isLetter(x, y)) {
        if (!g.isLetter(x - 1, y)) longest = std::max(longest, RunLength(g, x, y, 'G'));
        if (!g.isLetter(x, y - 1)) longest = std::max(longest, RunLength(g, x, y, 'H'));
      }
  return longest;
}

// Frames of one band and of two bands (a width of 24 or more): every layout kept passes the
// checks of a finished pass. A later band's backtracks once reached into the questions of the
// band before, and definers placed behind the sweep left their own words undefined, so wide and
// large frames kept nothing.
struct RunFrame {
  int height, width, maxLength;
  double seconds;  // simulated: one millisecond per clock reading
};

class KeptLayouts : public ::testing::TestWithParam<RunFrame> {};

TEST_P(KeptLayouts, EveryKeptLayoutPassesTheChecksOfAFinishedPass) {
  const RunFrame f = GetParam();
  LayoutRun r(f.height, f.width);
  r.rig->settings.setNumber("SpinEdit36", f.maxLength);
  r.go(f.seconds);
  ASSERT_GE(r.layout->keptCount(), 2);
  EXPECT_LE(r.layout->keptCount(), kMaxKeptLayouts);
  EXPECT_GE(r.layout->figures().acceptedPasses, r.layout->keptCount());
  for (int i = 0; i < r.layout->keptCount(); ++i) {
    Grid g;
    g.GridType = gridtype::kScan;
    const ScanwordLayout::KeptLayout& k = r.layout->kept(i);
    int questions = 0;
    for (int x = 0; x <= g.FieldSize; ++x)
      for (int y = 0; y <= g.FieldSize; ++y) {
        g.CellKind(x, y) = k.kind(x, y);
        g.ArrowCode(x, y) = k.arrow(x, y);
        if (k.arrow(x, y) != 0) {
          ++questions;
          EXPECT_TRUE(x >= 20 && x < 20 + f.width && y >= 20 && y < 20 + f.height)
              << "an arrow outside the frame";
          EXPECT_EQ(k.kind(x, y), kNoLetter);
        }
      }
    EXPECT_EQ(questions + CountLetterCells(g), f.height * f.width)
        << "every frame cell is a letter or a question";
    EXPECT_LE(LongestRun(g), f.maxLength);
    // One question per word: every word start has exactly one arrow pointing at it.
    std::map<std::tuple<int, int, char>, int> definers;
    for (int x = 1; x <= g.FieldSize; ++x)
      for (int y = 1; y <= g.FieldSize; ++y)
        if (int a = g.ArrowCode(x, y))
          ++definers[{x + kArrows[a].dx, y + kArrows[a].dy, kArrows[a].direction}];
    for (int x = 1; x <= g.FieldSize; ++x)
      for (int y = 1; y <= g.FieldSize; ++y) {
        if (!g.isLetter(x, y)) continue;
        if (!g.isLetter(x - 1, y) && g.isLetter(x + 1, y)) {
          EXPECT_EQ((definers[{x, y, 'G'}]), 1) << "across word at " << x << "," << y;
        }
        if (!g.isLetter(x, y - 1) && g.isLetter(x, y + 1)) {
          EXPECT_EQ((definers[{x, y, 'H'}]), 1) << "down word at " << x << "," << y;
        }
      }
    // Independent of the generator's own check: the letter cells are one piece and no word has
    // exactly one crossing.
    EXPECT_EQ(r.layout->CheckPass(g), ScanwordLayout::PassCheck::Accepted) << "layout " << i;
    SolveControlState solve;
    ComputeGridStatistics(g, 0, solve);
    EXPECT_DOUBLE_EQ(k.gridParameter, g.GridParameter);
    EXPECT_DOUBLE_EQ(k.rating, g.GridParameter);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, KeptLayouts,
                         ::testing::Values(RunFrame{11, 11, 9, 12}, RunFrame{15, 26, 15, 40}),
                         [](const auto& info) {
                           return std::to_string(info.param.height) + "x" +
                                  std::to_string(info.param.width);
                         });

TEST(ScanwordLayoutRun, ShowsTheBestKeptLayoutAndEnablesTheFill) {
  LayoutRun r(11, 11);
  EnableFill(r.rig->commands, false);
  r.go(4);
  ASSERT_GE(r.layout->keptCount(), 2);
  double best = 1e9;
  for (int i = 0; i < r.layout->keptCount(); ++i) best = std::min(best, r.layout->kept(i).rating);
  EXPECT_DOUBLE_EQ(r.layout->kept(r.layout->shownLayout()).rating, best);
  EXPECT_DOUBLE_EQ(r.rig->grid.GridParameter, best);
  EXPECT_EQ(r.rig->solve.gridParameter, FormatGridParameter(best));
  EXPECT_TRUE(r.rig->fillEnabled());
  EXPECT_TRUE(r.rig->commands.enabled("ToolButton14"));
  EXPECT_GE(r.rig->painter.redraws, 1);
  EXPECT_EQ(r.rig->grid.LetterCellCount, CountLetterCells(r.rig->grid));
}

TEST(ScanwordLayoutRun, ReachedRatingEndsTheRunEarly) {
  LayoutRun r(11, 11);
  r.rig->settings.setText("Edit7", "1000");  // any layout is good enough
  r.go(60);
  EXPECT_EQ(r.layout->figures().acceptedPasses, 1);
  EXPECT_EQ(r.layout->keptCount(), 1);
  EXPECT_EQ(r.layout->figures().control, r.rig->settings.number("TrackBar4")) << "not eased";
  EXPECT_LT(r.layout->figures().elapsedSeconds, 60);
  EXPECT_FALSE(r.rig->commands.enabled("ToolButton14"));
}

TEST(ScanwordLayoutRun, WithEveryArrowOffNoPassIsAcceptedAndTheFrameComesBack) {
  LayoutRun r(8, 8);
  for (int k = 21; k <= 34; ++k) r.rig->settings.setFlag("CheckBox" + std::to_string(k), false);
  EnableFill(r.rig->commands, false);
  r.rig->settings.setFlag("CheckBox43", true);
  r.go(6);
  EXPECT_GT(r.layout->figures().passes, 0);
  EXPECT_EQ(r.layout->figures().acceptedPasses, 0);
  EXPECT_EQ(r.layout->keptCount(), 0);
  for (int x = 0; x <= 49; ++x)
    for (int y = 0; y <= 49; ++y) {
      EXPECT_EQ(r.rig->grid.ArrowCode(x, y), 0);
      EXPECT_EQ(r.rig->grid.CellKind(x, y), x >= 20 && x < 28 && y >= 20 && y < 28 ? 1 : 0);
    }
  EXPECT_FALSE(r.rig->fillEnabled());
  ASSERT_EQ(r.rig->shell.sounds.size(), 1u);
  EXPECT_EQ(r.rig->shell.sounds[0], "Ow");
  // Failing pass after pass, the run eased the control, but not below what "Авто" would choose
  // for 64 frame cells (100 - 64 / 13.33 = 95.2), and the setting itself is left as it was.
  EXPECT_GT(r.layout->figures().passes, 2 * kEaseAfterPasses);
  EXPECT_EQ(r.layout->figures().control, 95);
  EXPECT_EQ(r.rig->settings.number("TrackBar4"), 100);
}

TEST(ScanwordLayoutRun, HandPlacedArrowsAndFixedLettersSurvive) {
  LayoutRun r(11, 11);
  Grid& g = r.rig->grid;
  g.CellKind(20, 20) = kNoLetter;
  g.ArrowCode(20, 20) = 13;  // the user's question in the corner
  g.CellKind(25, 25) = kFixedLetter;
  g.CellLetter(25, 25) = 'X';
  r.go(4);
  ASSERT_GE(r.layout->keptCount(), 1);
  for (int i = 0; i < r.layout->keptCount(); ++i) {
    EXPECT_EQ(r.layout->kept(i).arrow(20, 20), 13);
    EXPECT_EQ(r.layout->kept(i).kind(25, 25), kFixedLetter);
  }
  EXPECT_EQ(g.CellLetter(25, 25), 'X');
}

TEST(ScanwordLayoutRun, NextKeptLayoutCyclesThroughAllAndBack) {
  LayoutRun r(11, 11);
  r.go(4);
  const int n = r.layout->keptCount();
  ASSERT_GE(n, 2);
  const int first = r.layout->shownLayout();
  std::set<int> seen{first};
  for (int i = 1; i <= n; ++i) {
    r.layout->showNextKeptLayout(r.ctx);
    EXPECT_EQ(r.layout->shownLayout(), (first + i) % n);
    seen.insert(r.layout->shownLayout());
    // The grid shows that layout, its arrow pairs straightened.
    Grid expected;
    const ScanwordLayout::KeptLayout& k = r.layout->kept(r.layout->shownLayout());
    for (int x = 0; x <= expected.FieldSize; ++x)
      for (int y = 0; y <= expected.FieldSize; ++y) {
        expected.CellKind(x, y) = k.kind(x, y);
        expected.ArrowCode(x, y) = k.arrow(x, y);
      }
    NormalizeArrowPairs(expected);
    for (int x = 0; x <= 49; ++x)
      for (int y = 0; y <= 49; ++y) {
        ASSERT_EQ(r.rig->grid.ArrowCode(x, y), expected.ArrowCode(x, y)) << x << "," << y;
        ASSERT_EQ(r.rig->grid.CellKind(x, y), expected.CellKind(x, y)) << x << "," << y;
      }
  }
  EXPECT_EQ(static_cast<int>(seen.size()), n);
  EXPECT_EQ(r.layout->shownLayout(), first);
}

TEST(ScanwordLayoutRun, SameSeedSameLayout) {
  LayoutRun a(11, 11), b(11, 11);
  a.go(0.5);
  b.go(0.5);
  ASSERT_GE(a.layout->keptCount(), 1);
  for (int x = 0; x <= 49; ++x)
    for (int y = 0; y <= 49; ++y)
      ASSERT_EQ(a.rig->grid.ArrowCode(x, y), b.rig->grid.ArrowCode(x, y));
}

TEST(ScanwordLayoutRun, AutoSetsControlFromTheFrameSize) {
  LayoutRun r(15, 20);
  r.rig->settings.setFlag("CheckBox45", true);
  r.rig->settings.setNumber("TrackBar5", 4);
  r.layout->begin(r.ctx, 0);
  EXPECT_EQ(r.rig->settings.number("TrackBar4"), 77);  // 100 - 300 / 13.33 = 77.49
  EXPECT_EQ(r.rig->settings.number("TrackBar5"), 3);
}

TEST(ScanwordLayoutRun, RatingByWordCountAndByShortWords) {
  for (int kind : {2, 3}) {
    LayoutRun r(11, 11);
    r.rig->settings.setNumber("RadioButton14", kind);
    r.go(1.0);
    ASSERT_GE(r.layout->keptCount(), 1) << kind;
    const Grid& g = r.rig->grid;
    const double shown = r.layout->kept(r.layout->shownLayout()).rating;
    EXPECT_DOUBLE_EQ(shown, kind == 2 ? CountWordsOfLength(g, 3) : CountLayoutWords(g)) << kind;
  }
}

TEST(LayoutCounts, WordsBesideNonLetterCells) {
  Grid g;
  testing::DrawPattern(g, {"####", "#  #", "####"}, 10, 10);
  // Rows 0 and 2 (4 letters each), columns 0 and 3 (3 letters each); row 1's cells are single.
  EXPECT_EQ(CountLayoutWords(g), 4);
  EXPECT_EQ(CountWordsOfLength(g, 3), 2);
  EXPECT_EQ(CountWordsOfLength(g, 4), 2);
}

}  // namespace
}  // namespace zg
