#include "generators/classic_generator.h"

#include <cmath>
#include <cstdlib>

namespace zg {

int ClassicBarLength(double r) {
  // Upper bounds of r for the lengths 3..14; anything above 0.99 is 15.
  static constexpr double kBounds[] = {0.03, 0.09, 0.22, 0.39, 0.5,   0.62,
                                       0.76, 0.84, 0.91, 0.96, 0.975, 0.99};
  int length = 3;
  for (double bound : kBounds) {
    if (r <= bound) return length;
    ++length;
  }
  return 15;
}

namespace {

constexpr int kC = kClassicCentre;
constexpr int kTriesPerBar = 50;

int RoundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

class ClassicGenerator {
 public:
  ClassicGenerator(GridContext& ctx, int height, int width)
      : ctx_(ctx), g_(ctx.grid), h_(height), w_(width) {
    xlo_ = (49 - w_) / 2 + 1;
    ylo_ = (49 - h_) / 2 + 1;
  }

  bool letter(int x, int y) const { return g_.isLetter(x, y); }

  void clearField() {
    for (int x = 1; x <= g_.FieldSize; ++x) {
      for (int y = 1; y <= g_.FieldSize; ++y) {
        g_.CellKind(x, y) = kNoLetter;
        g_.CellLetter(x, y) = ' ';
      }
    }
  }

  // Places the bars of one pass; false when the time limit ended it.
  bool placeBars(double startSeconds, double limitSeconds) {
    const int bars = (w_ * h_) / 2;
    for (int i = 1; i <= bars; ++i) {
      const bool across = i % 2 == 0;
      placeOneBar(across, i == 1);
      const double now = ctx_.clock.timeOfDaySeconds();
      if (ElapsedSeconds(startSeconds, now) > limitSeconds) return false;
    }
    return true;
  }

  void cornerFill() {
    for (int x = xlo_; x <= kC; ++x) {
      for (int y = ylo_; y <= kC; ++y) {
        if (g_.CellKind(x, y) != 0) continue;
        if (ctx_.rng.real() <= 0.3) continue;
        const int n = neighbourCode(x, y);
        if ((n == 3 && !letter(x - 1, y + 1)) || (n == 6 && !letter(x + 1, y + 1)) ||
            (n == 9 && !letter(x - 1, y - 1)) || (n == 12 && !letter(x + 1, y - 1)))
          g_.CellKind(x, y) = kLetterCell;
      }
    }
  }

  // Closes one-cell gaps between two runs when the joined run stays short enough, counting the
  // mirrored half when the run reaches the centre.
  void gapFill() {
    for (int x = xlo_; x <= kC; ++x) {
      for (int y = ylo_; y <= kC; ++y) {
        if (g_.CellKind(x, y) != 0) continue;
        const int n = neighbourCode(x, y);
        if (n == 5 && joinedRunShort(x, y, 1, 0)) g_.CellKind(x, y) = kLetterCell;
        if (n == 10 && joinedRunShort(x, y, 0, 1)) g_.CellKind(x, y) = kLetterCell;
      }
    }
  }

  void mirror() {
    for (int x = 1; x <= kC; ++x) {
      const int mx = w_ % 2 == 1 ? 50 - x : 49 - x;
      for (int y = 1; y <= kC; ++y) {
        const int ny = h_ % 2 == 1 ? 50 - y : 49 - y;
        const int32_t kind = g_.CellKind(x, y);
        g_.CellKind(mx, y) = kind;
        g_.CellKind(x, ny) = kind;
        g_.CellKind(mx, ny) = kind;
      }
    }
  }

  // A two-cell stub across the centre line is no word worth keeping.
  void removeCentreStubs() {
    const int n = g_.FieldSize;
    for (int x = 1; x <= n; ++x) {
      if (letter(x, 24) && letter(x, 25) && !letter(x, 23) && !letter(x, 26))
        g_.CellKind(x, 24) = g_.CellKind(x, 25) = kNoLetter;
    }
    for (int y = 1; y <= n; ++y) {
      if (letter(24, y) && letter(25, y) && !letter(23, y) && !letter(26, y))
        g_.CellKind(24, y) = g_.CellKind(25, y) = kNoLetter;
    }
  }

  bool hasRunLongerThanFifteen() const {
    const int n = g_.FieldSize;
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        if (!letter(x, y)) continue;
        if (!letter(x - 1, y) && RunLength(g_, x, y, 'G') > kMaxWordLength) return true;
        if (!letter(x, y - 1) && RunLength(g_, x, y, 'H') > kMaxWordLength) return true;
      }
    }
    return false;
  }

 private:
  // left + 2 lower + 4 right + 8 upper.
  int neighbourCode(int x, int y) const {
    return (letter(x - 1, y) ? 1 : 0) + (letter(x, y + 1) ? 2 : 0) + (letter(x + 1, y) ? 4 : 0) +
           (letter(x, y - 1) ? 8 : 0);
  }

