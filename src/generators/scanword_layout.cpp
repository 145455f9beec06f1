#include "generators/scanword_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/grid_ops.h"

namespace zg {

namespace {

constexpr int kBorderAcross = 1;  // a word starts below this cell outside the frame
constexpr int kBorderDown = 8;    // a word starts right of it
constexpr int kBorderBoth = 18;   // both

// Positions 1..25 of the 5 by 5 block around a cell, row by row; 13 is the cell itself.
constexpr int PositionDx(int p) {
  return (p - 1) % 5 - 2;
}
constexpr int PositionDy(int p) {
  return (p - 1) / 5 - 2;
}

struct Positions {
  int count;
  std::array<int, 8> p;
};

// Where the definer of a question cell's second word may stand, by its arrow code: phase 1 for
// the across word right of it, phase 2 for the down word below it.
constexpr std::array<Positions, 15> kPhase1 = {{
    {0, {}},
    {0, {}},
    {4, {9, 10, 14, 15}},
    {5, {9, 10, 14, 15, 20}},
    {6, {9, 10, 14, 15, 19, 20}},
    {7, {9, 10, 14, 15, 18, 19, 20}},
    {6, {10, 14, 15, 18, 19, 20}},
    {5, {14, 15, 18, 19, 20}},
    {6, {9, 10, 14, 15, 19, 20}},
    {7, {9, 10, 14, 15, 18, 19, 20}},
    {7, {9, 10, 14, 15, 18, 19, 20}},
    {7, {9, 10, 14, 15, 18, 19, 20}},
    {5, {10, 15, 18, 19, 20}},
    {4, {10, 15, 18, 20}},
    {0, {}},
}};
constexpr std::array<Positions, 15> kPhase2 = {{
    {0, {}},
    {7, {12, 17, 18, 19, 22, 23, 24}},
    {0, {}},
    {4, {12, 22, 23, 24}},
    {6, {12, 14, 19, 22, 23, 24}},
    {8, {12, 14, 17, 18, 19, 22, 23, 24}},
    {8, {12, 14, 17, 18, 19, 22, 23, 24}},
    {8, {12, 14, 17, 18, 19, 22, 23, 24}},
    {0, {}},
    {6, {12, 14, 18, 19, 23, 24}},
    {6, {14, 18, 19, 22, 23, 24}},
    {7, {14, 17, 18, 19, 22, 23, 24}},
    {7, {12, 17, 18, 19, 22, 23, 24}},
    {6, {12, 17, 18, 22, 23, 24}},
    {5, {14, 17, 18, 22, 23}},
}};

bool IsAcross(int code) {
  return code >= 1 && code <= 7;
}
bool IsDown(int code) {
  return code >= 8 && code <= 14;
}

// Bands of columns by the frame's width, in columns counted from the one left of the frame.
struct BandRule {
  int count;
  std::array<std::array<int, 2>, kMaxLayoutBands> o;  // -1 as upper end: the frame's width
};
BandRule BandsForWidth(int w) {
  if (w <= 23) return {1, {{{0, -1}}}};
  if (w <= 31) return {2, {{{0, 19}, {20, -1}}}};
  if (w <= 33) return {3, {{{0, 21}, {22, -1}, {0, -1}}}};
  if (w == 34) return {3, {{{0, 11}, {12, -1}, {0, -1}}}};
  if (w == 35) return {3, {{{0, 23}, {24, -1}, {0, -1}}}};
  if (w <= 41) return {3, {{{0, 19}, {20, 29}, {30, -1}}}};
  if (w <= 44) return {3, {{{0, 21}, {22, 32}, {33, -1}}}};
  if (w <= 47) return {3, {{{0, 23}, {24, 35}, {36, -1}}}};
  return {4, {{{0, 19}, {20, 29}, {30, 39}, {40, -1}}}};
}

// Crossings of a run: its cells that have a letter cell beside them across the run.
template <typename IsLetter>
int Crossings(IsLetter letter, int x, int y, int dx, int dy, int length) {
  int n = 0;
  for (int i = 0; i < length; ++i) {
    const int cx = x + i * dx, cy = y + i * dy;
    if (letter(cx - dy, cy - dx) || letter(cx + dy, cy + dx)) ++n;
  }
  return n;
}

// "Степень контроля" as "Авто" sets it for a frame of n cells.
int AutoControl(int n) {
  return std::max(1, static_cast<int>(std::nearbyint(100.0 - n / 13.33)));
}

// The sweep reads cells at most a few steps beyond the frame, and a frame lies within the field,
// far inside the matrices: the hot tests read them without the bounds checks of isLetter and at.
inline bool Letter(const Grid& g, int x, int y) {
  return g.CellKind(x, y) > 0;
}

double ParseDecimal(const std::string& text) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  return end == t.c_str() ? 0.0 : v;
}

}  // namespace

// --- Arrow pairs --------------------------------------------------------------------------------

