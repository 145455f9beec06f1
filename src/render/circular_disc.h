#pragma once
// The picture geometry of the circular grid: the curved cells of the disc, the point where each
// cell's letter goes and the 2n numbered word starts, computed from the ray count n, the ray
// length L, the band offset t and the cell size u. No Qt here: the numbers are what the picture
// and any other user of the layout agree on.
#include <array>
#include <vector>

namespace zg {

inline constexpr int kMaxBands = 15;
inline constexpr int kMaxDiscColumns = 50;
inline constexpr int kDiscOutlinePoints = 17;

struct DiscPoint {
  int x = 0, y = 0;
  friend bool operator==(const DiscPoint&, const DiscPoint&) = default;
};

struct DiscCell {
  int band = 0;    // I, 1 innermost .. L outermost
  int sector = 0;  // a, 1..2n
  bool letter = false;
  std::array<DiscPoint, kDiscOutlinePoints> outline{};  // closed: the last point is the first
};

struct CircularDisc {
  int rayCount = 0;   // n
  int rayLength = 0;  // L
  // In drawing order: odd sectors first, then even ones; bands inwards out within a pass.
  std::vector<DiscCell> cells;
  // CircularCellPosition: centre of the letter cell of band I (1..15) in column k (1..50),
  // (0, 0) where no letter cell was laid.
  std::array<std::array<DiscPoint, kMaxDiscColumns + 1>, kMaxBands + 1> position{};
  // Centres of the outer cells in number order 1..2n, clockwise from the topmost ray.
  std::vector<DiscPoint> numberCentres;
};

// Values outside the layout's ranges are clamped so that every table index stays valid.
CircularDisc ComputeCircularDisc(int rayCount, int rayLength, int bandOffset, int cellSize);

}  // namespace zg
