#pragma once
// The fill of classic crosswords and scanwords: a randomized, weight-ordered search with
// conflict-directed repair. Slots are taken in the order of their weights; each scans the words
// of its length from a random start against the crossing letters, takes the first full match or
// else the word that agrees with the heaviest crossings, and unassigns the crossings it
// contradicts. Stalls are broken by unassigning a growing range of slots; when that range
// reaches back to the start, the attempt starts afresh. Beside it, from the first tick, the
// complete slot solver works on the same slots in a fixed share of every tick: whichever fills
// the grid first ends the fill, and the solver's proof that no fill exists ends it as well.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/word_store.h"
#include "fill/fill_run.h"
#include "fill/slot_solver.h"
#include "fill/solver_team.h"
#include "model/grid.h"

namespace zg {

struct Workspace;

// 16 bytes of a word, zero beyond its length: equal words have equal keys.
struct WordKey {
  uint64_t lo = 0;
  uint64_t hi = 0;
  bool operator==(const WordKey&) const = default;
  bool empty() const { return lo == 0 && hi == 0; }
};

// One cell where a slot crosses another one.
struct SlotCrossing {
  uint8_t position = 0;           // 1-based index of the cell in this slot
  uint8_t coordinate = 0;         // x of the cell for an across slot, y for a down slot
  uint8_t positionInPartner = 0;  // 1-based index of the cell in the crossing slot
  uint8_t partnerLength = 0;
  uint16_t partner = 0;           // the crossing slot's number
};

// Counters of one fill (since the last full preparation), for the benchmarks and the tests.
struct ClassicFillStats {
  uint64_t steps = 0;
  uint64_t partialMatches = 0;
  uint64_t rollbacks = 0;
  uint64_t restarts = 0;
  // The most steps the weighted search went without a new MaxPosition.
  uint64_t longestStall = 0;
  // The slot solver's words placed and words looked at (all copies).
  uint64_t solverSteps = 0;
  uint64_t solverWork = 0;
  bool filledBySolver = false;
};

inline constexpr int kMaxRepeatDepth = 25;
inline constexpr int kPositionHistorySize = 50;
inline constexpr int kStallLimit = 100;
inline constexpr double kWeightStep = 10.0;
// The share of the slot solver in a tick: it may look at this many words for every step the
// weighted search took in the tick, which gives it about two thirds of the time at first (a
// weighted step takes about as long as the solver's look at 600 words). Most fills that the weighted search
// finishes end within the first tick, before the solver's first turn; the solver ends the rest,
// and it alone proves that a grid has no fill.
inline constexpr uint64_t kSolverWordsPerStep = 1000;
// The share rises from nothing to the full share over the first steps of the weighted search
// (about a tenth of a second), so that the many fills it ends within a few ticks keep their
// pace; the solver looks at one word a tick at the least.
inline constexpr uint64_t kSolverRampSteps = 20'000;
// Past the ramp the share keeps rising, to kSolverLateFactor times the full share after
// kSolverLateSteps steps (about half a second): on the shipped dictionary the weighted search
// ends its fills within about 20,000 steps or not at all, and what is left is the solver's (most
// of all its proofs that no fill exists). The weighted search still has its steps.
inline constexpr uint64_t kSolverLateSteps = 60'000;
inline constexpr uint64_t kSolverLateFactor = 8;
// Dead ends per unit of the solver's restart sequence.
inline constexpr uint64_t kSolverRestartUnit = 1000;

// Texts of the classic fill (UTF-8).
inline constexpr std::string_view kNoWordsOfLength = "В словаре отсутствуют слова нужной длины";
inline constexpr std::string_view kFixedLettersBlock =
    "Невозможно заполнить сетку. Измените расположение фиксированных букв.";
inline constexpr std::string_view kNoFillExists =
    "Сетку нельзя заполнить словами выбранных уровней и разделов. Постройте новую сетку или "
    "расширьте словарь.";
// "В словаре недостаточно слов длиной " L " букв": before the fill starts.
std::string DictionaryShortageMessage(int length);
// "Недостаточно слов длиной в " L " буквы." / " букв.": when every word of a length is in use.
std::string WordsInUseMessage(int length);

class ClassicFill final : public FillEngine {
 public:
  ClassicFill();

  // PrepareClassicFill: `full` rebuilds the LetterFrequency table.
  void prepare(Workspace& ws, bool full) override;
  // ClassicFillStep: one Timer1 tick.
  void step(Workspace& ws) override;
  bool serves(std::string_view gridType) const override;

