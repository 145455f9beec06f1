#pragma once
// The cyclocrossword fill ("cicross4", "cicross6"): every word runs around a ring of four square
// or six hexagonal cells, starting at any cell of it, and neighbouring rings share cells. The
// rings are filled in their numbering order; each keeps a cycle over the words of its length
// from a random start and tries every rotation of a word against the letters of the earlier
// rings. A ring whose cycle runs out jumps back to the earlier ring that shares its left or upper
// cell, which goes on with the next word of its own cycle.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fill/fill_run.h"
#include "fill/slot_solver.h"
#include "generators/cyclo_generator.h"
#include "model/grid.h"

namespace zg {

struct Workspace;

// Counters of one fill (since the fill command), for the benchmarks and the tests.
struct CycloFillStats {
  uint64_t steps = 0;
  uint64_t backJumps = 0;
  uint64_t skippedRings = 0;  // rings left without a word: no earlier neighbour to jump to
  uint64_t restarts = 0;
  uint64_t solverWork = 0;  // words the slot solver looked at
  bool filledBySolver = false;
};

// The solver's words per step of the ring search in a tick.
inline constexpr uint64_t kCycloSolverWordsPerStep = 400;

// Grid clean-up before the fill: cells on no complete ring stop being letter cells (and are
// painted over), fixed letters on complete rings become ordinary letter cells.
void PrepareCyclo4Grid(Grid& grid, GridPainter& painter);
void PrepareCyclo6Grid(Grid& grid, GridPainter& painter);

// CrossSlotSum of every cell with CrossMark 2: the sum of the numbers of the rings through it.
void IndexRingCrossings(Grid& grid, RingKind kind);

// The letters of a word on ring position 1..L at rotation r (1..L): "cicross6" starts at the
// word's letter r, "cicross4" turns the other way (ABCD at r = 2 gives DABC).
char RingLetter(RingKind kind, std::string_view word, int rotation, int position);

// The completion shared with the double crossword fill: the letters are drawn, `faulty` (two
// equal words, or a ring without one) asks whether to fill again, then the definitions list
// and its anagram question, the output commands and the end-of-fill sound.
void FinishRingFill(Workspace& ws, bool faulty);

class CycloFill final : public FillEngine {
 public:
  // The grid clean-up (on the fill command, `full`) and InitCycloFill.
  void prepare(Workspace& ws, bool full) override;
  // One Timer1 tick: CycloFillStep as many times as the tick's budget allows.
  void step(Workspace& ws) override;
  bool serves(std::string_view gridType) const override;

  // InitCycloFill: false (and the start-ok flag cleared) when it stopped with a message.
  bool init(Workspace& ws);
  // CycloFillStep: one ring.
  void fillStep(Workspace& ws);

  RingKind kind() const { return kind_; }
  int candidateIndex(int ring) const { return candidateIndex_[ring]; }
  int candidateStart(int ring) const { return candidateStart_[ring]; }
  int backJumpTarget() const { return backJumpTarget_; }
  int placements() const { return placementCount_; }
  const CycloFillStats& stats() const { return stats_; }
  // The solver's words per ring step; 0 leaves the ring search alone (benchmarks, tests).
  void setSolverShare(uint64_t wordsPerStep) { solverShare_ = wordsPerStep; }

 private:
  bool fits(const Workspace& ws, int p, std::string_view word, int rotation) const;
  bool placedBefore(const Grid& grid, int p, std::string_view word) const;
  void writeRing(Grid& grid, int p);
  void complete(Workspace& ws);
  void describeRings(Workspace& ws);
  void solverTick(Workspace& ws, int ringSteps);

  RingKind kind_ = RingKind::Square4;
  std::array<int, kMaxSlots + 1> candidateIndex_{};
  std::array<int, kMaxSlots + 1> candidateStart_{};
  int backJumpTarget_ = 0;
  int placementCount_ = 0;
  uint64_t stepCount_ = 0;
  uint64_t initCount_ = 0;
  CycloFillStats stats_;

  uint64_t solverShare_ = kCycloSolverWordsPerStep;
  SlotSolver solver_;
  bool solverReady_ = false;
  uint32_t solverRuns_ = 0;
  // Every turn of every candidate word of the ring length, with the word it stands for.
  std::vector<CandidateWord> turns_;
  std::vector<CandidateWord> turnWords_;
  std::vector<uint8_t> turnLevels_;
};

}  // namespace zg