void NormalizeArrowPairs(Grid& grid) {
  struct Rule {
    int here, dx, dy, other, newHere, newOther;
  };
  static constexpr Rule kRules[] = {
      {2, 0, 1, 11, 10, 1},  {14, 1, 0, 5, 6, 8},  {14, 1, 0, 9, 8, 8},    {2, 0, 1, 7, 1, 1},
      {12, 2, -1, 4, 1, 10}, {13, 2, 1, 5, 1, 11}, {13, 0, 1, 7, 1, 12},   {2, 0, 1, 12, 13, 1},
      {14, 1, 0, 4, 3, 8},   {3, 1, 2, 11, 8, 5},  {14, 0, 1, 11, 10, 13}, {9, 0, 1, 12, 13, 10},
      {9, 0, 1, 7, 1, 10},   {4, -1, 2, 12, 8, 6}, {2, 1, 0, 5, 6, 3},     {7, 1, 0, 9, 8, 6},
      {7, 1, 0, 4, 3, 6},    {3, -1, 1, 13, 8, 1}, {4, -2, 1, 13, 9, 1},
  };
  const int n = grid.FieldSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      for (const Rule& r : kRules) {
        if (grid.ArrowCode(x, y) != r.here) continue;
        const int ox = x + r.dx, oy = y + r.dy;
        if (grid.ArrowCode.at(ox, oy) != r.other) continue;
        grid.ArrowCode(x, y) = r.newHere;
        grid.ArrowCode(ox, oy) = r.newOther;
      }
    }
  }
}

int CountLayoutWords(const Grid& grid) {
  int words = 0;
  for (int x = 0; x <= grid.FieldSize; ++x) {
    for (int y = 0; y <= grid.FieldSize; ++y) {
      if (grid.isLetter(x, y)) continue;
      if (grid.isLetter(x, y + 1) && grid.isLetter(x, y + 2)) ++words;
      if (grid.isLetter(x + 1, y) && grid.isLetter(x + 2, y)) ++words;
    }
  }
  return words;
}

int CountWordsOfLength(const Grid& grid, int length) {
  int words = 0;
  auto run = [&](int x, int y, int dx, int dy) {
    for (int i = 1; i <= length; ++i)
      if (!grid.isLetter(x + i * dx, y + i * dy)) return false;
    return !grid.isLetter(x + (length + 1) * dx, y + (length + 1) * dy);
  };
  for (int x = 0; x <= grid.FieldSize; ++x) {
    for (int y = 0; y <= grid.FieldSize; ++y) {
      if (grid.isLetter(x, y)) continue;
      if (run(x, y, 1, 0)) ++words;
      if (run(x, y, 0, 1)) ++words;
    }
  }
  return words;
}

// --- Preparation ------------------------------------------------------------------------------

void ScanwordLayout::begin(LayoutContext& ctx, double timeLimitSeconds) {
  Grid& g = ctx.grid;
  Settings& s = ctx.settings;
  keptCount_ = 0;
  shown_ = 0;
  bestRating_ = 10000;
  figures_ = {};
  startSeconds_ = ctx.clock.timeOfDaySeconds();
  fieldSize_ = g.FieldSize;
  const int n = fieldSize_;

  for (int k = kCellMin; k <= kCellMax; ++k) {
    g.CellKind(0, k) = kNoLetter;
    g.CellKind(k, 0) = kNoLetter;
  }
  frameCells_ = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (g.CellKind(x, y) != 0 || g.ArrowCode(x, y) != 0) ++frameCells_;
  if (s.flag("CheckBox45")) {
    s.setNumber("TrackBar4", AutoControl(frameCells_));
    s.setNumber("TrackBar5", 3);
  }

  for (int k = 1; k <= 14; ++k) arrowOn_[k] = s.flag("CheckBox" + std::to_string(20 + k));
  minLength_ = s.number("TrackBar5");
  toleratedLength_ = (!s.flag("CheckBox44") && minLength_ > 2) ? minLength_ - 1 : minLength_;
  refusal_ = s.number("TrackBar4") / 100.0;
  // Full control makes a large frame a maze of dead ends; while no pass is accepted the run eases
  // it step by step, down to what "Авто" would choose for this frame.
  easedRefusal_ = std::min(refusal_, AutoControl(frameCells_) / 100.0);
  figures_.control = s.number("TrackBar4");
  maxLength_ = s.number("SpinEdit36");
  danglingCheck_ = s.flag("CheckBox35");
  countCheck_ = s.flag("CheckBox48");
  timeLimit_ = timeLimitSeconds >= 0 ? timeLimitSeconds : 60.0 * s.number("SpinEdit23");
  wantedRating_ = ParseDecimal(s.text("Edit7"));
  ratingKind_ = s.radio("RadioButton14");
  w1_ = s.number("SpinEdit32");
  w2_ = s.number("SpinEdit33");
  w3_ = s.number("SpinEdit34");
  w4_ = s.number("SpinEdit35");
  w5_ = s.number("SpinEdit42");

  // The frame as found; cells with hand-placed arrows stay question cells in every pass.
  frameKind_.fill(0);
  initialArrows_.fill(0);
  frameLayout_.kind.fill(0);
  frameLayout_.arrow.fill(0);
  xMin_ = yMin_ = kCellMax;
  xMax_ = yMax_ = 0;
  sMin_ = 2 * kCellMax;
  sMax_ = 0;
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) {
      frameKind_(x, y) = g.CellKind(x, y);
      initialArrows_(x, y) = g.ArrowCode(x, y);
      frameLayout_.kind(x, y) = g.ArrowCode(x, y) != 0 ? kNoLetter : g.CellKind(x, y);
      frameLayout_.arrow(x, y) = g.ArrowCode(x, y);
      if (!g.isLetter(x, y)) continue;
      xMin_ = std::min(xMin_, x);
      xMax_ = std::max(xMax_, x);
      yMin_ = std::min(yMin_, y);
      yMax_ = std::max(yMax_, y);
      sMin_ = std::min(sMin_, x + y);
      sMax_ = std::max(sMax_, x + y);
    }
  }
  ctx.rng.seedFromClock(ctx.clock);

  // Bands.
  int letters = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) letters += g.isLetter(x, y);
  bandCount_ = 0;
  if (letters == 0) {
    running_ = true;
    endRun(ctx);
    return;
  }
  const int w = xMax_ - xMin_ + 1;
  const BandRule rule = letters > 35 ? BandsForWidth(w) : BandRule{1, {{{0, -1}}}};
  for (int b = 0; b < rule.count; ++b) {
    Band band{};
    const int from = b == 0 ? -1 : rule.o[b][0];
    const int to = rule.o[b][1] < 0 ? w : rule.o[b][1];
    band.left = from + xMin_ - 1;
    band.right = to + xMin_ - 1;
    band.minDiagonal = 2 * kCellMax;
    band.maxDiagonal = 0;
    for (int x = std::max(1, band.left); x <= std::min(n, band.right); ++x) {
      for (int y = 1; y <= n; ++y) {
        if (!g.isLetter(x, y)) continue;
        band.minDiagonal = std::min(band.minDiagonal, x + y);
        band.maxDiagonal = std::max(band.maxDiagonal, x + y);
      }
    }
    if (band.maxDiagonal == 0) continue;  // a band without letters has nothing to sweep
    band.firstDiagonal = band.minDiagonal - (rule.count > 1 ? 2 : 3);
    band.lastDiagonal = band.maxDiagonal + 3;
    bands_[bandCount_++] = band;
  }
  severalBands_ = rule.count > 1;
  m_ = 0;
  failedPasses_ = 0;
  level_ = 3;
  backtrackCounter_ = 0;
  diagonalCounter_ = 0;
  inPass_ = false;
  running_ = true;
}

