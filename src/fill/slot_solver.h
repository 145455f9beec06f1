#pragma once
// The complete search that every fill with fixed slots shares. An engine describes its puzzle as
// slots over cells: each slot is a list of cells (matrix positions of the grid, or plain cell
// ids for engines whose cells are not one matrix) and draws its words from a candidate source.
// The solver keeps, for every cell, the set of letters still possible; a placed word narrows the
// sets of the crossing slots, and every slot whose sets changed is checked again until nothing
// changes or some slot has no word left. The next slot is the open one with the fewest fitting
// words (weighted by how often it ran dry). No word stands twice, blanked words never, fixed
// letters stay. The search is depth-first with an explicit stack; a slot whose words are all
// tried sends it back past the levels that had no part in the dead end (backjumping). It runs in
// slices of a work budget and simply goes on at the next call: the engines call it from their
// ticks, and interrupt and continue need nothing. With restarts on, it starts over with a fresh
// word order after a growing number of dead ends (the Luby sequence), which stays complete: every
// run is longer than the one before, so some run ends the search. What a run proved on the path
// it leaves stays as nogoods (while these words stand, those words cannot go in that slot), so
// that no run proves the same again.
//
// Typical use:
//   SlotSolver solver;
//   solver.useStore(ws.store);                 // words of each slot's length by default
//   for (each slot) solver.addSlot(cells);     // cells as MatrixCell{x, y}
//   solver.fixLetter(solver.cellAt(x, y), c);  // letters the user fixed
//   switch (solver.run(budget)) { ... }        // again and again until not BudgetUsed
//   solver.word(slot);                         // the fill, once Filled
//
// Everything is deterministic: the same description, options and budgets give the same run.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_store.h"
#include "model/cell_matrix.h"

namespace zg {

// A cell of the grid's matrices.
struct MatrixCell {
  int x = 0;
  int y = 0;
};

enum class SolveResult {
  Filled,      // every slot holds a word
  Impossible,  // proven: no fill exists
  BudgetUsed,  // the call's budget is spent; the next call goes on
};

struct SlotSolverOptions {
  // Varies the word order of the restarts (and of diversified copies).
  uint32_t seed = 1;
  // Words of lower levels are tried first; words of one level keep their order in the source
  // (the shuffled candidate table), which restarts shuffle afresh.
  bool levelsFirst = true;
  // Dead ends per unit of the Luby sequence (1, 1, 2, 1, 1, 2, 4, ...) before a restart; 0 never
  // restarts.
  uint64_t restartUnit = 0;
  // No word in two slots. Off only for engines that allow repeats.
  bool distinctWords = true;
  // The first run's words are shuffled within their levels too (copies that run side by side).
  bool diversify = false;
  // A slot whose words are all tried sends the search back to the latest slot that shares the
  // blame (its letters reach the failing region, or it holds a word the region could use),
  // past slots that had no part in it. Off: back to the previous slot.
  bool backjumping = true;
};

struct SlotSolverStats {
  uint64_t steps = 0;     // words placed (tried) in a slot
  uint64_t work = 0;      // words looked at: the unit of the budget
  uint64_t deadEnds = 0;  // slots left without words, words that led nowhere
  uint64_t restarts = 0;
  uint64_t nogoods = 0;        // learned at restarts
  uint64_t nogoodPrunings = 0; // words a learned nogood took from a slot
  uint64_t levelsSkipped = 0;  // by backjumping
  int depth = 0;               // slots holding words now
  int maxDepth = 0;
};

class SlotSolver {
 public:
  // The list id of "the store's words of the slot's length".
  static constexpr int kStoreWords = -1;
  static constexpr int kMaxSlotLength = 15;

  SlotSolver();
  explicit SlotSolver(const SlotSolverOptions& options);

  // Forgets the description and the search; the options stay.
  void clear();
  void setOptions(const SlotSolverOptions& options) { options_ = options; }
  const SlotSolverOptions& options() const { return options_; }

  // --- Description (before the first run) ---------------------------------------------------

