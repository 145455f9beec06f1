#pragma once
// The scanword layout generator: turns a frame of letter cells into a scanword by converting
// letter cells into question cells, each with one arrow pointing at the first letter of the word
// it defines. Repeated randomized passes sweep the frame along anti-diagonals; every acceptable
// layout is rated, the ten best are kept and the best one is shown.
//
// The run is cut into steps of a few diagonals, so the desktop's Timer4 can repaint between them
// and the command-line tool can drive it in a loop.
#include <array>
#include <cstdint>
#include <string>

#include "base/clock.h"
#include "base/painter.h"
#include "base/rng.h"
#include "base/shell.h"
#include "model/cell_matrix.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/ui_state.h"

namespace zg {

inline constexpr int kMaxPlacements = 2000;  // question cells one pass may place
inline constexpr int kMaxKeptLayouts = 10;
inline constexpr int kMaxLayoutBands = 4;
inline constexpr int kStagnationWindow = 200;  // diagonals
inline constexpr int kStagnationSpread = 20;   // stack heights
inline constexpr int kMaxBehindDepth = 8;      // questions placed behind the sweep, in a chain
inline constexpr int kEaseAfterPasses = 30;    // failed passes before the control is eased
inline constexpr int kEaseStep = 5;            // points of "Степень контроля" per easing

// The parts of the workspace the generator works on. The settings are writable because "Авто"
// (CheckBox45) sets TrackBar4 and TrackBar5 before the run.
struct LayoutContext {
  Grid& grid;
  Settings& settings;
  Rng& rng;
  Clock& clock;
  Shell& shell;
  GridPainter& painter;
  SolveControlState& solve;
  CommandStates& commands;
};

// Rewrites pairs of neighbouring arrows that define the same two answers into straighter pairs.
void NormalizeArrowPairs(Grid& grid);

// Counts used by the ratings: every word beside a non-letter cell, and the words of exactly
// `length` letters (a non-letter cell, `length` letter cells, a non-letter cell).
int CountLayoutWords(const Grid& grid);
int CountWordsOfLength(const Grid& grid, int length);

// Whether the letter cells of the box form one piece as 25 scans over it find (column by column,
// each marking the letter cells next to a marked one). The scans run on column bit masks unless
// `columnMasks` is false or the box is taller than 64 rows; both ways give the same answer.
bool BoxStaysConnected(const Grid& grid, int left, int right, int top, int bottom,
                       bool columnMasks);

class ScanwordLayout {
 public:
  enum class PassCheck {
    Accepted,
    Disconnected,   // a letter cell cannot be reached from the first one
    CountMismatch,  // question cells and words differ in number (CheckBox48)
    RunTooLong,     // a run of letter cells longer than SpinEdit36
    OneCrossing,    // a word with exactly one crossing (CheckBox35)
  };

  struct KeptLayout {
    CellMatrix<int32_t> kind;
    CellMatrix<int32_t> arrow;
    double rating = 0;
    double gridParameter = 0;
  };

  struct Figures {
    long passes = 0;          // passes started, stuck ones included
    long stuckPasses = 0;     // abandoned by the stagnation rule or the placement capacity
    long acceptedPasses = 0;  // passed every check of a finished pass
    long diagonals = 0;
    long backtracks = 0;
    double firstAcceptedSeconds = -1;  // elapsed at the first accepted pass, -1 when none
    double elapsedSeconds = 0;
    std::array<long, 5> refused{};  // finished passes by the check that ended them
    int control = 100;  // "Степень контроля" the run ended with (eased when no pass was accepted)
  };

  // Preparation: reads the settings and the frame in the grid, seeds the generator from the
  // clock. A negative time limit takes 60 × SpinEdit23 seconds.
  void begin(LayoutContext& ctx, double timeLimitSeconds = -1);
  // Runs at most `diagonals` anti-diagonals of the sweep; false once the run has ended (the best
  // layout is then in the grid, drawn and rated).
  bool advance(LayoutContext& ctx, int diagonals);
  // Ends the run now, as its time limit would.
  void stop(LayoutContext& ctx) {
    if (running_) endRun(ctx);
  }
  // Runs to the end of the run.
  void runToEnd(LayoutContext& ctx);
  bool running() const { return running_; }

  // "Просмотр сеток": the next kept layout, after the last one the first.
  void showNextKeptLayout(LayoutContext& ctx);

  int keptCount() const { return keptCount_; }
  int shownLayout() const { return shown_; }  // 0-based index into the kept layouts
  const KeptLayout& kept(int index) const { return kept_[index]; }
  double bestRating() const { return bestRating_; }
  const Figures& figures() const { return figures_; }

