#include "fill/slot_solver.h"
#include "fill/solver_team.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/rng.h"
#include "base/shell.h"
#include "dictionary/loader.h"

namespace zg {
namespace {

CandidateWord Word(std::string_view letters) {
  CandidateWord w;
  std::copy(letters.begin(), letters.end(), w.letters.begin());
  w.length = static_cast<uint8_t>(letters.size());
  return w;
}

// Slots drawn as text: '.' a letter cell, '#' none, a lower-case letter a fixed one. Every run of
// two or more cells across or down is a slot; the words come from one list per length.
struct Puzzle {
  std::vector<std::string> rows;
  std::map<int, std::vector<CandidateWord>> words;  // by length
  std::map<int, std::vector<uint8_t>> levels;
  struct Run {
    std::vector<MatrixCell> cells;
  };
  std::vector<Run> runs;

  Puzzle(std::vector<std::string> pattern, const std::vector<std::string>& dictionary,
         const std::vector<int>& wordLevels = {})
      : rows(std::move(pattern)) {
    for (size_t i = 0; i < dictionary.size(); ++i) {
      words[static_cast<int>(dictionary[i].size())].push_back(Word(dictionary[i]));
      levels[static_cast<int>(dictionary[i].size())].push_back(
          i < wordLevels.size() ? static_cast<uint8_t>(wordLevels[i]) : 0);
    }
    auto letter = [&](int x, int y) {
      return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 &&
             x < static_cast<int>(rows[y].size()) && rows[y][x] != '#';
    };
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (!letter(x, y) || letter(x - dx, y - dy) || !letter(x + dx, y + dy)) continue;
          Run run;
          for (int i = 0; letter(x + dx * i, y + dy * i); ++i)
            run.cells.push_back({x + dx * i + 1, y + dy * i + 1});
          runs.push_back(run);
        }
  }

  // Describes the puzzle to the solver: its lists, slots and fixed letters.
  void describe(SlotSolver& solver) const {
    std::map<int, int> listOf;
    for (const auto& [length, list] : words)
      listOf[length] = solver.addWordList(length, list, levels.at(length));
    for (const Run& run : runs) {
      const int length = static_cast<int>(run.cells.size());
      const int list = listOf.count(length) ? listOf[length] : solver.addWordList(length, {});
      EXPECT_GE(solver.addSlot(std::span<const MatrixCell>(run.cells), list), 0);
    }
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
        if (rows[y][x] != '.' && rows[y][x] != '#')
          solver.fixLetter(solver.cellAt(x + 1, y + 1), rows[y][x]);
  }

