/*
 * Builds a symmetric pattern by reworking one quadrant and reflecting it. GenerateDoubleGrid
 * clears the field, lets DoublePattern run its rounds, and only then counts the letter cells,
 * because the rules set and clear cells without keeping a count. Within a round the random and
 * neighbourhood rules change the upper-left quadrant, mirror copies it over the other three, and
 * the last two rules work on the whole field while keeping the symmetry. What they remove is the
 * starting point of the next round. FieldSize is read here but not set, so the caller must have
 * set it.
 */
#include "generators/double_generator.h"

#include <algorithm>

#include "model/grid_ops.h"

namespace zg {

namespace {

// Holds the pattern's size and its offset (xo_, yo_) in the field while the rules run. The
// quadrant goes from that offset up to and including the centre column and row; whatever lies
// beyond is overwritten by mirror.
class DoublePattern {
 public:
  DoublePattern(GridContext& ctx, int height, int width)
      : ctx_(ctx), g_(ctx.grid), h_(height), w_(width) {
    xo_ = (kDoubleColumns - w_) / 2;
    yo_ = (g_.FieldSize - h_) / 2;
  }

  void build() {
    block();
    figure();
    // The order matters: removeCentreStubs and SplitLongDoubleRuns look across the centre lines,
    // so they need the reflected halves that mirror has just written.
    for (int round = 0; round < 10; ++round) {
      thin();
      joinIsolated();
      extendDominoes();
      closeGaps();
      copyBeyondCentre();
      mirror();
      removeCentreStubs();
      SplitLongDoubleRuns(g_, h_, w_);
    }
    dropIsolatedCells();
  }

 private:
  // Neighbour tests come through here with coordinates that can be one step outside the field,
  // such as column 0 in dropIsolatedCells.
  bool letter(int x, int y) const { return g_.CellKind.at(x, y) > 0; }
  bool empty(int x, int y) const { return !letter(x, y); }
  void set(int x, int y) {
    if (x >= 1 && x <= kDoubleColumns && y >= 1 && y <= g_.FieldSize)
      g_.CellKind(x, y) = kLetterCell;
  }
  // Unlike set, this checks no bounds, so callers must pass a cell of the field.
  void clear(int x, int y) { g_.CellKind(x, y) = kNoLetter; }
  // random(n) of a range that may be empty: a width or height of 3 gives -1, and the figure then
  // starts at the block's first column or row.
  int random(int n) {
    return n > 0 ? static_cast<int>(ctx_.rng.random(static_cast<uint32_t>(n))) : 0;
  }

  template <typename F>
  void eachCell(F f) {
    for (int x = xo_ + 1; x <= kDoubleCentreColumn; ++x)
      for (int y = yo_ + 1; y <= kDoubleCentreRow; ++y) f(x, y);
  }

  void block() {
    // The block ends on the centre line for either parity: width 15 gives xo_ = 7 and columns 8 to
    // 15, width 16 gives xo_ = 6 and columns 7 to 15.
    for (int x = xo_ + 1; x <= xo_ + 1 + w_ / 2; ++x)
      for (int y = yo_ + 1; y <= yo_ + 1 + h_ / 2; ++y) set(x, y);
  }

  // A pinwheel of four bars or a plain cross, from a random corner near the block's start.
  void figure() {
    // Seeding comes before the first draw; the later draws in thin and joinIsolated continue the
    // same sequence.
    ctx_.rng.seedFromClock(ctx_.clock);
    const int u = xo_ + 1 + random(w_ / 4 - 1);
    const int v = yo_ + 1 + random(h_ / 4 - 1);
    const int k = 2 + random(3);
    const double r = ctx_.rng.real();
    if (r >= 0.5) {
      for (int i = 0; i < k; ++i) set(u + i, v + 1);
      for (int i = 0; i < k; ++i) set(u + 1, v + i);
      for (int i = 0; i < k; ++i) set(u + k - 2 + i, v);
      for (int i = 0; i < k; ++i) set(u, v + k - 2 + i);
    } else {
      for (int i = 0; i < 2 * k - 1; ++i) set(u + i, v);
      for (int i = 0; i < 2 * k - 1; ++i) set(u, v + i);
    }
  }

  void thin() {
    // Cells are cleared during the scan, so a cell's count already reflects the removals before
    // it. This thins a solid block gradually instead of emptying its whole interior at once.
    eachCell([&](int x, int y) {
      int around = 0;
      for (const auto& d : kNeighbours) around += letter(x + d[0], y + d[1]) ? 1 : 0;
      if (around > 6) clear(x, y);
      if (around == 6 && ctx_.rng.real() > 0.5) clear(x, y);
    });
  }