// --- Passes -----------------------------------------------------------------------------------

void ScanwordLayout::restoreFrame(Grid& g) const {
  for (int x = 0; x <= fieldSize_ + 1; ++x) {
    for (int y = 0; y <= fieldSize_ + 1; ++y) {
      g.CellKind(x, y) = frameKind_(x, y);
      g.ArrowCode(x, y) = initialArrows_(x, y);
    }
  }
}

void ScanwordLayout::startPass(LayoutContext& ctx) {
  Grid& g = ctx.grid;
  ++figures_.passes;
  height_ = 0;
  windowCount_ = 0;
  targets_.fill(-1);
  const int last = fieldSize_ + 1;
  for (int x = 0; x <= last; ++x) {
    for (int y = 0; y <= last; ++y) {
      const int arrow = initialArrows_(x, y);
      g.ArrowCode(x, y) = arrow;
      arrow2_(x, y) = arrow;
      // Fixed letters stay fixed letters; question cells are never placed on them.
      g.CellKind(x, y) = arrow != 0 ? kNoLetter : frameKind_(x, y);
    }
  }
  for (int x = 0; x <= last; ++x) {
    for (int y = 0; y <= last; ++y) {
      if (g.isLetter(x, y) || initialArrows_(x, y) != 0) continue;
      const bool below = g.isLetter(x, y + 1);
      const bool right = g.isLetter(x + 1, y);
      const int mark = below && right ? kBorderBoth
                       : below        ? kBorderAcross
                       : right        ? kBorderDown
                                      : 0;
      if (mark == 0) continue;
      g.ArrowCode(x, y) = mark;
      arrow2_(x, y) = mark;
    }
  }
  band_ = 0;
  startBand();
  inPass_ = true;
}

void ScanwordLayout::startBand() {
  if (band_ < bandCount_) diagonal_ = bands_[band_].firstDiagonal;
  bandFloor_ = height_;
  atDiagonalStart_ = true;
  resumeRow_ = kNoRow;
}

double ScanwordLayout::elapsed(LayoutContext& ctx) const {
  return ElapsedSeconds(startSeconds_, ctx.clock.timeOfDaySeconds());
}

bool ScanwordLayout::advance(LayoutContext& ctx, int diagonals) {
  while (running_ && diagonals > 0) {
    if (!inPass_) startPass(ctx);
    if (band_ >= bandCount_) {
      finishPass(ctx);
      continue;
    }
    const Band& band = bands_[band_];
    if (atDiagonalStart_) {
      if (diagonal_ > band.lastDiagonal) {
        ++band_;
        startBand();
        continue;
      }
      // A pass whose stack height hardly moves over many diagonals is stuck.
      window_[windowCount_++] = height_;
      if (windowCount_ == kStagnationWindow) {
        const auto [lo, hi] = std::minmax_element(window_.begin(), window_.end());
        windowCount_ = 0;
        if (*hi - *lo < kStagnationSpread) {
          ++figures_.stuckPasses;
          passFailed();
          restoreFrame(ctx.grid);
          inPass_ = false;
          continue;
        }
      }
      --diagonals;
      ++figures_.diagonals;
      if (++diagonalCounter_ % 3 == 0) {
        const double seconds = elapsed(ctx);
        figures_.elapsedSeconds = seconds;
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", seconds);
        ctx.solve.elapsed = text;
        const int span = std::max(1, sMax_ - sMin_);
        ctx.solve.progress = std::clamp(
            static_cast<int>(std::nearbyint(100.0 * (diagonal_ - sMin_) / span)), 0, 100);
        if (seconds > timeLimit_) {
          endRun(ctx);
          return false;
        }
      }
      row_ = resumeRow_ != kNoRow ? resumeRow_ : yMin_ - 1;
      resumeRow_ = kNoRow;
      atDiagonalStart_ = false;
    }
    bool interrupted = false;
    for (; row_ <= yMax_; ++row_) {
      const int x = diagonal_ - row_;
      if (x < band.left || x > band.right) continue;
      const Visit v = visitCell(ctx, x, row_);
      if (v == Visit::Continue) continue;
      interrupted = true;
      if (v == Visit::BandEnded) {
        ++band_;
        startBand();
      } else if (v == Visit::Abandon) {
        ++figures_.stuckPasses;
        passFailed();
        restoreFrame(ctx.grid);
        inPass_ = false;
      }
      break;  // a backtrack has set the cursor
    }
    if (!interrupted) {
      ++diagonal_;
      atDiagonalStart_ = true;
    }
  }
  return running_;
}

