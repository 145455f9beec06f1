#pragma once
// The double crossword fill ("crossTwo"): every cell holds two letters, so a run of n cells takes
// a word of 2n letters. The slots are ordered by how strongly they are crossed; each step takes
// the first word of its length, from a random start, that agrees with every crossing letter.
// When none does, it places the word that agrees with the heaviest crossings, clears the earlier
// slots it contradicts and moves them to just behind itself, so that they are filled again next.
// Oscillation or a long run without progress ends the attempt, which starts afresh.
//
// Beside that search, in the same tick, the complete slot solver works on the same slots (a cell
// is two solver cells, one per letter): whichever fills the grid first ends the fill, and the
// solver's proof that no fill exists ends it with a message.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fill/fill_run.h"
#include "fill/slot_solver.h"
#include "model/grid.h"

namespace zg {

struct Workspace;

struct DoubleFillStats {
  uint64_t steps = 0;
  uint64_t failures = 0;  // steps that placed a fallback word
  uint64_t restarts = 0;
  uint64_t solverWork = 0;
  bool filledBySolver = false;
};

// The solver's words per step of the slot search in a tick.
inline constexpr uint64_t kDoubleSolverWordsPerStep = 400;

inline constexpr int kDoubleMaxConflicts = 15;
inline constexpr int kDoubleHistorySize = 50;

class DoubleFill final : public FillEngine {
 public:
  // InitDoubleFill.
  void prepare(Workspace& ws, bool full) override;
  // One Timer1 tick: DoubleFillStep as many times as the tick's budget allows.
  void step(Workspace& ws) override;
  bool serves(std::string_view gridType) const override;

  // InitDoubleFill: false (and the start-ok flag cleared) when it stopped with a message.
  bool init(Workspace& ws);
  // DoubleFillStep: one slot.
  void fillStep(Workspace& ws);

  double slotWeight(int slot) const { return weight_[slot]; }
  const std::string& history(int slot, int i) const { return history_[slot][i]; }
  int repeatDepth() const { return depth_; }
  int positionHistoryCount() const { return historyCount_; }
  const DoubleFillStats& stats() const { return stats_; }
  // The solver's words per slot step; 0 leaves the slot search alone (benchmarks, tests).
  void setSolverShare(uint64_t wordsPerStep) { solverShare_ = wordsPerStep; }

 private:
  void writeWord(Grid& grid, int p, std::string_view word) const;
  bool placedBefore(const Grid& grid, int p, std::string_view word) const;
  bool inHistory(int p, std::string_view word) const;
  bool findSlots(Workspace& ws);
  void sortSlots(Grid& grid);
  void moveSlot(Grid& grid, int from, int to);
  void complete(Workspace& ws);
  void describeSlots(Workspace& ws);
  void solverTick(Workspace& ws, int slotSteps);

  std::array<double, kMaxSlots + 1> weight_{};
  std::array<std::array<std::string, 25>, kMaxSlots + 1> history_{};
  int depth_ = 10;
  std::array<int, kDoubleHistorySize> positionHistory_{};
  int historyCount_ = 0;
  int span_ = 0;
  int placementCount_ = 0;
  uint64_t stepCount_ = 0;
  uint64_t initCount_ = 0;
  DoubleFillStats stats_;

  uint64_t solverShare_ = kDoubleSolverWordsPerStep;
  SlotSolver solver_;
  bool solverReady_ = false;
  uint32_t solverRuns_ = 0;
  std::vector<Slot> solverSlots_;  // the slots as the solver knows them, in its numbering
};

}  // namespace zg
