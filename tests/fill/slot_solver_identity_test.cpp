// Word lists whose entries stand for other words: the turns of a ring word are one word.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "fill/slot_solver.h"

namespace zg {
namespace {

CandidateWord Word(std::string_view letters) {
  CandidateWord w;
  // std::copy neither checks for room nor grows the target, so the letters must fit in w.letters.
  std::copy(letters.begin(), letters.end(), w.letters.begin());
  w.length = static_cast<uint8_t>(letters.size());
  return w;
}

TEST(SlotSolverIdentities, TurnsOfOneWordAreOneWord) {
  // Two slots apart; the list holds "ab" and its turn "ba".
  const std::vector<CandidateWord> words = {Word("ab"), Word("ba")};
  // Entry i names the word that words[i] stands for, so both entries count as "ab".
  const std::vector<CandidateWord> same = {Word("ab"), Word("ab")};
  const std::vector<uint8_t> levels = {0, 0};
  for (const bool identities : {false, true}) {
    SlotSolver solver;
    const int list = identities ? solver.addWordList(2, words, levels, same)
                                : solver.addWordList(2, words, levels);
    // The slots lie in rows 1 and 3 and share no cell; only the rule against using a word twice
    // links them.
    const MatrixCell first[] = {{1, 1}, {2, 1}};
    const MatrixCell second[] = {{1, 3}, {2, 3}};
    ASSERT_EQ(solver.addSlot(std::span<const MatrixCell>(first), list), 0);
    ASSERT_EQ(solver.addSlot(std::span<const MatrixCell>(second), list), 1);
    // Without identities "ab" and "ba" take one slot each. With them, whichever is placed first
    // uses up "ab" and leaves nothing for the other slot.
    EXPECT_EQ(solver.run(0), identities ? SolveResult::Impossible : SolveResult::Filled);
  }
}

TEST(SlotSolverIdentities, ExclusionsReadTheWordAnEntryStandsFor) {
  const std::vector<CandidateWord> words = {Word("ab"), Word("ba")};
  const std::vector<CandidateWord> same = {Word("ab"), Word("ab")};
  SlotSolver solver;
  const int list = solver.addWordList(2, words, {}, same);
  const MatrixCell cells[] = {{1, 1}, {2, 1}};
  solver.addSlot(std::span<const MatrixCell>(cells), list);
  // With a single slot, reuse cannot cause the failure: excluding "ab" must also take away "ba",
  // or "ba" would fill it.
  solver.excludeWord("ab");
  EXPECT_EQ(solver.run(0), SolveResult::Impossible);
}

}  // namespace
}  // namespace zg