  // The store's candidate table serves the slots added with kStoreWords. The store must outlive
  // the search; its blanked words (first letter ' ') are never placed.
  void useStore(const WordStore& store);
  // A candidate source of its own: words of `length` letters (others are ignored), with their
  // levels (empty: all level 0). The words are read in place and must outlive the search.
  // Returns the list id for addSlot.
  int addWordList(int length, std::span<const CandidateWord> words,
                  std::span<const uint8_t> levels = {});
  // The same with the word each entry stands for (parallel to `words`): entries of one word,
  // such as the turns of a ring word, are one word for the distinct-words rule, the exclusions
  // and the filter. The identities are read in place too.
  int addWordList(int length, std::span<const CandidateWord> words,
                  std::span<const uint8_t> levels, std::span<const CandidateWord> identities);

  // Cell ids: the id of a matrix cell (made on first use), or a new cell outside any matrix.
  int cellAt(int x, int y);
  int newCell();
  int cellCount() const { return static_cast<int>(cellSlots_.size()); }

  // A slot over the given cells, in word order; its words come from `list`. Returns the slot's
  // number (0, 1, ... in the order of adding; among equally constrained slots the earlier one
  // is opened first), or -1 when the slot is empty, longer than 15 cells or holds a cell twice.
  int addSlot(std::span<const int> cells, int list = kStoreWords);
  int addSlot(std::span<const MatrixCell> cells, int list = kStoreWords);
  int slotCount() const { return static_cast<int>(slots_.size()); }

  // A letter the fill must keep in the cell.
  void fixLetter(int cell, char letter);
  // The cell takes only these letters (narrows what it already allows).
  void restrictCell(int cell, std::string_view letters);
  // Words (by their letters) that no slot may take: used or blacklisted words.
  void excludeWord(std::string_view word);
  // A filter asked once per distinct word at the start: false keeps the word out.
  void setWordFilter(std::function<bool(std::string_view)> keep) { filter_ = std::move(keep); }

  // --- Search --------------------------------------------------------------------------------

  // Searches until the fill is found, proven impossible, or `workBudget` words were looked at
  // in this call (checked between steps, so a call may go a little beyond). 0: no limit.
  SolveResult run(uint64_t workBudget);
  // The result of the last run (BudgetUsed before the first).
  SolveResult result() const { return result_; }
  const SlotSolverStats& stats() const { return stats_; }

  // --- The fill ------------------------------------------------------------------------------

  // The slot's word, empty when it has none.
  std::string_view word(int slot) const;
  // The index of the slot's word in its list (for the store: within the words of its length),
  // -1 when it has none.
  int wordIndex(int slot) const { return slots_[slot].placed; }
  int wordLevel(int slot) const;
  // The letter of a cell in the fill or fixed, ' ' when unknown.
  char letter(int cell) const;

 private:
  struct WordList {
    int length = 0;
    std::span<const CandidateWord> words;
    std::span<const uint8_t> levels;
    std::span<const CandidateWord> identities;  // empty: each word stands for itself
    std::vector<int> globalId;  // per word: the id of its letters over all lists, -1 unusable
    std::vector<int> rank;      // per word: its place in the order of trial
    std::vector<uint8_t> bits;  // per word and position: the letter's bit
    // Per position and letter bit: the words with that letter there, ascending, back to back;
    // postStart[p * 65 + b] .. [p * 65 + b + 1] is one list.
    std::vector<int> postings;
    std::vector<int> postStart;
  };
  struct SlotInfo {
    int list = 0;
    int length = 0;
    std::array<int, kMaxSlotLength> cells{};
    int placed = -1;  // the word's index in the list
    int frame = -1;   // the level that placed it
    // The words that fit as of the last revision: dom[0 .. domain). A revision moves the words
    // that no longer fit behind the others, so setting `domain` back restores them.
    std::vector<int> dom;
    int domain = 0;
    std::vector<int> where;  // per word of the list: its place in dom, kNowhere when none
    uint32_t changed = 0;    // positions whose cell's letters narrowed since the last revision
    uint64_t wipeouts = 1;
    bool queued = false;
  };
  struct Frame {
    int slot = 0;
    int candidateStart = 0;  // the frame's words in candidates_, best first
    int candidateEnd = 0;
    int next = 0;
    int trailMark = 0;
    int maskTrailMark = 0;
    int firedTrailMark = 0;
  };
  // Learned at a restart from the path it left: while every word of the prefix stands in its
  // slot, none of the words tried and refuted after them may go in `slot`.
  struct Nogood {
    int prefixBegin = 0;  // into nogoodLiterals_
    int prefixEnd = 0;
    int slot = 0;
    int wordsBegin = 0;  // into nogoodWords_
    int wordsEnd = 0;
    int holding = 0;  // prefix words in their slots now
  };
  struct MaskChange {
    int cell;
    uint64_t before;
  };