void ScanwordLayout::runToEnd(LayoutContext& ctx) {
  while (advance(ctx, 1000)) {
  }
}

ScanwordLayout::Visit ScanwordLayout::visitCell(LayoutContext& ctx, int x, int y) {
  Grid& g = ctx.grid;
  m_ = m_ % 10 + 1;
  if (Letter(g, x, y) && g.ArrowCode(x, y) == 0) {
    // The long-word cut: a cell far from the starts of both its runs may become a question.
    int r = x;
    while (Letter(g, r, y)) --r;
    int t = y;
    while (Letter(g, x, t)) --t;
    if ((x - r) + (y - t) < 8 || !KeepsCrossings(g, x, y)) return Visit::Continue;
    listCount_ = 0;
    const int mw = m_ * w1_;
    for (int k = 1; k <= 14; ++k) {
      if (!ArrowAcceptable(ctx, x, y, k)) continue;
      int weight = (k == 1 || k == 8) ? 1 : mw + 1;
      if (k == 1) {
        if (!Letter(g, x - 1, y)) weight += mw / 2;
        if (!Letter(g, x - 2, y)) weight += mw;
        if (!Letter(g, x, y - 1)) weight += mw / 2;
        if (!Letter(g, x, y - 2)) weight += mw;
      }
      if (weight > 0) list_[listCount_++] = {0, 0, static_cast<int8_t>(k), weight};
    }
    const int parentX = height_ >= 2 ? stack_[height_ - 2].px : 0;
    const int parentY = height_ >= 2 ? stack_[height_ - 2].py : 0;
    const Draw d = draw(ctx, x, y, parentX, parentY);
    if (d == Draw::Overflow) return Visit::Abandon;
    if (d == Draw::Empty) return Visit::Continue;
  }
  if (g.ArrowCode(x, y) == 0) return Visit::Continue;
  const Visit v = questionCell(ctx, x, y, 0);
  if (v == Visit::Continue && x + y == bands_[band_].maxDiagonal) return Visit::BandEnded;
  return v;
}

bool ScanwordLayout::behindSweep(int x, int y) const {
  const int s = x + y;
  return x < bands_[band_].left || s < diagonal_ || (s == diagonal_ && y < row_);
}

int ScanwordLayout::balanceAt(const Grid& g, int r, int c) const {
  int b = 0;
  for (int qx = r - 3; qx <= r + 1; ++qx) {
    for (int qy = c - 3; qy <= c + 1; ++qy) {
      if (qx + qy <= r + c - 3) continue;
      const int a = g.ArrowCode(qx, qy);
      if (a == 0) continue;
      if (a < 8) ++b;
      if (a > 8) --b;
    }
  }
  return b;
}

// Whether a question cell within two cells of (x, y) already points at the word start next to
// it: (x + 1, y) for an across word, (x, y + 1) for a down word.
bool ScanwordLayout::pointedAt(const Grid& g, int x, int y, bool across) const {
  const int tx = across ? x + 1 : x, ty = across ? y : y + 1;
  for (int qx = x - 2; qx <= x + 2; ++qx) {
    for (int qy = y - 2; qy <= y + 2; ++qy) {
      if (qx == x && qy == y) continue;
      const int a = g.ArrowCode(qx, qy);
      if (across ? !IsAcross(a) : !IsDown(a)) continue;
      if (qx + kArrows[a].dx == tx && qy + kArrows[a].dy == ty) return true;
    }
  }
  return false;
}

