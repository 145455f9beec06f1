#pragma once
// The two cyclocrossword patterns: square rings of 2 x 2 cells ("cicross4") and rings of six
// hexagonal cells around a centre ("cicross6"), with the ring statistics that mark the shared
// cells, count the rings and rate the pattern.
#include <array>

#include "generators/grid_context.h"
#include "model/grid.h"
#include "model/ui_state.h"

namespace zg {

inline constexpr int kCyclo4FieldSize = 49;
inline constexpr int kCyclo6FieldSize = 35;

enum class RingKind { Square4, Hex6 };

struct RingOffset {
  int dx, dy;
};
// Ring position k = 1..4 from the block's top-left cell: bottom right, bottom left, top left,
// top right (clockwise on the screen). Entry 0 is unused.
inline constexpr std::array<RingOffset, 5> kRing4Offsets = {
    {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}}};
// Ring position k = 1..6 from the hexagon's centre: upper right, lower right, below, lower left,
// upper left, above (clockwise, even columns drawn half a cell higher). Entry 0 is unused.
inline constexpr std::array<RingOffset, 7> kRing6Offsets = {
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}}};

inline constexpr int RingLength(RingKind kind) {
  return kind == RingKind::Square4 ? 4 : 6;
}
inline RingOffset RingOffsetOf(RingKind kind, int k) {
  return kind == RingKind::Square4 ? kRing4Offsets[k] : kRing6Offsets[k];
}
inline RingKind RingKindOf(const Grid& grid) {
  return grid.GridType == gridtype::kCyclo6 ? RingKind::Hex6 : RingKind::Square4;
}

// A complete square ring anchored at its top-left cell (x + y even): all four cells are letter
// cells (CellKind exactly 1).
bool IsSquareRing(const Grid& grid, int x, int y);
// A complete hexagonal ring centred at (x, y), both odd: the centre and its six cells have
// CellKind 1.
bool IsHexRing(const Grid& grid, int x, int y);
inline bool IsRing(const Grid& grid, RingKind kind, int x, int y) {
  return kind == RingKind::Square4 ? IsSquareRing(grid, x, y) : IsHexRing(grid, x, y);
}

// Reads SpinEdit8 (width), SpinEdit7 (height) and CheckBox9; writes CellKind, CellLetter,
// LetterCellCount, GridFilled and the ring statistics, and draws the pattern.
GenerateResult GenerateCyclo4Grid(GridContext& ctx);
// Reads SpinEdit10 (rings across), SpinEdit9 (rings down) and CheckBox10. The grid parameter
// field keeps the value of the previous pattern.
GenerateResult GenerateCyclo6Grid(GridContext& ctx);

// CrossMark 2 on every cell of two complete rings, WordCount the number of complete rings,
// GridParameter letters^(1/8) x crossings / rings, and the solve-control texts (the grid
// parameter field excepted).
void ComputeRingStatistics(Grid& grid, RingKind kind, SolveControlState& solve);

}  // namespace zg