  // --- The tests of a candidate, on the grid as the current pass has made it. Public so that
  // they can be checked on small frames: begin() and startPass() set up the frame they need.
  void startPass(LayoutContext& ctx);  // steps B.1 and B.2: reset and border marks
  bool ArrowAcceptable(LayoutContext& ctx, int x, int y, int code);
  bool KeepsCrossings(const Grid& grid, int x, int y) const;
  bool StaysConnected(const Grid& grid, int x, int y) const;
  // The checks of a finished pass, in order; the first that fails.
  PassCheck CheckPass(const Grid& grid) const;
  // Which cells were frame cells or hand-placed arrows when the run began.
  bool inFrame(int x, int y) const {
    return frameKind_(x, y) > 0 || initialArrows_(x, y) != 0;
  }

 private:
  struct Placement {
    int16_t x, y;
    int8_t code;
    int16_t px, py;  // the parent cell whose word made the placement necessary
    int listSize;
  };
  struct Band {
    int left, right;               // columns
    int minDiagonal, maxDiagonal;  // of its letter cells
    int firstDiagonal, lastDiagonal;
  };
  struct Candidate {
    int8_t dx, dy;  // from the processed cell
    int8_t code;
    int weight;
  };
  enum class Visit { Continue, Backtracked, BandEnded, Abandon };
  enum class Draw { Placed, Empty, Overflow };

  void endRun(LayoutContext& ctx);
  void startBand();
  Visit visitCell(LayoutContext& ctx, int x, int y);
  Visit questionCell(LayoutContext& ctx, int x, int y, int depth);
  bool behindSweep(int x, int y) const;
  Draw draw(LayoutContext& ctx, int x, int y, int parentX, int parentY);
  void backtrack(LayoutContext& ctx);
  void restoreFrame(Grid& grid) const;
  void finishPass(LayoutContext& ctx);
  void passFailed();
  double rate(const Grid& grid) const;
  void keep(const Grid& grid, double rating);
  void loadKept(Grid& grid, int index) const;
  void showLayout(LayoutContext& ctx, int index);
  int balanceAt(const Grid& grid, int r, int c) const;
  bool pointedAt(const Grid& grid, int x, int y, bool across) const;
  bool answerStartsIn(const Grid& grid, int line, int from, int to, bool across, bool placedOnly,
                      bool* handPlaced) const;
  double elapsed(LayoutContext& ctx) const;

  // Settings of the run.
  std::array<bool, 15> arrowOn_{};
  int minLength_ = 3;        // L
  int toleratedLength_ = 3;  // L'
  double refusal_ = 1.0;     // f
  double easedRefusal_ = 1.0;  // the lowest f the run eases to
  int maxLength_ = 15;
  bool danglingCheck_ = true;
  bool countCheck_ = true;
  double timeLimit_ = 300;
  double wantedRating_ = 5.0;
  int ratingKind_ = 1;  // RadioButton14 group: 1 grid parameter, 2 short words, 3 words
  int w1_ = 4, w2_ = 4, w3_ = 0, w4_ = 4, w5_ = 1;

  // The frame as the run found it.
  CellMatrix<int32_t> frameKind_;
  CellMatrix<int32_t> initialArrows_;
  CellMatrix<int32_t> arrow2_;  // the second arrow matrix, may hold the marker 18
  int frameCells_ = 0;          // n of the preparation
  int xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
  int sMin_ = 0, sMax_ = 0;
  int fieldSize_ = 0;
  std::array<Band, kMaxLayoutBands> bands_{};
  int bandCount_ = 0;
  bool severalBands_ = false;

  // The pass.
  std::array<Placement, kMaxPlacements + 1> stack_{};
  std::array<int, kMaxPlacements + 2> targets_{};  // last backtrack target per stack height
  int height_ = 0;
  int bandFloor_ = 0;  // the stack height when the current band began
  std::array<int, kStagnationWindow> window_{};
  int windowCount_ = 0;
  bool inPass_ = false;
  int band_ = 0;
  int diagonal_ = 0;
  int row_ = 0;
  static constexpr int kNoRow = -1000;
  int resumeRow_ = kNoRow;  // a backtrack resumes its diagonal at this row
  bool atDiagonalStart_ = true;
  long diagonalCounter_ = 0;
  std::array<Candidate, 64> list_{};
  int listCount_ = 0;

  // The run.
  bool running_ = false;
  double startSeconds_ = 0;
  int m_ = 0;
  long failedPasses_ = 0;  // before the first accepted pass
  int level_ = 3;  // v
  int backtrackCounter_ = 0;
  double bestRating_ = 10000;
  std::array<KeptLayout, kMaxKeptLayouts>
      kept_{};              // about half a megabyte: hold the run on the heap
  KeptLayout frameLayout_;  // what comes back when no layout was kept
  int keptCount_ = 0;
  int shown_ = 0;
  Figures figures_;
};

}  // namespace zg