  // Read access for the word operations and the tests.
  double slotWeight(int slot) const { return weight_[slot]; }
  int slotAt(int position) const { return order_[position]; }
  int crossingCount(int slot) const { return crossingCount_[slot]; }
  const SlotCrossing& crossing(int slot, int i) const { return crossings_[slot][i]; }
  uint32_t letterFrequency(int length, int position, uint8_t letter) const {
    return frequency_[length][position][letterIndex_[letter]];
  }
  int repeatDepth() const { return depth_; }
  WordKey history(int slot, int i) const { return history_[slot][i]; }
  // The scan by letter lists (on by default) visits the same words as the plain scan; tests
  // compare the two.
  void setIndexedScan(bool on) { indexedScan_ = on; }
  int positionHistoryCount() const { return historyCount_; }
  int lastSpread() const { return spread_; }
  const ClassicFillStats& stats() const { return stats_; }
  // The solver's words per weighted step (kSolverWordsPerStep); 0 leaves the weighted search
  // alone. Takes effect at the next full preparation, as does the number of solver copies
  // (FillRun::solverThreads).
  void setSolverShare(uint64_t wordsPerStep) { solverShare_ = wordsPerStep; }
  const SolverTeam& solvers() const { return team_; }
  // The rollback depths of the last tick, in order (the first 64).
  std::span<const int> lastTickRollbacks() const {
    return std::span<const int>(tickRollbacks_.data(), static_cast<size_t>(tickRollbackCount_));
  }

 private:
  struct Constraint {
    int partner;
    char letter;
    int position;  // 0-based in the slot being filled
    double weight;
  };
  struct Tick {
    int steps = 0;
    int budget = 0;
    int rollbackDepth = 2;
    int rollbackRange = 5;  // SpinEdit39
    bool optimizeLevel = false;  // CheckBox46
    bool showProgress = false;   // CheckBox14
  };
  struct ScanResult {
    int chosen = -1;  // index within the words of the length, -1 for none
    bool fullMatch = false;
  };

  bool runStep(Workspace& ws, Tick& tick);
  ScanResult scan(Workspace& ws, int slot, const Tick& tick, const char* pattern, bool hasFixed,
                  int constraintCount);
  int fallback(Workspace& ws, int length, int usedLimit);
  bool isUsed(const WordKey& key, int usedLimit) const;
  void setWord(Grid& grid, int slot, std::string_view word);
  void clearWord(Grid& grid, int slot);
  void addToPartners(int slot, double delta);
  bool crosses(int a, int b) const;
  void moveToPosition(int from, int to);
  bool rollback(Workspace& ws, Tick& tick);
  void describeSlots(Workspace& ws);
  void solverTick(Workspace& ws, int weightedSteps);
  bool findSlots(Workspace& ws);
  void sortSlots(Grid& grid);
  void buildCrossings(Grid& grid);
  void buildFrequency(Workspace& ws);
  void buildPostings(const WordStore& store);

  std::array<double, kMaxSlots + 1> weight_{};
  std::array<int, kMaxSlots + 1> order_{};
  std::array<uint8_t, kMaxSlots + 1> crossingCount_{};
  std::array<std::array<SlotCrossing, kMaxWordLength>, kMaxSlots + 1> crossings_{};
  std::array<WordKey, kMaxSlots + 1> key_{};
  std::array<std::array<WordKey, kMaxRepeatDepth>, kMaxSlots + 1> history_{};
  int depth_ = 10;

  // LetterFrequency[length][position][letter index]; the index is the code minus the alphabet's
  // base code, with every character outside the alphabet's range in entry 0.
  std::array<std::array<std::array<uint32_t, 256>, kMaxWordLength + 1>, kMaxWordLength + 1>
      frequency_{};
  std::array<uint8_t, 256> letterIndex_{};
  bool frequencyBuilt_ = false;

  // For each length, position and character: the indices (within the length) of the candidate
  // words with that character there, ascending. postings_[L] holds the lists of all positions
  // back to back; postingStart_[L][p][c] .. [c + 1] is one list.
  std::array<std::vector<int>, kMaxWordLength + 1> postings_;
  std::array<std::array<std::array<int, 257>, kMaxWordLength>, kMaxWordLength + 1> postingStart_{};
  std::array<int, kMaxWordLength + 1> postedCount_{};
  bool indexedScan_ = true;

  std::array<int, kPositionHistorySize> positionHistory_{};
  int historyCount_ = 0;
  int spread_ = 0;

  std::array<Constraint, kMaxWordLength> constraints_{};

  uint64_t stallSteps_ = 0;  // steps since the last new MaxPosition

  // The slot solver beside the weighted search.
  uint64_t solverShare_ = kSolverWordsPerStep;
  SolverTeam team_;
  uint64_t fullPreparations_ = 0;

  ClassicFillStats stats_;
  std::array<int, 64> tickRollbacks_{};
  int tickRollbackCount_ = 0;
};

// The classic engine of the workspace, made when the current one is another engine.
ClassicFill& ClassicEngine(Workspace& ws);
// PrepareClassicFill and ClassicFillStep over the workspace's classic engine.
void PrepareClassicFill(Workspace& ws, bool rebuildLetterFrequency);
void ClassicFillStep(Workspace& ws);

}  // namespace zg
