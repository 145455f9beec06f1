/*
 * Lays out the two ring patterns and measures them. Each generator first empties the field and
 * sets its size; if its automatic option is on, it then writes a centred block of letter cells,
 * takes away cells that can belong to no ring, and hands the grid to ComputeRingStatistics. That
 * step works from the cell kinds and FieldSize, recognises rings by the parity of their
 * coordinates, and leaves its results in CrossMark, the word counts, the grid parameter and the
 * solve texts. The fill command is set last, from the letter cell count.
 */
#include "generators/cyclo_generator.h"

#include <cmath>
#include <string>

#include "model/grid_ops.h"

namespace zg {

namespace {

// What both generators do before they lay out a pattern: no rotation, no definitions, an empty
// unfilled field of N x N cells.
void ClearCycloField(GridContext& ctx, int n) {
  Grid& grid = ctx.grid;
  ctx.commands.setEnabled("ToolButton12", false);
  ctx.definitions.EntryCount = 0;
  grid.GridFilled = false;
  // ComputeRingStatistics takes its loop bounds from FieldSize, so the size must be in place
  // before it runs.
  grid.FieldSize = static_cast<uint8_t>(n);
  grid.LetterCellCount = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      grid.CellKind(x, y) = kNoLetter;
      grid.CellLetter(x, y) = ' ';
    }
}

// Used for neighbour reads, whose coordinates can leave the field: the hexagon statistics start at
// column 1 and ask for column 0.
int KindAt(const Grid& grid, int x, int y) {
  return grid.CellKind.at(x, y);
}

}  // namespace

bool IsSquareRing(const Grid& grid, int x, int y) {
  return KindAt(grid, x, y) == 1 && KindAt(grid, x + 1, y) == 1 && KindAt(grid, x, y + 1) == 1 &&
         KindAt(grid, x + 1, y + 1) == 1;
}

bool IsHexRing(const Grid& grid, int x, int y) {
  if (KindAt(grid, x, y) != 1) return false;
  for (int k = 1; k <= 6; ++k)
    if (KindAt(grid, x + kRing6Offsets[k].dx, y + kRing6Offsets[k].dy) != 1) return false;
  return true;
}

GenerateResult GenerateCyclo4Grid(GridContext& ctx) {
  constexpr int N = kCyclo4FieldSize;
  Grid& grid = ctx.grid;
  ClearCycloField(ctx, N);
  if (!ctx.settings.flag("CheckBox9")) {
    ctx.painter.RedrawGrid();
    return GenerateResult::LeftEmpty;
  }

  const int w = ctx.settings.number("SpinEdit8");
  const int h = ctx.settings.number("SpinEdit7");
  const int ox = (N - w) / 2, oy = (N - h) / 2;
  for (int x = ox + 1; x <= ox + w; ++x)
    for (int y = oy + 1; y <= oy + h; ++y) {
      grid.CellKind(x, y) = kLetterCell;
      ++grid.LetterCellCount;
    }
  // A corner that lies on no complete ring goes.
  const int x0 = ox + 1, x1 = ox + w, y0 = oy + 1, y1 = oy + h;
  auto removeCorner = [&](int x, int y, bool remove) {
    // In a one-cell block all four corners are the same cell and two of the conditions below hold,
    // so this test keeps the count from dropping twice.
    if (!remove || grid.CellKind(x, y) == kNoLetter) return;
    grid.CellKind(x, y) = kNoLetter;
    --grid.LetterCellCount;
  };
  // A ring's top-left cell has x + y even, which fixes the parity each corner needs. A 10 x 9
  // block in the 49-cell field spans columns 20 to 29 and rows 21 to 29: the corners (20, 21) and
  // (29, 21) go, while (20, 29) and (29, 29) lie on rings and stay.
  removeCorner(x0, y0, (x0 + y0) % 2 == 1);
  removeCorner(x0, y1, (x0 + y1) % 2 == 0);
  removeCorner(x1, y0, (x1 + y0) % 2 == 0);
  removeCorner(x1, y1, (x1 + y1) % 2 == 1);

  ComputeRingStatistics(grid, RingKind::Square4, ctx.solve);
  ctx.solve.gridParameter = FormatGridParameter(grid.GridParameter);
  ctx.painter.RedrawGrid();
  // A single square ring has four cells, so it is not enough to enable the fill.
  EnableFill(ctx.commands, grid.LetterCellCount >= 5);
  return GenerateResult::Generated;
}

GenerateResult GenerateCyclo6Grid(GridContext& ctx) {
  constexpr int N = kCyclo6FieldSize;
  Grid& grid = ctx.grid;
  ClearCycloField(ctx, N);
  if (!ctx.settings.flag("CheckBox10")) {
    ctx.painter.RedrawGrid();
    return GenerateResult::LeftEmpty;
  }

  const int w = ctx.settings.number("SpinEdit10");
  const int h = ctx.settings.number("SpinEdit9");
  const int half = N / 2;
  // Both starts are even, so the ring centres (one cell in) are odd.
  const int x0 = half - w + (w % 2 == 1 ? 2 : 1);
  // With half = 17, five rings give 17 - 5 + 2 = 14 and four give 17 - 4 + 1 = 14. Five rings then
  // take cells 14 to 24, with centres at 15, 17, 19, 21 and 23.
  const int y0 = half - h + (h % 2 == 1 ? 2 : 1);
  for (int x = x0; x <= x0 + 2 * w; ++x)
    for (int y = y0; y <= y0 + 2 * h; ++y) {
      // The even columns of the top row belong to no ring.
      const int kind = (y == y0 && x % 2 == 0) ? kNoLetter : kLetterCell;
      grid.CellKind(x, y) = kind;
      // Adding the kind itself counts the cell, which holds only while a letter cell is 1 and an
      // empty one 0.
      grid.LetterCellCount += kind;
    }

  ctx.painter.RedrawGrid();  // the hexagon field
  ComputeRingStatistics(grid, RingKind::Hex6, ctx.solve);
  EnableFill(ctx.commands, grid.LetterCellCount > 4);
  return GenerateResult::Generated;
}