  // Crossing cells agree, fixed letters stay, every word comes from the dictionary and none
  // stands twice.
  ::testing::AssertionResult valid(SlotSolver& solver, bool distinct = true) const {
    std::map<std::pair<int, int>, char> seen;
    std::set<std::string> placed;
    for (int k = 0; k < static_cast<int>(runs.size()); ++k) {
      const std::string w(solver.word(k));
      if (w.size() != runs[k].cells.size())
        return ::testing::AssertionFailure() << "slot " << k << " '" << w << "'";
      bool known = false;
      for (const CandidateWord& c : words.at(static_cast<int>(w.size())))
        known = known || c.view() == w;
      if (!known) return ::testing::AssertionFailure() << "'" << w << "' not in the dictionary";
      if (distinct && !placed.insert(w).second)
        return ::testing::AssertionFailure() << "'" << w << "' twice";
      for (size_t i = 0; i < w.size(); ++i) {
        const auto cell = std::pair{runs[k].cells[i].x, runs[k].cells[i].y};
        if (seen.count(cell) && seen[cell] != w[i])
          return ::testing::AssertionFailure() << "crossing disagrees";
        seen[cell] = w[i];
        const char pattern = rows[cell.second - 1][cell.first - 1];
        if (pattern != '.' && pattern != w[i])
          return ::testing::AssertionFailure() << "fixed letter lost";
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Plain backtracking over the slots in order: is there a fill at all?
  bool fillable(bool distinct = true) const {
    std::map<std::pair<int, int>, char> cell;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
        if (rows[y][x] != '.' && rows[y][x] != '#') cell[{x + 1, y + 1}] = rows[y][x];
    std::multiset<std::string> used;
    std::function<bool(size_t)> go = [&](size_t k) {
      if (k == runs.size()) return true;
      const auto found = words.find(static_cast<int>(runs[k].cells.size()));
      if (found == words.end()) return false;
      for (const CandidateWord& w : found->second) {
        const std::string text(w.view());
        if (distinct && used.count(text)) continue;
        auto before = cell;
        bool ok = true;
        for (size_t i = 0; i < text.size() && ok; ++i) {
          const auto at = std::pair{runs[k].cells[i].x, runs[k].cells[i].y};
          ok = !cell.count(at) || cell[at] == text[i];
          cell[at] = text[i];
        }
        used.insert(text);
        if (ok && go(k + 1)) return true;
        used.erase(used.find(text));
        cell = before;
      }
      return false;
    };
    return go(0);
  }
};

SolveResult Solve(SlotSolver& solver) {
  return solver.run(0);
}

TEST(SlotSolver, FillsCrossingSlotsSoThatEveryCellAgrees) {
  Puzzle p({"...", ".#.", "..."}, {"abc", "cde", "afe", "xyz", "qrs", "bbb", "ebe"});
  SlotSolver solver;
  p.describe(solver);
  ASSERT_EQ(Solve(solver), SolveResult::Filled);
  EXPECT_TRUE(p.valid(solver));
  EXPECT_EQ(solver.stats().depth, 4);
}

TEST(SlotSolver, ProvesThatNoFillExists) {
  // Every across word ends in 'c', no down word starts with it.
  Puzzle p({"...", ".#.", "..."}, {"abc", "bbc", "xyz", "xaz"});
  SlotSolver solver;
  p.describe(solver);
  EXPECT_EQ(Solve(solver), SolveResult::Impossible);
  EXPECT_EQ(Solve(solver), SolveResult::Impossible) << "the result stays";
}

TEST(SlotSolver, KeepsFixedLettersAndFailsWhenNoWordHasThem) {
  struct Case {
    std::vector<std::string> rows;
    SolveResult expected;
  };
  const std::vector<std::string> dictionary = {"abc", "cde", "afe", "aqe", "ebc", "egc", "cfc"};
  // The one fill without fixed letters: abc across the top, afe and cfc down, ebc at the foot.
  for (const Case& c : std::vector<Case>{{{"..g", ".#.", "..."}, SolveResult::Impossible},
                                         {{"...", "f#.", "..."}, SolveResult::Filled},
                                         {{"...", ".#f", "..."}, SolveResult::Filled},
                                         {{"e..", ".#.", "..."}, SolveResult::Impossible},
                                         {{".x.", ".#.", "..."}, SolveResult::Impossible}}) {
    Puzzle p(c.rows, dictionary);
    SlotSolver solver;
    p.describe(solver);
    ASSERT_EQ(Solve(solver), c.expected) << c.rows[0];
    if (c.expected == SolveResult::Filled) {
      EXPECT_TRUE(p.valid(solver));
      EXPECT_EQ(solver.letter(solver.cellAt(1, 1)), 'a');
      EXPECT_EQ(solver.letter(solver.cellAt(3, 3)), 'c');
    }
    EXPECT_EQ(p.fillable(), c.expected == SolveResult::Filled) << "the plain search agrees";
  }
}

TEST(SlotSolver, NeverPlacesABlankedExcludedOrFilteredWord) {
  // One slot of three letters; the only acceptable word is the last one in every case.
  const std::vector<CandidateWord> words = {Word("   "), Word("abc"), Word("bcd"), Word("cde")};
  struct Case {
    const char* name;
    std::function<void(SlotSolver&)> limit;
  };
  for (const Case& c : std::vector<Case>{
           {"excluded",
            [](SlotSolver& s) {
              s.excludeWord("abc");
              s.excludeWord("bcd");
            }},
           {"filtered",
            [](SlotSolver& s) { s.setWordFilter([](std::string_view w) { return w[0] == 'c'; }); }},
       }) {
    SlotSolver solver;
    const int list = solver.addWordList(3, words);
    const int slot = solver.addSlot(
        std::vector<int>{solver.newCell(), solver.newCell(), solver.newCell()}, list);
    c.limit(solver);
    ASSERT_EQ(Solve(solver), SolveResult::Filled) << c.name;
    EXPECT_EQ(solver.word(slot), "cde") << c.name;
  }
  // Nothing but a blanked word: no fill.
  SlotSolver solver;
  const std::vector<CandidateWord> blank = {Word("   ")};
  solver.addSlot(std::vector<int>{solver.newCell(), solver.newCell(), solver.newCell()},
                 solver.addWordList(3, blank));
  EXPECT_EQ(Solve(solver), SolveResult::Impossible);
}

TEST(SlotSolver, NeverPutsOneWordInTwoSlotsUnlessAllowed) {
  // The only square of these words is ab/ba across and ab/ba down: each word twice.
  Puzzle p({"..", ".."}, {"ab", "ba"});
  for (bool distinct : {true, false}) {
    SlotSolver solver(SlotSolverOptions{.distinctWords = distinct});
    p.describe(solver);
    EXPECT_EQ(Solve(solver), distinct ? SolveResult::Impossible : SolveResult::Filled);
    EXPECT_EQ(p.fillable(distinct), !distinct);
    if (!distinct) {
      EXPECT_TRUE(p.valid(solver, false));
    }
  }
  // Two separate slots and the same word listed twice: still one word.
  Puzzle twice({"...", "###", "..."}, {"abc", "abc"});
  SlotSolver solver;
  twice.describe(solver);
  EXPECT_EQ(Solve(solver), SolveResult::Impossible);
}

TEST(SlotSolver, TriesWordsOfLowerLevelsFirst) {
  // One slot: each word fits; the lowest level wins, the source order among equals.
  Puzzle p({"..."}, {"abc", "bcd", "cde", "def"}, {3, 2, 2, 1});
  for (bool levelsFirst : {true, false}) {
    SlotSolver solver(SlotSolverOptions{.levelsFirst = levelsFirst});
    p.describe(solver);
    ASSERT_EQ(Solve(solver), SolveResult::Filled);
    EXPECT_EQ(solver.word(0), levelsFirst ? "def" : "abc");
    EXPECT_EQ(solver.wordLevel(0), levelsFirst ? 1 : 3);
  }
}

TEST(SlotSolver, RejectsSlotsItCannotTake) {
  SlotSolver solver;
  const std::vector<CandidateWord> words = {Word("ab")};
  const int list = solver.addWordList(2, words);
  const int a = solver.cellAt(3, 4);
  EXPECT_EQ(solver.cellAt(3, 4), a) << "one id per matrix cell";
  EXPECT_EQ(solver.cellAt(71, 1), -1);
  EXPECT_EQ(solver.addSlot(std::vector<int>{a, a}, list), -1) << "a cell twice";
  EXPECT_EQ(solver.addSlot(std::vector<int>{a, solver.newCell(), solver.newCell()}, list), -1)
      << "a list of another length";
  EXPECT_EQ(solver.addSlot(std::vector<int>{a, 99}, list), -1) << "an unknown cell";
  EXPECT_EQ(solver.addSlot(std::vector<int>{}, list), -1);
  EXPECT_EQ(solver.addSlot(std::vector<int>{a, solver.newCell()}), -1) << "no store given";
  EXPECT_EQ(solver.slotCount(), 0);
}

TEST(SlotSolver, TakesTheStoresWordsOfEachSlotsLengthByDefault) {
  RecordingShell shell;
  WordStore store;
  for (std::string_view w : {"ab", "abc", "bcd", "xyz", "ba"}) store.add(w, 1);
  BuildCandidateTable(store, shell);
  SlotSolver solver;
  solver.useStore(store);
  // A down slot of two letters crossing an across slot of three in its first cell.
  const int across = solver.addSlot(std::vector<MatrixCell>{{1, 1}, {2, 1}, {3, 1}});
  const int down = solver.addSlot(std::vector<MatrixCell>{{1, 1}, {1, 2}});
  solver.fixLetter(solver.cellAt(1, 2), 'a');
  ASSERT_EQ(Solve(solver), SolveResult::Filled);
  EXPECT_EQ(solver.word(down), "ba");
  EXPECT_EQ(solver.word(across), "bcd");
}

// Random small patterns and dictionaries over three letters, against plain backtracking.
Puzzle RandomPuzzle(uint32_t seed) {
  Rng rng(seed);
  const int width = 3 + static_cast<int>(rng.random(3));
  const int height = 3 + static_cast<int>(rng.random(2));
  std::vector<std::string> rows(height, std::string(width, '.'));
  for (auto& row : rows)
    for (char& c : row)
      if (rng.random(5) == 0) c = '#';
  std::vector<std::string> dictionary;
  for (int length = 2; length <= 5; ++length) {
    const int count = 4 + static_cast<int>(rng.random(10));
    for (int i = 0; i < count; ++i) {
      std::string w;
      for (int j = 0; j < length; ++j) w += static_cast<char>('a' + rng.random(3));
      dictionary.push_back(w);
    }
  }
  return Puzzle(rows, dictionary);
}

TEST(SlotSolver, AgreesWithPlainBacktrackingOnRandomSmallGrids) {
  int filled = 0;
  int impossible = 0;
  int provenAfterRestarts = 0;  // restarts after every dead end still end in a proof
  uint64_t skipped = 0;         // levels that backjumping passed over
  uint64_t pruned = 0;          // words that nogoods learned at restarts took away
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    const Puzzle p = RandomPuzzle(seed);
    const bool expected = p.fillable();
    for (uint64_t restartUnit : {uint64_t{0}, uint64_t{1}}) {
      for (bool backjumping : {true, false}) {
        SlotSolver solver(SlotSolverOptions{
            .seed = seed, .restartUnit = restartUnit, .backjumping = backjumping});
        p.describe(solver);
        const SolveResult r = Solve(solver);
        ASSERT_EQ(r, expected ? SolveResult::Filled : SolveResult::Impossible)
            << "seed " << seed << " restarts " << restartUnit << " backjumping " << backjumping;
        if (expected) {
          EXPECT_TRUE(p.valid(solver)) << "seed " << seed;
        } else if (solver.stats().restarts > 0) {
          ++provenAfterRestarts;
        }
        if (!backjumping) {
          EXPECT_EQ(solver.stats().levelsSkipped, 0u);
        }
        skipped += solver.stats().levelsSkipped;
        pruned += solver.stats().nogoodPrunings;
      }
    }
    (expected ? filled : impossible)++;
  }
  // The table holds both kinds, or it would prove little.
  EXPECT_GT(filled, 20);
  EXPECT_GT(impossible, 20);
  EXPECT_GT(provenAfterRestarts, 5);
  EXPECT_GT(skipped, 0u);
  EXPECT_GT(pruned, 0u);
}

// Two regions that share no cell: four down slots of three letters that take four words in any
// order, and below them a 2 x 2 square whose words would have to repeat. The down slots have
// fewer words, so they are opened first. A search that backs up level by level tries the square
// again under each of the 24 orders of the down slots; one that jumps past them proves the
// square dead once.
TEST(SlotSolver, BackjumpingPassesOverLevelsThatHaveNoPartInTheDeadEnd) {
  Puzzle p({".#.#.#.", ".#.#.#.", ".#.#.#.", "#######", "..#####", "..#####"},
           {"kkk", "lll", "mmm", "nnn", "ab", "ba", "cd", "dc"});
  ASSERT_FALSE(p.fillable());
  uint64_t steps[2] = {};
  for (bool backjumping : {false, true}) {
    SlotSolver solver(SlotSolverOptions{.backjumping = backjumping});
    p.describe(solver);
    ASSERT_EQ(Solve(solver), SolveResult::Impossible) << backjumping;
    steps[backjumping] = solver.stats().steps;
    if (backjumping) {
      EXPECT_GE(solver.stats().levelsSkipped, 3u);
    }
  }
  EXPECT_LT(steps[1] * 4, steps[0]) << steps[1] << " against " << steps[0];
}

// A pattern that takes the solver many steps: 4 x 4 without blocks over a thin dictionary.
Puzzle HardPuzzle(uint32_t seed, int words) {
  Rng rng(seed);
  std::vector<std::string> dictionary;
  for (int i = 0; i < words; ++i) {
    std::string w;
    for (int j = 0; j < 4; ++j) w += static_cast<char>('a' + rng.random(4));
    dictionary.push_back(w);
  }
  return Puzzle({"....", "....", "....", "...."}, dictionary);
}

TEST(SlotSolver, GoesOnAfterEachBudgetAsIfNeverInterrupted) {
  for (uint32_t seed : {3u, 8u, 21u}) {
    for (uint64_t restartUnit : {uint64_t{0}, uint64_t{2}}) {
      const Puzzle p = HardPuzzle(seed, 60);
      const SlotSolverOptions options{.seed = seed, .restartUnit = restartUnit};
      SlotSolver whole(options);
      p.describe(whole);
      const SolveResult expected = Solve(whole);
      ASSERT_EQ(expected == SolveResult::Filled, p.fillable()) << seed;

      SlotSolver sliced(options);
      p.describe(sliced);
      int slices = 1;
      SolveResult r;
      while ((r = sliced.run(7)) == SolveResult::BudgetUsed) ++slices;
      EXPECT_GT(slices, 3) << "the search was interrupted, seed " << seed;
      EXPECT_EQ(r, expected);
      EXPECT_EQ(sliced.stats().steps, whole.stats().steps);
      EXPECT_EQ(sliced.stats().restarts, whole.stats().restarts);
      for (int k = 0; k < static_cast<int>(p.runs.size()); ++k)
        EXPECT_EQ(sliced.word(k), whole.word(k));
    }
  }
}

}  // namespace
}  // namespace zg

namespace zg {
namespace {

// Copies on threads: the same outcome and the same work slice by slice, whether the team is new
// or was started before with another number of copies (its new threads wait for the next run).
TEST(SolverTeam, RunsAlikeWhetherNewOrStartedAgainWithOtherCopies) {
  const Puzzle p = HardPuzzle(8, 60);
  SlotSolver prototype(SlotSolverOptions{.seed = 8, .restartUnit = 2});
  p.describe(prototype);
  auto slices = [&](SolverTeam& team, std::vector<uint64_t>& work) {
    SolveResult r = SolveResult::BudgetUsed;
    for (int i = 0; i < 200 && r == SolveResult::BudgetUsed; ++i) {
      r = team.run(5);
      work.push_back(team.work());
    }
    return r;
  };
  SolverTeam fresh;
  fresh.start(prototype, 3);
  std::vector<uint64_t> freshWork;
  const SolveResult expected = slices(fresh, freshWork);
  ASSERT_NE(expected, SolveResult::BudgetUsed);

  SolverTeam reused;
  reused.start(prototype, 2);
  std::vector<uint64_t> earlier;
  slices(reused, earlier);
  for (int again = 0; again < 5; ++again) {
    reused.start(prototype, 3);
    std::vector<uint64_t> work;
    EXPECT_EQ(slices(reused, work), expected);
    EXPECT_EQ(work, freshWork);
    EXPECT_EQ(reused.winner(), fresh.winner());
    reused.start(prototype, 2);
  }
}

}  // namespace
}  // namespace zg