  bool joinedRunShort(int x, int y, int dx, int dy) const {
    const int pos = dx != 0 ? x : y;
    int e = pos + 1;
    while (letter(x + dx * (e + 1 - pos), y + dy * (e + 1 - pos))) ++e;
    if (e > kC) e = kC;
    int s = pos - 1;
    while (letter(x - dx * (pos - s + 1), y - dy * (pos - s + 1))) --s;
    if (e == kC) s = 2 * s - kC;
    return e - s < 15;
  }

  void placeOneBar(bool across, bool first) {
    for (int tries = 0; tries < kTriesPerBar; ++tries) {
      const int length = ClassicBarLength(ctx_.rng.real());
      const int x0 = xlo_ + RoundHalfEven(ctx_.rng.real() * ((w_ - 1) / 2));
      if (length > 6 && across && x0 + length > kC) continue;
      const int y0 = ylo_ + RoundHalfEven(ctx_.rng.real() * ((h_ - 1) / 2));
      if (length > 6 && !across && y0 + length > kC) continue;
      if (!first && !barFits(x0, y0, length, across)) continue;
      for (int i = 0; i < length; ++i)
        g_.CellKind(across ? x0 + i : x0, across ? y0 : y0 + i) = kLetterCell;
      return;
    }
  }

  bool barFits(int x0, int y0, int length, bool across) const {
    const int dx = across ? 1 : 0;
    const int dy = across ? 0 : 1;
    bool touchesPattern = false;
    for (int i = 0; i < length; ++i) {
      const int x = x0 + dx * i;
      const int y = y0 + dy * i;
      if (letter(x, y)) {
        touchesPattern = true;
      } else if (!contactOk(x, y, across)) {
        return false;
      }
    }
    if (!touchesPattern) return false;
    // The bar may cross runs but neither lie along one nor extend one.
    for (int i = -2; i <= length - 1; ++i) {
      if (letter(x0 + dx * i, y0 + dy * i) && letter(x0 + dx * (i + 1), y0 + dy * (i + 1)))
        return false;
    }
    return true;
  }

  // The coordinate along (dx, dy) of the first non-letter cell after (x, y) in that direction.
  int nonLetterAfter(int x, int y, int dx, int dy) const {
    int k = 1;
    while (letter(x + dx * k, y + dy * k)) ++k;
    return (dx != 0 ? x : y) + (dx + dy) * k;
  }

  // An empty cell of a bar joins the runs that meet it from the sides; those runs must not touch
  // the bar diagonally and the joined run must stay within 15 letters. Runs reaching the centre
  // are counted with their mirrored half.
  bool contactOk(int x, int y, bool across) const {
    const int px = across ? 0 : 1, py = across ? 1 : 0;  // across the bar
    const int ax = across ? 1 : 0, ay = across ? 0 : 1;  // along the bar
    const int p = across ? y : x;
    const bool before = letter(x - px, y - py);
    const bool after = letter(x + px, y + py);
    if (before && after) {
      if (letter(x - 1, y - 1) || letter(x + 1, y - 1) || letter(x - 1, y + 1) ||
          letter(x + 1, y + 1))
        return false;
      int t = nonLetterAfter(x, y, -px, -py);
      int b = nonLetterAfter(x, y, px, py);
      if (b > kC) b = kC;
      if (b == kC) t = 2 * t - kC;
      return b - t - 1 <= 15;
    }
    if (after) {
      if (letter(x + px - ax, y + py - ay) || letter(x + px + ax, y + py + ay)) return false;
      int b = nonLetterAfter(x, y, px, py);
      if (b > kC) b = kC;
      // A down bar measures the row run to its mirror image when it reaches the centre.
      if (!across && b == kC) b = 50 - p;
      return b - p <= 15;
    }
    if (before) {
      if (letter(x - px - ax, y - py - ay) || letter(x - px + ax, y - py + ay)) return false;
      return p - nonLetterAfter(x, y, -px, -py) <= 15;
    }
    return true;
  }

  GridContext& ctx_;
  Grid& g_;
  int h_, w_;
  int xlo_, ylo_;
};

}  // namespace

ClassicOutcome GenerateClassicGrid(GridContext& ctx) {
  Grid& grid = ctx.grid;
  const double start = ctx.clock.timeOfDaySeconds();
  ctx.commands.setEnabled("ToolButton12", false);
  grid.GridFilled = false;
  ctx.definitions.EntryCount = 0;
  grid.LetterCellCount = 0;

  const int height = ctx.settings.number("SpinEdit1");
  const int width = ctx.settings.number("SpinEdit2");
  const double limit = 60.0 * ctx.settings.number("SpinEdit23");
  ClassicGenerator gen(ctx, height, width);
  ClassicOutcome outcome;
  // Seeded once per generation: a pass that failed is never replayed from the same seed, even
  // when the clock has not moved on (a fixed clock would otherwise repeat it for ever).
  bool seeded = false;
  const int required = RoundHalfEven(0.6 * height * width);

  while (true) {
    ++outcome.passes;
    gen.clearField();
    if (!ctx.settings.flag("CheckBox8")) {
      ctx.painter.RedrawGrid();
      outcome.result = GenerateResult::LeftEmpty;
      return outcome;
    }
    if (!seeded) {
      ctx.rng.seedFromClock(ctx.clock);
      seeded = true;
    }
    if (!gen.placeBars(start, limit)) {
      // An unfinished, unmirrored quarter is no pattern to fill: leave the field empty, as the
      // picture shows it, and keep "Заполнить" off.
      gen.clearField();
      EnableFill(ctx.commands, false);
      ctx.painter.RedrawGrid();
      outcome.result = GenerateResult::TimedOut;
      return outcome;
    }
    gen.cornerFill();
    gen.gapFill();
    gen.mirror();
    gen.removeCentreStubs();
    grid.LetterCellCount = CountLetterCells(grid);
    if (grid.LetterCellCount < required) continue;
    if (gen.hasRunLongerThanFifteen()) continue;
    break;
  }

  EnableFill(ctx.commands, grid.LetterCellCount >= 5);
  ComputeGridStatistics(grid, 0, ctx.solve);
  ctx.painter.RedrawGrid();
  outcome.result = GenerateResult::Generated;
  return outcome;
}