ScanwordLayout::Visit ScanwordLayout::questionCell(LayoutContext& ctx, int x, int y, int depth) {
  Grid& g = ctx.grid;
  for (int round = 0; round < 3; ++round) {
    bool placed = false;
    for (int phase = 1; phase <= 2; ++phase) {
      const bool across = phase == 1;
      const bool both = arrow2_(x, y) == kBorderBoth;
      const int arrow = both ? (across ? kBorderDown : kBorderAcross) : g.ArrowCode(x, y);
      if (arrow < 1 || arrow > 14) continue;
      if (arrow == (across ? 1 : 8)) continue;
      const int ax = across ? 1 : 0, ay = across ? 0 : 1;  // along the word
      const int sx = x + ax, sy = y + ay;                  // its first letter
      if (!Letter(g, sx, sy) || !Letter(g, sx + ax, sy + ay)) continue;
      if (pointedAt(g, x, y, across)) continue;

      const Positions& where = across ? kPhase1[arrow] : kPhase2[arrow];
      listCount_ = 0;
      for (int i = 0; i < where.count; ++i) {
        const int dx = PositionDx(where.p[i]), dy = PositionDy(where.p[i]);
        const int r = x + dx, c = y + dy;
        if (!Letter(g, r, c) || !KeepsCrossings(g, r, c)) continue;
        const int b = balanceAt(g, r, c);
        // The cells before (r, c) across the word's direction: above for across words, left of
        // it for down words.
        const int bx = across ? 0 : -1, by = across ? -1 : 0;
        const bool oneBefore = !Letter(g, r + bx, c + by) || !Letter(g, r + 2 * bx, c + 2 * by);
        const bool twoBefore = !Letter(g, r + 2 * bx, c + 2 * by);
        const int straight = across ? 1 : 8;
        auto finish = [&](int k, int weight) {
          if (k == straight && g.ArrowCode(r + 1, c - 1) == straight) weight = 1;
          if ((b > 0 && k > 7) || (b < 0 && k < 8)) weight += 2 * m_;
          if (weight > 0)
            list_[listCount_++] = {static_cast<int8_t>(dx), static_cast<int8_t>(dy),
                                   static_cast<int8_t>(k), weight};
        };
        const bool inWord = (r == sx && c == sy) || (r == sx + ax && c == sy + ay);
        if (inWord) {
          for (int k = 1; k <= 14; ++k) {
            if (!ArrowAcceptable(ctx, r, c, k)) continue;
            int weight = 1;
            if (oneBefore) weight += m_ * w5_;
            if (twoBefore) weight += m_ * w3_;
            if (k != 1 && k != 8) weight += m_ * w4_;
            finish(k, weight);
          }
          continue;
        }
        int code = 0;
        for (int k = across ? 1 : 8; k <= (across ? 7 : 14); ++k)
          if (r + kArrows[k].dx == sx && c + kArrows[k].dy == sy) code = k;
        if (code == 0 || !ArrowAcceptable(ctx, r, c, code)) continue;
        int weight = across ? m_ + 1 : 1;
        if (oneBefore) weight += m_ * w5_;
        if (twoBefore) weight += m_ * w2_;
        finish(code, weight);
      }
      const Draw d = draw(ctx, x, y, x, y);
      if (d == Draw::Overflow) return Visit::Abandon;
      if (d == Draw::Empty) {
        backtrack(ctx);
        return Visit::Backtracked;
      }
      placed = true;
      // A definer placed on a cell the sweep has already passed (left of or above the cell being
      // processed) would never get the words beside it defined: process it at once.
      const Placement& top = stack_[height_ - 1];
      if (depth < kMaxBehindDepth && behindSweep(top.x, top.y)) {
        const Visit v = questionCell(ctx, top.x, top.y, depth + 1);
        if (v != Visit::Continue) return v;
      }
    }
    if (!placed) break;
  }
  return Visit::Continue;
}

ScanwordLayout::Draw ScanwordLayout::draw(LayoutContext& ctx, int x, int y, int parentX,
                                          int parentY) {
  Grid& g = ctx.grid;
  int total = 0;
  for (int i = 0; i < listCount_; ++i) total += list_[i].weight;
  const int size = total;
  while (total > 0) {
    int pick = static_cast<int>(ctx.rng.random(static_cast<uint32_t>(total)));
    int i = 0;
    while (pick >= list_[i].weight) pick -= list_[i++].weight;
    const Candidate e = list_[i];
    const int r = x + e.dx, c = y + e.dy;
    const int kind = g.CellKind(r, c);
    g.CellKind(r, c) = kNoLetter;
    if (StaysConnected(g, r, c)) {
      if (height_ >= kMaxPlacements) {
        g.CellKind(r, c) = kind;
        return Draw::Overflow;
      }
      g.ArrowCode(r, c) = e.code;
      arrow2_(r, c) = e.code;
      stack_[height_++] = {static_cast<int16_t>(r),       static_cast<int16_t>(c),       e.code,
                           static_cast<int16_t>(parentX), static_cast<int16_t>(parentY), size};
      return Draw::Placed;
    }
    g.CellKind(r, c) = kind;
    // Entries of one position and arrow are one weighted entry here.
    total -= e.weight;
    list_[i] = list_[--listCount_];
  }
  return Draw::Empty;
}

void ScanwordLayout::backtrack(LayoutContext& ctx) {
  Grid& g = ctx.grid;
  ++figures_.backtracks;
  const Band& band = bands_[band_];
  const int px = height_ > 0 ? stack_[height_ - 1].px : 0;
  const int py = height_ > 0 ? stack_[height_ - 1].py : 0;
  // Records at or after the parent in sweep order: a later diagonal, or the same one and a
  // column not right of the parent's.
  auto after = [&](const Placement& p) {
    return p.x + p.y > px + py || (p.x + p.y == px + py && p.x <= px);
  };
  int i = height_;  // records 1..i are kept
  while (i > 0 && after(stack_[i - 1])) --i;
  if (height_ - i > 6) i = height_ - (level_ + static_cast<int>(ctx.rng.random(level_)));
  if (i == targets_[height_]) i -= level_ + static_cast<int>(ctx.rng.random(level_));
  if (++backtrackCounter_ == 30) {
    backtrackCounter_ = 0;
    level_ = level_ % 5 + 1;
  }
  // The questions of the bands already swept stay: nothing would sweep their cells again.
  i = std::max(i, bandFloor_);
  targets_[height_] = i;
  while (height_ > i) {
    const Placement& p = stack_[--height_];
    g.CellKind(p.x, p.y) = frameKind_(p.x, p.y);
    g.ArrowCode(p.x, p.y) = 0;
    arrow2_(p.x, p.y) = 0;
  }
  atDiagonalStart_ = true;
  resumeRow_ = kNoRow;
  if (i == bandFloor_) {
    diagonal_ = band.firstDiagonal;
    return;
  }
  const Placement& p = stack_[i - 1];
  if (p.px + p.py < band.firstDiagonal) {
    diagonal_ = band.firstDiagonal;
    return;
  }
  // Resume at the parent cell itself: the start of the diagonal is counted as usual, the rows
  // above it are skipped.
  diagonal_ = p.px + p.py;
  resumeRow_ = p.py;
}

