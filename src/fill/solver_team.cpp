/*
 * Runs several copies of one slot solver side by side, in rounds. run() posts the budget under the
 * mutex, raises generation_ to wake the worker threads, works copy 0 on the calling thread and
 * then waits until pending_ falls to zero. Between rounds the workers sleep in serve(), which is
 * why copies_ and results_ can be replaced and read without the lock. start() has to come first;
 * after clear(), run() does no work.
 */
#include "fill/solver_team.h"

#include <algorithm>

namespace zg {

SolverTeam::~SolverTeam() {
  stopThreads();
}

void SolverTeam::stopThreads() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  // Reset after the joins: a flag left standing would make threads started later return at once.
  quit_ = false;
}

void SolverTeam::start(const SlotSolver& prototype, int copies) {
  copies = std::clamp(copies, 1, kMaxSolverCopies);
  copies_.assign(static_cast<size_t>(copies), prototype);
  for (int i = 1; i < copies; ++i) {
    SlotSolverOptions options = prototype.options();
    options.seed += static_cast<uint32_t>(i);
    options.diversify = true;
    copies_[i].setOptions(options);
  }
  results_.assign(static_cast<size_t>(copies), SolveResult::BudgetUsed);
  winner_ = -1;
  if (static_cast<int>(threads_.size()) != copies - 1) {
    stopThreads();
    // A new thread waits for the next run, not for one that an earlier set of threads served.
    for (int i = 1; i < copies; ++i)
      threads_.emplace_back([this, i, seen = generation_] { serve(i, seen); });
  }
}

void SolverTeam::clear() {
  copies_.clear();
  results_.clear();
  winner_ = -1;
}

void SolverTeam::serve(int copy, uint64_t seen) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Comparing generations filters out spurious wakes, and a round posted before the thread gets
    // here is not missed.
    wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
    if (quit_) return;
    seen = generation_;
    const uint64_t budget = budget_;
    const bool active = copy < size();
    lock.unlock();
    if (active) results_[copy] = copies_[copy].run(budget);
    lock.lock();
    // A thread without an active copy counts down too, since pending_ was set to the number of
    // threads.
    if (--pending_ == 0) done_.notify_one();
  }
}

SolveResult SolverTeam::run(uint64_t workBudget) {
  if (copies_.empty()) return SolveResult::BudgetUsed;
  if (winner_ >= 0) return results_[winner_];
  // Without a budget only copy 0 runs: the others would never hand back.
  if (workBudget == 0 || copies_.size() == 1) {
    results_[0] = copies_[0].run(workBudget);
  } else {
    {
      std::lock_guard lock(mutex_);
      budget_ = workBudget;
      pending_ = static_cast<int>(threads_.size());
      ++generation_;
    }
    wake_.notify_all();
    results_[0] = copies_[0].run(workBudget);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
  }
  for (int i = 0; i < size(); ++i)
    if (results_[i] != SolveResult::BudgetUsed) {
      winner_ = i;
      return results_[i];
    }
  return SolveResult::BudgetUsed;
}

uint64_t SolverTeam::work() const {
  uint64_t total = 0;
  for (const SlotSolver& s : copies_) total += s.stats().work;
  return total;
}

uint64_t SolverTeam::steps() const {
  uint64_t total = 0;
  for (const SlotSolver& s : copies_) total += s.stats().steps;
  return total;
}

}  // namespace zg