  int listOf(int list, int length);
  void build();
  void rankWords(uint32_t shuffle);
  bool fits(const WordList& list, const SlotInfo& slot, int idx) const;
  bool revise(int slot);
  int keepByLetters(SlotInfo& slot, int position, int count);
  bool propagate();
  void queueSlot(int slot);
  void setMask(int cell, uint64_t mask);
  bool place(Frame& frame, int idx);
  void unplace(Frame& frame);
  bool openNext();
  bool restart();
  void learnNogoods();
  bool applyNogood(int nogood);
  bool placeLiterals(int slot, int idx);
  void unplaceLiterals(int slot, int idx);
  uint64_t restartLimit() const;
  uint64_t* conflictRow(int level) {
    return conflicts_.data() + static_cast<size_t>(level) * conflictWords_;
  }
  void blame(int slot, uint64_t* row);
  void blameInto(int slot, int level);

  SlotSolverOptions options_;
  std::function<bool(std::string_view)> filter_;
  const WordStore* store_ = nullptr;
  std::array<int, kMaxSlotLength + 1> storeList_{};
  std::vector<WordList> lists_;
  std::vector<SlotInfo> slots_;
  std::vector<std::vector<int>> cellSlots_;  // per cell: the slots through it
  std::vector<std::vector<uint8_t>> cellPositions_;  // per cell: its position in each of them
  std::vector<uint64_t> cellMask_;           // per cell: one bit per letter still possible
  std::vector<char> fixed_;                  // per cell: the fixed letter, 0 when none
  std::vector<int> cover_;                   // per cell: fixed or placed words through it
  std::vector<char> letter_;                 // per cell: its letter while covered, else 0
  std::vector<std::string> restrictions_;
  std::vector<int> restrictedCells_;
  std::vector<std::string> excluded_;
  CellMatrix<int16_t> matrixId_;  // id + 1 of a matrix cell, 0 when none yet

  bool built_ = false;
  std::array<uint8_t, 256> letterBit_{};
  std::array<char, 64> bitLetter_{};
  bool sharedBit_ = false;        // more than 63 letters: bit 63 stands for several
  std::vector<uint8_t> used_;     // per global word id: placed now
  std::vector<uint8_t> blocked_;  // per global word id: excluded or filtered out
  std::vector<Frame> frames_;
  std::vector<int> candidates_;
  std::vector<std::pair<int, int>> domainTrail_;  // (slot, domain before)
  std::vector<MaskChange> maskTrail_;
  std::vector<int> queue_;
  std::vector<int> scratch_;
  // Per level: the earlier levels that share the blame for its dead ends, one bit each.
  std::vector<uint64_t> conflicts_;
  int conflictWords_ = 0;
  int failedSlot_ = -1;  // the slot the last propagation left without words
  std::vector<uint32_t> slotStamp_;
  uint32_t stamp_ = 0;
  std::vector<int> region_;
  uint64_t deadEndsSinceRestart_ = 0;
  bool lastWasDeadEnd_ = false;  // the top level's word was just refuted
  std::vector<Nogood> nogoods_;
  std::vector<std::pair<int, int>> nogoodLiterals_;   // (slot, word)
  std::vector<int> nogoodWords_;
  // Per slot: (word, nogood) for every nogood whose prefix holds that word there, by word.
  std::vector<std::vector<std::pair<int, int>>> literalUses_;
  std::vector<std::vector<int>> firedOn_;  // per slot: the nogoods that pruned it now
  std::vector<int> firedTrail_;            // the slots of firedOn_ in order of firing
  int conflictNogood_ = -1;  // the nogood whose refuted word stands: the last failure
  SolveResult result_ = SolveResult::BudgetUsed;
  SlotSolverStats stats_;
};

}  // namespace zg