// --- Tests of a candidate ----------------------------------------------------------------------

bool ScanwordLayout::ArrowAcceptable(LayoutContext& ctx, int x, int y, int k) {
  const Grid& g = ctx.grid;
  if (k < 1 || k > 14 || !arrowOn_[k]) return false;
  if (g.CellKind(x, y) != kLetterCell) return false;
  auto question = [&](int a, int b) { return inFrame(a, b) && !Letter(g, a, b); };
  if (question(x, y - 1) && question(x, y - 2) && question(x, y - 3)) return false;
  if (question(x - 1, y) && question(x - 2, y) && question(x - 3, y)) return false;

  const bool across = IsAcross(k);
  const int sx = x + kArrows[k].dx, sy = y + kArrows[k].dy;
  if (k >= 2 && k <= 7 && Letter(g, sx - 1, sy)) return false;
  if (k >= 9 && Letter(g, sx, sy - 1)) return false;
  auto refuse = [&] { return ctx.rng.real() < refusal_; };

  const int ax = across ? 1 : 0, ay = across ? 0 : 1;
  for (int i = 0; i < toleratedLength_; ++i)
    if (!Letter(g, sx + i * ax, sy + i * ay)) return false;
  if (!Letter(g, sx + minLength_ * ax, sy + minLength_ * ay) && refuse()) return false;

  // Another answer of the same direction starting close before or inside this one.
  const int line = across ? sy : sx;
  const int start = across ? sx : sy;
  if (answerStartsIn(g, line, start - minLength_ + 1, start + toleratedLength_ - 1, across, false,
                     nullptr))
    return false;
  if (answerStartsIn(g, line, start + minLength_, start + minLength_, across, false, nullptr) &&
      refuse())
    return false;

  // The new question must not cut short an answer running through (x, y).
  for (int dir = 0; dir < 2; ++dir) {
    const bool acrossHere = dir == 0;
    const int lineHere = acrossHere ? y : x;
    const int at = acrossHere ? x : y;
    const int from = std::min(at - minLength_ + 1, at - 2);
    if (answerStartsIn(g, lineHere, from, at, acrossHere, true, nullptr)) return false;
    bool hand = false;
    if (answerStartsIn(g, lineHere, at - minLength_, at - minLength_, acrossHere, true, &hand) &&
        (hand || refuse()))
      return false;
  }
  return true;
}

// Whether an answer in the given direction starts on the line (a row for across answers, a
// column for down ones) at a position from..to. With placedOnly, only question cells of the
// frame and hand-placed arrows count (not the border marks); handPlaced tells whether one of the
// answers found belongs to a hand-placed arrow.
bool ScanwordLayout::answerStartsIn(const Grid& g, int line, int from, int to, bool across,
                                    bool placedOnly, bool* handPlaced) const {
  // Each code of the direction has one cell from which it points at a given start.
  const int firstCode = across ? 1 : 8, lastCode = across ? 7 : 14;
  bool found = false;
  for (int pos = from; pos <= to; ++pos) {
    const int tx = across ? pos : line, ty = across ? line : pos;
    for (int k = firstCode; k <= lastCode; ++k) {
      const int qx = tx - kArrows[k].dx, qy = ty - kArrows[k].dy;
      if (g.ArrowCode(qx, qy) != k) continue;
      if (placedOnly && !inFrame(qx, qy)) continue;
      found = true;
      if (!handPlaced) return true;
      if (initialArrows_(qx, qy) != 0) *handPlaced = true;
    }
  }
  return found;
}

bool ScanwordLayout::KeepsCrossings(const Grid& g, int x, int y) const {
  auto letter = [&](int a, int b) { return (a != x || b != y) && Letter(g, a, b); };
  // A run through (a, b) in the direction (dx, dy), from its first cell: true when it has two
  // or more letters and fewer than two crossings.
  auto weak = [&](int a, int b, int dx, int dy) {
    if (!letter(a, b)) return false;
    while (letter(a - dx, b - dy)) {
      a -= dx;
      b -= dy;
    }
    // Along the run, stopping at its second crossing: then it is not weak.
    int length = 0, crossings = 0;
    for (; letter(a, b); a += dx, b += dy, ++length)
      if ((letter(a - dy, b - dx) || letter(a + dy, b + dx)) && ++crossings == 2) return false;
    return length >= 2;
  };
  // The runs ending just left of and just above the cell end there now, so only their first
  // part counts; the runs through the four neighbours are whole runs.
  return !weak(x - 1, y, 1, 0) && !weak(x, y - 1, 0, 1) && !weak(x - 1, y, 0, 1) &&
         !weak(x + 1, y, 0, 1) && !weak(x, y - 1, 1, 0) && !weak(x, y + 1, 1, 0);
}

