#pragma once
// The Estonian crossword fill ("escross"): a block of letter cells without black squares, where
// the fill itself decides where each word ends. The slot table grows word by word from start
// marks on the cells; a word that clashes with crossing words may still be placed, and those
// crossing words are taken away again.
//
// During this fill CrossMark holds the start marks (bit 1: an across word starts in the next cell
// to the right; bit 2: a down word starts in the cell below) and CrossSlotSum the coverage
// (1 uncovered, +1 while an across word covers the cell, +2 while a down word does).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fill/fill_run.h"
#include "fill/frame_fill_common.h"
#include "model/grid.h"

namespace zg {

struct Workspace;

inline constexpr int kTieListCapacity = 1000;
inline constexpr int kEstonianStallLimit = 100;
// CrossingWeight at the first letter for a crossing at position 3 (or later) and 2 of the
// crossing word: j^4 + 13^4.
inline constexpr int kWeightThirdLetter = 28642;
inline constexpr int kWeightSecondLetter = 28577;

class EstonianFill final : public FillEngine {
 public:
  // InitEstonianFill; also every retry. The fill command loads the dictionary just before, so
  // no second load is made here.
  void prepare(Workspace& ws, bool full) override;
  // EstonianFillStep: up to a batch of placements.
  void step(Workspace& ws) override;
  bool serves(std::string_view gridType) const override;

  // EstonianBackTrack: takes away the last 5 to 10 placed words.
  void backTrack(Workspace& ws);

  // What a placement did; the tests drive single placements.
  enum class Placement {
    Placed,     // a word stands (crossing or overlapped words may have gone)
    Skipped,    // a one-cell run, a rejected first letter or no candidate: the start moved on
    Completed,  // no start mark left: the completion ran
    Stopped,    // a failed attempt ended the tick (restart, question, or the slot table is full)
  };
  Placement placeOne(Workspace& ws);

  int fillMode() const { return fillMode_; }
  double letterCells() const { return letterCells_; }
  double filledCells() const { return filledCells_; }
  double averageRunLength() const { return avgRunLength_; }
  int placementCount() const { return placementCount_; }
  long stepCount() const { return stepCount_; }
  const SlotHistory& history() const { return history_; }

  // FilledCells: 1 for a cell covered both ways, 0.5 for one covered one way.
  static double CountFilledCells(const Grid& grid);

  // What decides, after a placement, whether the attempt has failed and whether the fill goes
  // into its second mode.
  struct AttemptState {
    int stall = 0;            // placements of this tick without net progress
    bool roundEnded = false;  // the position record just completed a round of 50
    int span = 0;             // the spread of that round's positions
    int fillMode = 1;
    double letterCells = 0;
    double filledCells = 0;
  };
  // 100 placements without progress, or a round within a span of 3: in the second mode, or in
  // the first with more than 10 cells open, or with fewer open cells when the fill is not yet
  // 90 % done (the second mode does not start then, and the search would go round for ever).
  static bool FailedAttempt(const AttemptState& state);
  // A round within a span of 3 in the first mode with more than 90 % of the cells filled.
  static bool EntersSecondMode(const AttemptState& state);

 private:
  struct Tie {
    std::string word;
    bool fits = false;
  };
  struct Start {
    int x = 0, y = 0;
    char direction = 'G';
  };

  bool findStart(const Grid& grid, Start& start) const;
  int targetLength(Workspace& ws, int avail);
  void lengthLoop(Workspace& ws, const Start& s, int p, int avail, int target);
  void scanCandidates(Workspace& ws, const Start& s, int p, int length, int total,
                      const std::array<int, kMaxWordLength>& weight);
  // Why a placed slot goes: overlapped by a new word of its direction, clashing with a new
  // crossing word, or taken back. It gives up its coverage, its letters and its end mark; a
  // clashing or taken-back slot also gets its start mark back.
  enum class Removal { Overlap, Clash, BackTrack };
  void takeAway(Workspace& ws, int slot, Removal why);
  int slotThrough(const Grid& grid, int x, int y, char direction, int before) const;
  void deleteSlots(Workspace& ws, std::vector<int>& slots);
  void complete(Workspace& ws);
  void showProgress(Workspace& ws);
  bool usedBefore(const Grid& grid, int p, std::string_view word) const;

  double lengthBias_ = 3.3;
  double density_ = 1.0;
  int depth_ = 4;
  double letterCells_ = 0;
  double filledCells_ = 0;
  double avgRunLength_ = 0;
  int fillMode_ = 1;
  int placementCount_ = 0;
  long stepCount_ = 0;
  int stall_ = 0;
  SlotHistory history_;
  PositionRecord positions_;

  // The current placement's search.
  std::array<int, kMaxWordLength> weight_{};  // CrossingWeight of the last length tried
  std::vector<Tie> ties_;
  double bestScore_ = -0.5;
  bool acceptedFit_ = false;
  int lastLength_ = 0;
};

}  // namespace zg