void ComputeRingStatistics(Grid& grid, RingKind kind, SolveControlState& solve) {
  const int n = grid.FieldSize;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) grid.CrossMark(x, y) = 0;
  int rings = 0;

  if (kind == RingKind::Square4) {
    // A cell is shared when both rings through it are complete: the rings meet corner to corner
    // along the falling diagonal (x + y even) or the rising one (x + y odd).
    for (int x = 1; x <= n - 1; ++x)
      for (int y = 1; y <= n - 1; ++y) {
        if (grid.CellKind(x, y) != 1) continue;
        // Two rings through one cell have six other cells between them, so with kinds of 0 and 1 a
        // sum of 6 means both are complete.
        int sum = 0;
        if ((x + y) % 2 == 0)
          sum = KindAt(grid, x, y - 1) + KindAt(grid, x - 1, y - 1) + KindAt(grid, x - 1, y) +
                KindAt(grid, x, y + 1) + KindAt(grid, x + 1, y) + KindAt(grid, x + 1, y + 1);
        else
          sum = KindAt(grid, x, y + 1) + KindAt(grid, x - 1, y + 1) + KindAt(grid, x - 1, y) +
                KindAt(grid, x, y - 1) + KindAt(grid, x + 1, y) + KindAt(grid, x + 1, y - 1);
        if (sum == 6) grid.CrossMark(x, y) = 2;
      }
    for (int x = 1; x <= n - 1; ++x)
      for (int y = 1; y <= n - 1; ++y)
        if ((x + y) % 2 == 0 && KindAt(grid, x, y) + KindAt(grid, x + 1, y) +
                                        KindAt(grid, x, y + 1) + KindAt(grid, x + 1, y + 1) ==
                                    4)
          ++rings;
  } else {
    constexpr int kCentreMark = 3;  // only while the statistics run
    // Centres have both coordinates odd, and no ring cell around a centre does. Marking a centre
    // therefore never changes a sum that is still to be taken.
    for (int x = 1; x <= n - 1; x += 2)
      for (int y = 1; y <= n - 1; y += 2) {
        int sum = 0;
        for (int k = 1; k <= 6; ++k)
          sum += KindAt(grid, x + kRing6Offsets[k].dx, y + kRing6Offsets[k].dy);
        if (sum == 6 && grid.CellKind(x, y) == 1) {
          ++rings;
          grid.CellKind(x, y) = kCentreMark;
        }
      }
    auto centre = [&](int x, int y) { return KindAt(grid, x, y) == kCentreMark; };
    for (int x = 1; x <= n - 1; ++x)
      for (int y = 1; y <= n - 1; ++y) {
        if (!centre(x, y)) continue;
        if (centre(x, y + 2)) grid.CrossMark(x, y + 1) = 2;
        if (centre(x, y - 2)) grid.CrossMark(x, y - 1) = 2;
        // Rings side by side share two cells, those at offsets (1, 0) and (1, 1) from the left
        // centre; rings one above the other share just one.
        if (centre(x - 2, y)) grid.CrossMark(x - 1, y) = grid.CrossMark(x - 1, y + 1) = 2;
        if (centre(x + 2, y)) grid.CrossMark(x + 1, y) = grid.CrossMark(x + 1, y + 1) = 2;
      }
    // The marks must go back to 1 before the letters are counted, as that count accepts kind 1
    // only.
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y)
        if (grid.CellKind(x, y) == kCentreMark) grid.CellKind(x, y) = 1;
  }

  grid.WordCount = rings;
  grid.RoundedWordCount = rings;
  grid.WordsByLength.fill(0);
  grid.WordsByLength[RingLength(kind)] = rings;
  solve.totalWords = std::to_string(rings);

  int crossings = 0;
  for (int x = 1; x <= n - 1; ++x)
    for (int y = 1; y <= n - 1; ++y)
      if (grid.CrossMark(x, y) == 2) ++crossings;
  int letters = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (grid.CellKind(x, y) == 1) ++letters;
  // Two hexagonal rings side by side have 12 letters and 2 crossings, so the parameter is 12^(1/8)
  // x 2 / 2, about 1.36. The test also avoids a division by zero when no ring is complete.
  if (rings > 0 && letters > 0) {
    const double eighthRoot = std::sqrt(std::sqrt(std::sqrt(static_cast<double>(letters))));
    grid.GridParameter = eighthRoot * (static_cast<double>(crossings) / rings);
  } else {
    grid.GridParameter = 0;
  }

  for (int row = 1; row <= 7; ++row) solve.table[1][row] = solve.table[3][row] = "";
  // The row is the ring length less one: square rings go to row 3, hexagonal ones to row 5.
  solve.table[1][RingLength(kind) - 1] = solve.totalWords;
}

}  // namespace zg