  void joinIsolated() {
    eachCell([&](int x, int y) {
      if (!letter(x, y)) return;
      if (letter(x - 1, y) || letter(x + 1, y) || letter(x, y - 1) || letter(x, y + 1)) return;
      // The partner is placed to the right or below, where the scan has yet to go, so neither cell
      // is found isolated when the scan gets there.
      if (ctx_.rng.real() >= 0.5)
        set(x + 1, y);
      else
        set(x, y + 1);
    });
  }

  // A lone two-cell run grows to three cells.
  void extendDominoes() {
    eachCell([&](int x, int y) {
      if (letter(x, y) && letter(x, y + 1) && empty(x, y - 1) && empty(x, y + 2) &&
          empty(x - 1, y) && empty(x + 1, y) && empty(x - 1, y + 1) && empty(x + 1, y + 1))
        set(x, y + 2);
      if (letter(x, y) && letter(x + 1, y) && empty(x - 1, y) && empty(x + 2, y) &&
          empty(x, y - 1) && empty(x + 1, y - 1) && empty(x, y + 1) && empty(x + 1, y + 1))
        set(x + 2, y);
    });
  }

  // Three empty cells between two full columns (or rows) of three get their middle cell.
  void closeGaps() {
    eachCell([&](int x, int y) {
      if (empty(x, y) && empty(x, y + 1) && empty(x, y + 2)) {
        bool walls = true;
        for (int i = 0; i < 3; ++i) walls = walls && letter(x - 1, y + i) && letter(x + 1, y + i);
        // The new cell joins the two walls into a run across the gap.
        if (walls) set(x, y + 1);
      }
      if (empty(x, y) && empty(x + 1, y) && empty(x + 2, y)) {
        bool walls = true;
        for (int i = 0; i < 3; ++i) walls = walls && letter(x + i, y - 1) && letter(x + i, y + 1);
        if (walls) set(x + 1, y);
      }
    });
  }

  // The centre column and row see their mirrored neighbours in the next round's rules.
  void copyBeyondCentre() {
    for (int y = 1; y <= kDoubleCentreRow; ++y)
      g_.CellKind(kDoubleCentreColumn + 1, y) = g_.CellKind(kDoubleCentreColumn - 1, y);
    for (int x = 1; x <= kDoubleCentreColumn; ++x)
      g_.CellKind(x, kDoubleCentreRow + 1) = g_.CellKind(x, kDoubleCentreRow - 1);
  }

  void mirror() {
    for (int x = 1; x <= kDoubleCentreColumn; ++x) {
      // An odd width has a centre column, and 30 - 15 maps it to itself. An even width has its
      // axis between columns 14 and 15, hence 29 - x. Column 14 is then copied to 15 before x
      // reaches 15, so copying 15 back to 14 changes nothing; going from right to left would let
      // column 15 win instead. Rows work the same way.
      const int mx = w_ % 2 == 1 ? kDoubleColumns + 1 - x : kDoubleColumns - x;
      for (int y = 1; y <= kDoubleCentreRow; ++y) {
        const int ny = h_ % 2 == 1 ? g_.FieldSize + 1 - y : g_.FieldSize - y;
        const int32_t kind = g_.CellKind(x, y);
        g_.CellKind(mx, y) = kind;
        g_.CellKind(x, ny) = kind;
        g_.CellKind(mx, ny) = kind;
      }
    }
  }

  // The last round can leave a cell with no letter cell beside it: it would be in no word and
  // stay blank in the filled puzzle.
  void dropIsolatedCells() {
    // A cell cleared here has no letter neighbour, so its removal isolates no other cell and one
    // pass is enough.
    for (int x = 1; x <= kDoubleColumns; ++x)
      for (int y = 1; y <= g_.FieldSize; ++y)
        if (letter(x, y) && empty(x - 1, y) && empty(x + 1, y) && empty(x, y - 1) &&
            empty(x, y + 1))
          clear(x, y);
  }