int RotatedArrowCode(int code) {
  static constexpr int kTurned[15] = {0, 8, 14, 13, 12, 11, 10, 9, 1, 7, 6, 5, 4, 3, 2};
  return code >= 0 && code <= 14 ? kTurned[code] : code;
}

bool RotateGrid(Grid& grid, GridPainter& painter) {
  if (grid.GridType != gridtype::kCross && grid.GridType != gridtype::kScan) return false;
  const int n = grid.FieldSize;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (grid.hasLetter(x, y)) return false;
  for (int x = 1; x <= n; ++x) {
    for (int y = x + 1; y <= n; ++y) {
      std::swap(grid.CellKind(x, y), grid.CellKind(y, x));
      std::swap(grid.ArrowCode(x, y), grid.ArrowCode(y, x));
    }
  }
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) grid.ArrowCode(x, y) = RotatedArrowCode(grid.ArrowCode(x, y));
  painter.RedrawGrid();
  return true;
}

void SetSymmetry(Settings& settings, Symmetry symmetry) {
  settings.setNumber("ComboBox3", static_cast<int>(symmetry));
}

SymmetricCells MirrorCells(int fieldSize, Symmetry symmetry, CellPos cell) {
  SymmetricCells out;
  out.cells[out.count++] = cell;
  const CellPos acrossX{cell.x, fieldSize + 1 - cell.y};
  const CellPos acrossY{fieldSize + 1 - cell.x, cell.y};
  switch (symmetry) {
    case Symmetry::AxisX:
      out.cells[out.count++] = acrossX;
      break;
    case Symmetry::AxisY:
      out.cells[out.count++] = acrossY;
      break;
    case Symmetry::BothAxes:
      out.cells[out.count++] = acrossX;
      out.cells[out.count++] = acrossY;
      out.cells[out.count++] = {fieldSize + 1 - cell.x, fieldSize + 1 - cell.y};
      break;
    case Symmetry::None:
      break;
  }
  return out;
}

bool BeginFixLetter(Grid& grid, CellPos cell, char& shown) {
  shown = 0;
  int32_t& kind = grid.CellKind(cell.x, cell.y);
  if (kind == kNoLetter) return false;
  if (kind == kFixedLetter && grid.hasLetter(cell.x, cell.y))
    shown = grid.CellLetter(cell.x, cell.y);
  kind = kFixedLetter;
  return true;
}

char FilterFixerCharacter(const Alphabet& alphabet, char typed) {
  const auto c = static_cast<uint8_t>(typed);
  if (const int p = alphabet.positionOfCapital(c); p > 0)
    return static_cast<char>(alphabet.smallAt(p));
  if (alphabet.positionOfSmall(c) > 0) return typed;
  return 0;
}

void ApplyFixedLetter(Grid& grid, CellPos cell, char letter, GridPainter& painter) {
  if (letter == 0) {
    grid.CellKind(cell.x, cell.y) = kLetterCell;
    // ' ' rather than the empty string: both mean no letter, and ' ' keeps NULs out of texts.
    if (!grid.GridFilled) grid.CellLetter(cell.x, cell.y) = ' ';
  } else if (!grid.GridFilled) {
    grid.CellLetter(cell.x, cell.y) = letter;
  }
  painter.PaintCell(cell.x, cell.y);
  painter.RedrawGrid();
}

bool RemoveFixedLetters(Grid& grid, const CommandStates& commands, GridPainter& painter) {
  const std::string& type = grid.GridType;
  if (type != gridtype::kCross && type != gridtype::kEstonian && type != gridtype::kScan)
    return false;
  const bool fillEnabled = commands.enabled("Solve_Btn");
  for (int x = 1; x <= grid.FieldSize; ++x) {
    for (int y = 1; y <= grid.FieldSize; ++y) {
      if (grid.CellKind(x, y) != kFixedLetter) continue;
      grid.CellKind(x, y) = kLetterCell;
      if (fillEnabled) grid.CellLetter(x, y) = ' ';
    }
  }
  painter.RedrawGrid();
  return true;
}

}  // namespace zg