bool ScanwordLayout::StaysConnected(const Grid& g, int x, int y) const {
  bool allLetters = true;
  for (const auto& d : kNeighbours) allLetters = allLetters && Letter(g, x + d[0], y + d[1]);
  if (allLetters) return true;
  const Band& band = bands_[std::min(band_, std::max(0, bandCount_ - 1))];
  const int left = std::max(kCellMin + 1, band.left - 1),
            right = std::min(kCellMax - 1, band.right + 1);
  const int top = std::max(kCellMin + 1, yMin_ - 2), bottom = std::min(kCellMax - 1, yMax_ + 1);
  return BoxStaysConnected(g, left, right, top, bottom, true);
}

bool BoxStaysConnected(const Grid& g, int left, int right, int top, int bottom, bool columnMasks) {
  const int rows = bottom - top + 1;
  if (columnMasks && rows <= 64) {
    // The same scans on one bit mask per column (bit i: row top + i). Within a column a scan
    // marks downwards in place, so a marked cell passes its mark down its run of letters at
    // once, while a mark moves up one row per scan and right one column per scan from the
    // column before, exactly as the cell-by-cell scans do.
    std::array<uint64_t, kCellSpan> letters{}, marked{};
    const int columns = right - left + 1;
    bool any = false;
    for (int a = 0; a < columns; ++a) {
      uint64_t m = 0;
      for (int i = 0; i < rows; ++i)
        if (Letter(g, left + a, top + i)) m |= uint64_t{1} << i;
      letters[a] = m;
      if (m != 0 && !any) {
        marked[a] = m & (~m + 1);  // the first letter cell, column by column
        any = true;
      }
    }
    if (!any) return true;
    for (int scan = 0; scan < 25; ++scan) {
      bool changed = false, complete = true;
      for (int a = 0; a < columns; ++a) {
        const uint64_t l = letters[a], old = marked[a];
        const uint64_t leftNew = a > 0 ? marked[a - 1] : 0;
        const uint64_t rightOld = a + 1 < columns ? marked[a + 1] : 0;
        uint64_t m = l & (old | leftNew | rightOld | (old >> 1));
        for (uint64_t next = m | ((m << 1) & l); next != m; next = m | ((m << 1) & l)) m = next;
        marked[a] = m;
        changed = changed || m != old;
        complete = complete && m == l;
      }
      if (complete) return true;
      if (!changed) break;
    }
    for (int a = 0; a < columns; ++a)
      if (marked[a] != letters[a]) return false;
    return true;
  }
  CellMatrix<uint8_t> marked;  // zero-initialised
  bool first = true;
  int letters = 0, marks = 0;
  for (int a = left; a <= right; ++a) {
    for (int b = top; b <= bottom; ++b) {
      if (!g.isLetter(a, b)) continue;
      ++letters;
      if (first) {
        marked(a, b) = 1;
        ++marks;
        first = false;
      }
    }
  }
  for (int scan = 0; scan < 25 && marks < letters; ++scan) {
    const int before = marks;
    for (int a = left; a <= right; ++a) {
      for (int b = top; b <= bottom; ++b) {
        if (marked(a, b) || !g.isLetter(a, b)) continue;
        if (marked(a - 1, b) || marked(a + 1, b) || marked(a, b - 1) || marked(a, b + 1)) {
          marked(a, b) = 1;
          ++marks;
        }
      }
    }
    if (marks == before) break;  // nothing new: the later scans would find nothing either
  }
  return marks == letters;
}

ScanwordLayout::PassCheck ScanwordLayout::CheckPass(const Grid& g) const {
  const int n = fieldSize_;
  // Connectivity from the first letter cell, column by column.
  int letters = 0, fx = 0, fy = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (g.isLetter(x, y) && letters++ == 0) {
        fx = x;
        fy = y;
      }
  if (letters > 0) {
    CellMatrix<uint8_t> seen;
    std::vector<std::pair<int, int>> todo{{fx, fy}};
    seen(fx, fy) = 1;
    int reached = 0;
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      ++reached;
      for (const auto& d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int a = x + d.first, b = y + d.second;
        if (a < 1 || b < 1 || a > n || b > n || seen(a, b) || !g.isLetter(a, b)) continue;
        seen(a, b) = 1;
        todo.push_back({a, b});
      }
    }
    if (reached != letters) return PassCheck::Disconnected;
  }
  if (countCheck_) {
    // Every word starts beside a non-letter cell, which in a finished pass is a question cell or
    // a border mark: one question per word.
    const int words = CountLayoutWords(g);
    if (frameCells_ - letters != words) return PassCheck::CountMismatch;
  }
  auto letter = [&](int a, int b) { return g.isLetter(a, b); };
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (!g.isLetter(x, y)) continue;
      for (int dir = 0; dir < 2; ++dir) {
        const int dx = dir == 0 ? 1 : 0, dy = dir == 0 ? 0 : 1;
        if (g.isLetter(x - dx, y - dy)) continue;  // not the first cell of its run
        int length = 0;
        while (g.isLetter(x + length * dx, y + length * dy)) ++length;
        if (length > maxLength_) return PassCheck::RunTooLong;
        if (danglingCheck_ && length >= 2 && Crossings(letter, x, y, dx, dy, length) == 1)
          return PassCheck::OneCrossing;
      }
    }
  }
  return PassCheck::Accepted;
}