  void removeCentreStubs() {
    // This finds runs of exactly two cells that lie across an axis. It applies to even sizes only:
    // with an odd height mirror has made row 26 equal to row 24, so the last condition fails
    // whenever the first holds. Both cells go together, as they are images of each other.
    const int r = kDoubleCentreRow, c = kDoubleCentreColumn;
    for (int x = 1; x <= kDoubleColumns; ++x)
      if (letter(x, r - 1) && letter(x, r) && !letter(x, r - 2) && !letter(x, r + 1))
        clear(x, r - 1), clear(x, r);
    for (int y = 1; y <= g_.FieldSize; ++y)
      if (letter(c - 1, y) && letter(c, y) && !letter(c - 2, y) && !letter(c + 1, y))
        clear(c - 1, y), clear(c, y);
  }

  GridContext& ctx_;
  Grid& g_;
  int h_, w_;
  int xo_ = 0, yo_ = 0;
};

// One pass over the runs of one direction: a run longer than the limit loses its middle cell,
// and so do its mirror images, so that the pattern stays symmetric.
void SplitRuns(Grid& grid, bool down, int height, int width) {
  const int outer = down ? kDoubleColumns : grid.FieldSize;
  const int inner = down ? grid.FieldSize : kDoubleColumns;
  auto cell = [&](int line, int i) { return down ? CellPos{line, i} : CellPos{i, line}; };
  auto letter = [&](int line, int i) {
    const CellPos c = cell(line, i);
    return grid.CellKind(c.x, c.y) > 0;
  };
  const int mirrorX = width % 2 == 1 ? kDoubleColumns + 1 : kDoubleColumns;
  const int mirrorY = height % 2 == 1 ? grid.FieldSize + 1 : grid.FieldSize;
  for (int line = 1; line <= outer; ++line) {
    int i = 1;
    while (i <= inner) {
      if (!letter(line, i)) {
        ++i;
        continue;
      }
      int length = 0;
      while (i + length <= inner && letter(line, i + length)) ++length;
      if (length > kDoubleLongestRun) {
        // With an even width a run over columns 11 to 18 has length 8, so column 11 + 4 = 15 is
        // emptied together with its image 29 - 15 = 14, leaving three cells on each side.
        const CellPos c = cell(line, i + length / 2);
        for (const CellPos m : {c, CellPos{mirrorX - c.x, c.y}, CellPos{c.x, mirrorY - c.y},
                                CellPos{mirrorX - c.x, mirrorY - c.y}})
          if (m.x >= 1 && m.x <= kDoubleColumns && m.y >= 1 && m.y <= grid.FieldSize)
            grid.CellKind(m.x, m.y) = kNoLetter;
      }
      // The length was measured before the cut, so the scan moves past both halves; a half that is
      // still too long waits for the next pass.
      i += length;
    }
  }
}

}  // namespace

void SplitLongDoubleRuns(Grid& grid, int height, int width) {
  // Each direction gets two passes since one cut may not be enough: 15 cells become 7 and 7, and
  // the second pass turns each 7 into 3 and 3. The horizontal passes already see the gaps made by
  // the vertical ones.
  SplitRuns(grid, true, height, width);
  SplitRuns(grid, true, height, width);
  SplitRuns(grid, false, height, width);
  SplitRuns(grid, false, height, width);
}

GenerateResult GenerateDoubleGrid(GridContext& ctx) {
  Grid& grid = ctx.grid;
  ctx.commands.setEnabled("ToolButton12", false);
  ctx.definitions.EntryCount = 0;
  grid.GridFilled = false;
  grid.LetterCellCount = 0;
  for (int x = 1; x <= kDoubleColumns; ++x)
    for (int y = 1; y <= grid.FieldSize; ++y) {
      grid.CellKind(x, y) = kNoLetter;
      grid.CellLetter(x, y) = ' ';
      grid.CellLetter2(x, y) = ' ';
    }
  if (!ctx.settings.flag("CheckBox12")) {
    ctx.painter.RedrawGrid();
    return GenerateResult::LeftEmpty;
  }

  DoublePattern(ctx, ctx.settings.number("SpinEdit3"), ctx.settings.number("SpinEdit4")).build();

  for (int x = 1; x <= kDoubleColumns; ++x)
    for (int y = 1; y <= grid.FieldSize; ++y)
      if (grid.CellKind(x, y) > 0) ++grid.LetterCellCount;
  EnableFill(ctx.commands, grid.LetterCellCount >= 5);

  ComputeGridStatistics(grid, 0, ctx.solve);
  // The tripling has to come before the value is formatted, so that the grid and the window agree.
  grid.GridParameter *= 3;
  ctx.solve.gridParameter = FormatGridParameter(grid.GridParameter);
  ctx.painter.RedrawGrid();
  return GenerateResult::Generated;
}

}  // namespace zg
