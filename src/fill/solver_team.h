#pragma once
// Diversified copies of one slot solver, each on its own thread. Every copy gets the same work
// budget per call and the lowest-numbered copy that finished decides, so the outcome depends on
// the number of copies and the budgets alone, never on the machine or on which thread was quick.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "fill/slot_solver.h"

namespace zg {

inline constexpr int kMaxSolverCopies = 16;

class SolverTeam {
 public:
  SolverTeam() = default;
  ~SolverTeam();
  SolverTeam(const SolverTeam&) = delete;
  SolverTeam& operator=(const SolverTeam&) = delete;

  // Copies of the described (not yet run) solver: copy 0 as it is, copy i with the seed
  // raised by i and its words shuffled from the start. 1..kMaxSolverCopies copies.
  void start(const SlotSolver& prototype, int copies);
  // No copies; the threads stay for the next start.
  void clear();
  int size() const { return static_cast<int>(copies_.size()); }

  // Runs every copy for `workBudget` (0: no limit; then copy 0 alone runs to the end). The
  // result of the lowest-numbered copy that finished, or BudgetUsed.
  SolveResult run(uint64_t workBudget);
  // The copy whose result stands after a finished run, -1 before.
  int winner() const { return winner_; }
  const SlotSolver& solver(int copy) const { return copies_[copy]; }
  // Words looked at by all copies together.
  uint64_t work() const;
  uint64_t steps() const;

 private:
  void serve(int copy, uint64_t seen);
  void stopThreads();

  std::vector<SlotSolver> copies_;
  std::vector<SolveResult> results_;
  int winner_ = -1;

  std::vector<std::thread> threads_;  // thread i - 1 runs copy i
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  uint64_t generation_ = 0;
  uint64_t budget_ = 0;
  int pending_ = 0;
  bool quit_ = false;
};

}  // namespace zg