// --- Rating and keeping -----------------------------------------------------------------------

double ScanwordLayout::rate(const Grid& g) const {
  if (ratingKind_ == 2) return CountWordsOfLength(g, minLength_);
  if (ratingKind_ == 3) return CountLayoutWords(g);
  return g.GridParameter;
}

void ScanwordLayout::keep(const Grid& g, double rating) {
  int slot = keptCount_;
  if (keptCount_ == kMaxKeptLayouts) {
    slot = 0;
    for (int i = 1; i < kMaxKeptLayouts; ++i)
      if (kept_[i].rating > kept_[slot].rating) slot = i;
    if (rating >= kept_[slot].rating) return;
  } else {
    ++keptCount_;
  }
  KeptLayout& k = kept_[slot];
  k.kind.fill(0);
  k.arrow.fill(0);
  for (int x = 0; x <= fieldSize_; ++x) {
    for (int y = 0; y <= fieldSize_; ++y) {
      k.kind(x, y) = g.CellKind(x, y);
      // The border marks outside the frame only served the pass.
      k.arrow(x, y) = inFrame(x, y) ? g.ArrowCode(x, y) : 0;
    }
  }
  k.rating = rating;
  k.gridParameter = g.GridParameter;
}

void ScanwordLayout::finishPass(LayoutContext& ctx) {
  Grid& g = ctx.grid;
  inPass_ = false;
  const PassCheck check = CheckPass(g);
  ++figures_.refused[static_cast<int>(check)];
  if (check == PassCheck::Accepted) {
    ComputeGridStatistics(g, 0, ctx.solve);
    ++figures_.acceptedPasses;
    if (figures_.firstAcceptedSeconds < 0) figures_.firstAcceptedSeconds = elapsed(ctx);
    ctx.solve.gridParameter =
        FormatGridParameter(g.GridParameter) + " (" + std::to_string(figures_.acceptedPasses) + ")";
    const double rating = rate(g);
    if (rating < bestRating_) {
      bestRating_ = rating;
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", rating);
      ctx.solve.foundWords =
          ratingKind_ == 2 ? std::string(text) : FormatGridParameter(g.GridParameter);
    }
    keep(g, rating);
    ctx.shell.progressChanged();
    if (wantedRating_ > 0 && rating <= wantedRating_) {
      endRun(ctx);
      return;
    }
  }
  if (check != PassCheck::Accepted) passFailed();
  restoreFrame(g);
}

void ScanwordLayout::passFailed() {
  if (figures_.acceptedPasses > 0 || refusal_ <= easedRefusal_) return;
  if (++failedPasses_ % kEaseAfterPasses != 0) return;
  refusal_ = std::max(easedRefusal_, refusal_ - kEaseStep / 100.0);
  figures_.control = static_cast<int>(std::nearbyint(refusal_ * 100));
}

void ScanwordLayout::loadKept(Grid& g, int index) const {
  const KeptLayout& k = index < 0 ? frameLayout_ : kept_[index];
  for (int x = 0; x <= fieldSize_; ++x) {
    for (int y = 0; y <= fieldSize_; ++y) {
      g.CellKind(x, y) = k.kind(x, y);
      g.ArrowCode(x, y) = k.arrow(x, y);
      if (g.CellKind(x, y) != kFixedLetter) g.CellLetter(x, y) = ' ';
    }
  }
  // The marks of the border row and column below and right of the field go too.
  for (int k2 = 0; k2 <= fieldSize_ + 1; ++k2) {
    g.ArrowCode(fieldSize_ + 1, k2) = initialArrows_(fieldSize_ + 1, k2);
    g.ArrowCode(k2, fieldSize_ + 1) = initialArrows_(k2, fieldSize_ + 1);
  }
  g.GridFilled = false;
  g.SlotCount = 0;
  g.LetterCellCount = CountLetterCells(g);
}

void ScanwordLayout::showLayout(LayoutContext& ctx, int index) {
  Grid& g = ctx.grid;
  loadKept(g, index);
  NormalizeArrowPairs(g);
  ctx.painter.RedrawGrid();
  ctx.painter.DrawQuestionCells();
  ComputeGridStatistics(g, 0, ctx.solve);
  ctx.solve.gridParameter = FormatGridParameter(g.GridParameter);
}

void ScanwordLayout::endRun(LayoutContext& ctx) {
  running_ = false;
  inPass_ = false;
  figures_.elapsedSeconds = elapsed(ctx);
  shown_ = 0;
  for (int i = 1; i < keptCount_; ++i)
    if (kept_[i].rating < kept_[shown_].rating) shown_ = i;
  showLayout(ctx, keptCount_ > 0 ? shown_ : -1);
  ctx.commands.setEnabled("ToolButton14", keptCount_ > 1);
  if (keptCount_ > 0) {
    ctx.commands.setEnabled("Solve_Btn", true);
    ctx.commands.setEnabled("N44", true);
  }
  if (ctx.settings.flag("CheckBox43")) ctx.shell.playSound(keptCount_ > 0 ? "Applause" : "Ow");
  ctx.shell.progressChanged();
}

void ScanwordLayout::showNextKeptLayout(LayoutContext& ctx) {
  if (keptCount_ == 0) return;
  shown_ = (shown_ + 1) % keptCount_;
  showLayout(ctx, shown_);
  ctx.commands.setEnabled("Solve_Btn", true);
  ctx.commands.setEnabled("N44", true);
}

}  // namespace zg
