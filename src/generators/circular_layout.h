#pragma once
// The circular grid: n rays and n rings, each L cells long, spiralling inwards from the rim of a
// disc. This file holds the disc's geometry (the curved cells, the point where each cell's letter
// goes and the 2n numbered word starts, in picture pixels for a cell size u) and the encoding of
// the words in the square cell matrix, where a ray is a row and a ring a column that share the
// crossing cells, so letters are kept per cell as for the square types.
#include <array>
#include <vector>

#include "generators/grid_context.h"
#include "model/grid_ops.h"

namespace zg {

inline constexpr int kMaxBands = 15;
inline constexpr int kMaxDiscColumns = 50;
inline constexpr int kDiscOutlinePoints = 17;
inline constexpr int kMinRays = 7;
inline constexpr int kMaxRays = 24;
inline constexpr int kMinRayLength = 4;
inline constexpr int kMaxRayLength = 13;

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
  // For each number in the same order, the sector of the outer cell it stands on, which is also
  // the matrix row where that word starts (ray s: 2s - 1, ring s: 2s).
  std::vector<int> numberedRows;
};

// Values outside the layout's ranges are clamped so that every table index stays valid.
CircularDisc ComputeCircularDisc(int rayCount, int rayLength, int bandOffset, int cellSize);

// Where the grid's letters stand on the disc: each letter with the centre of its cell. Ring
// letters past the last ray row are folded back into the rows they cross, as the fill keeps them.
struct DiscLetter {
  DiscPoint centre;
  char letter = ' ';
};
std::vector<DiscLetter> DiscLetters(const Grid& grid, const CircularDisc& disc);

// The point of each word-start number 1..2n: from its outer cell's centre most of the way to the
// cell's outer corner, since the letter stands in the centre.
std::vector<DiscPoint> DiscNumberPoints(const CircularDisc& disc);

// --- The matrix encoding ------------------------------------------------------------------------

// The first cell of ray s (row 2s - 1, column 57 - 2s) and of ring s (column 56 - 2s, row 2s).
CellPos RayStart(int s);
CellPos RingStart(int s);

// The matrix cells of ray s or ring s (s = 1..n) from the outer band inwards, where the fill
// keeps the letters: a ring's crossing that falls past row 2n is the cell of the ray it crosses
// (column + 2n, row - 2n), so every crossing is one cell of both words.
std::vector<CellPos> RayCells(int n, int L, int s);
std::vector<CellPos> RingCells(int n, int L, int s);

// Band and sector of the disc cell a matrix cell of the encoding stands for (band 0 when the
// cell is outside the layout): rows are sectors, folded back by 2n, and the band falls by one
// with every step right or down.
struct DiscCellRef {
  int band = 0;
  int sector = 0;
  bool operator==(const DiscCellRef&) const = default;
};
DiscCellRef DiscCellOf(int n, int L, CellPos cell);

// Writes the words into CellKind (1..70 cleared first) and sets LetterCellCount to 2nL.
void EncodeCircularMatrix(Grid& grid, int n, int L);

// `CircularLayout`: reads SpinEdit13, SpinEdit14 and TrackBar6, keeps them in the grid with the
// numbers of the word starts, encodes the words, clears the definitions count and the filled
// mark, enables "Заполнить" and redraws the grid (the renderer paints the disc).
GenerateResult CircularLayout(GridContext& ctx);

// The numbers of the layout with the grid's own values (for a grid read from a file).
void NumberCircularStarts(Grid& grid);

}  // namespace zg
