/*
 * Lays out the circular grid twice, as curved cells in picture pixels and as rows and columns of
 * the square cell matrix. CircularLayout clamps the settings and stores them in the grid, and the
 * numbering and the encoding then work from those values. ComputeCircularDisc builds the pixel
 * geometry, which DiscLetters and DiscNumberPoints read and NumberCircularStarts uses only for the
 * order of the words. The two views meet in x + y: each word starts on the diagonal with the sum
 * 56, and each step inwards adds one.
 */
#include "generators/circular_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace zg {

namespace {

// Two unit vectors add up to a length of 2·cos((a − b)·π/2n), so points with the same a − b lie on
// one circle around (ox, oy). A smaller difference is nearer the rim. With n = 10 and u = 40, R is
// 200 and at(0, 0) is (400, 0), the top of the disc.
struct Lattice {
  double R, ox, oy;
  int n;
  // V(a, b) = O + R·(e(a) + e(b)), e(a) at angle a·π/n − π/2, rounded halves to even.
  DiscPoint at(double a, double b) const {
    const double pa = a * std::numbers::pi / n - std::numbers::pi / 2;
    const double pb = b * std::numbers::pi / n - std::numbers::pi / 2;
    return {static_cast<int>(std::nearbyint(ox + R * (std::cos(pa) + std::cos(pb)))),
            static_cast<int>(std::nearbyint(oy + R * (std::sin(pa) + std::sin(pb))))};
  }
};

// The four corners with three quarter steps between each two, so every edge follows its
// lattice circle.
std::array<DiscPoint, kDiscOutlinePoints> CellOutline(const Lattice& v, int a, int b) {
  std::array<DiscPoint, kDiscOutlinePoints> p{};
  int k = 0;
  // The corners land at indices 0, 4, 8 and 12, which the centre and number calculations rely on.
  // Index 4, at (a, b + 1), is the outermost, since a − b is smallest there.
  for (int q = 0; q < 4; ++q) p[k++] = v.at(a, b + q * 0.25);
  for (int q = 0; q < 4; ++q) p[k++] = v.at(a + q * 0.25, b + 1);
  for (int q = 0; q < 4; ++q) p[k++] = v.at(a + 1, b + 1 - q * 0.25);
  for (int q = 0; q < 4; ++q) p[k++] = v.at(a + 1 - q * 0.25, b);
  p[k] = p[0];
  return p;
}

struct NumberEntry {
  DiscPoint p;
  int pass = 0;
  int sector = 0;
};

// Entry 1 is the topmost ray start; then the right half top down, then the left half bottom up.
void OrderNumbers(std::vector<NumberEntry>& e) {
  const int count = static_cast<int>(e.size());
  if (count == 0) return;
  int first = -1;
  for (int i = 0; i < count; ++i)
    if (e[i].pass == 0 && (first < 0 || e[i].p.y < e[first].p.y)) first = i;
  if (first > 0) std::swap(e[0], e[first]);

  int maxX = 0, maxY = 0;
  for (const auto& x : e) {
    maxX = std::max(maxX, x.p.x);
    maxY = std::max(maxY, x.p.y);
  }
  int spread = 0;
  for (const auto& x : e)
    if (x.p.x != 0 || x.p.y != 0) spread = std::max({spread, maxX - x.p.x, maxY - x.p.y});
  const double T = maxX - spread / 2.0;

  // Partitions the entries after the first around T, so the right half fills 1..m and the left
  // half the rest; the two sorts below depend on that split.
  for (int p = 1; p < count - 1; ++p) {
    if (e[p].p.x >= T) continue;
    for (int q = p + 1; q < count; ++q)
      if (e[q].p.x >= T) {
        std::swap(e[p], e[q]);
        break;
      }
  }
  int m = 0;  // 0-based index of the last entry of the right half
  for (int p = 1; p < count; ++p)
    if (e[p].p.x >= T) ++m;
  for (int i = 1; i < m; ++i)
    for (int j = i + 1; j <= m; ++j)
      if (e[j].p.y < e[i].p.y) std::swap(e[i], e[j]);
  for (int i = m + 1; i < count - 1; ++i)
    for (int j = i + 1; j < count; ++j)
      if (e[j].p.y > e[i].p.y) std::swap(e[i], e[j]);
}

}  // namespace

CircularDisc ComputeCircularDisc(int n, int L, int t, int u) {
  // 2n sectors must fit the 50 position columns (a + 1 <= 50) and L the 15 bands.
  n = std::clamp(n, 1, (kMaxDiscColumns - 1) / 2);
  L = std::clamp(L, 1, kMaxBands);
  CircularDisc d;
  d.rayCount = n;
  d.rayLength = L;
  const Lattice v{u * n / 2.0, static_cast<double>(n * u), static_cast<double>(n * u), n};
  std::vector<NumberEntry> numbers;
  for (int pass = 0; pass < 2; ++pass) {
    for (int I = 1; I <= L; ++I) {
      for (int a = 1 + pass; a <= 2 * n; a += 2) {
        const bool odd = (a % 2) == 1;
        const bool letter = odd || (I % 2) == (L % 2);
        // No letter is lost here: with L even, band 1 of an even sector fails the parity test
        // above.
        if (!odd && I == 1 && L % 2 == 0) continue;  // the innermost even sectors stay unpainted
        // a − b grows by one per band inwards. With L = 4 and t = 1, band 4 has the difference 1,
        // so its outer corner has 0 and touches the rim.
        const int b = a - (L + t - I);
        DiscCell c;
        c.band = I;
        c.sector = a;
        c.letter = letter;
        c.outline = CellOutline(v, a, b);
        const DiscPoint centre{
            (c.outline[0].x + c.outline[4].x + c.outline[8].x + c.outline[12].x) / 4,
            (c.outline[0].y + c.outline[4].y + c.outline[8].y + c.outline[12].y) / 4};
        if (letter) d.position[I][a + 1] = centre;
        if (I == L) numbers.push_back({centre, pass, a});
        d.cells.push_back(c);
      }
    }
  }
  OrderNumbers(numbers);
  for (const auto& e : numbers) {
    d.numberCentres.push_back(e.p);
    d.numberedRows.push_back(e.sector);
  }
  return d;
}

std::vector<DiscLetter> DiscLetters(const Grid& grid, const CircularDisc& disc) {
  const int R = disc.rayCount, n = disc.rayLength;
  CellMatrix<char> letters = grid.CellLetter;
  // Here R is the ray count and n the ray length. Only even rows need folding, because RingCells
  // already gives the crossings in odd rows their folded place. The work is done on a local
  // matrix, so the grid keeps its letters.
  if (R < 35)
    for (int b = 2 * R + 2; b <= 70; b += 2)
      for (int i = 1; i <= 70; ++i) {
        const char ch = letters(i, b);
        if (ch != ' ' && ch != '\0' && i + 2 * R <= kCellMax) letters(i + 2 * R, b - 2 * R) = ch;
      }
  auto at = [&](int band, int row) -> DiscPoint {
    if (band < 1 || band > kMaxBands || row + 1 > kMaxDiscColumns) return {};
    return disc.position[band][row + 1];
  };
  std::vector<DiscLetter> out;
  auto add = [&](DiscPoint p, char ch) {
    if (p == DiscPoint{} || ch == ' ' || ch == '\0') return;
    out.push_back({p, ch});
  };
  for (int i = 1; i <= 70; ++i) {
    int last = 0;
    for (int x = 70; x >= 1 && last == 0; --x)
      if (grid.CellKind(x, i) == 1) last = x;
    if (last == 0) continue;
    if (i % 2 == 1 && i < 2 * R) {
      for (int j = 0; j < n && last - j >= kCellMin; ++j) add(at(j + 1, i), letters(last - j, i));
    } else if (i % 2 == 0 && i <= 2 * R) {
      // The rightmost cell of a row is the innermost one. In an even row that is band 1 when the
      // length is odd but band 2 when it is even, as band 1 then holds no letter.
      for (int j = 0; j < n && last - j >= kCellMin; ++j) add(at(n % 2 == 1 ? j + 1 : j + 2, i), letters(last - j, i));
    }
  }
  return out;
}

std::vector<DiscPoint> DiscNumberPoints(const CircularDisc& disc) {
  std::vector<DiscPoint> out;
  for (size_t i = 0; i < disc.numberCentres.size(); ++i) {
    DiscPoint p = disc.numberCentres[i];
    for (const DiscCell& cell : disc.cells)
      if (cell.band == disc.rayLength && i < disc.numberedRows.size() && cell.sector == disc.numberedRows[i]) {
        const DiscPoint outer = cell.outline[4];
        // Integer division truncates towards the centre: from 100 to a corner at 90 the number
        // goes to 92.
        p = {p.x + (outer.x - p.x) * 4 / 5, p.y + (outer.y - p.y) * 4 / 5};
      }
    out.push_back(p);
  }
  return out;
}

CellPos RayStart(int s) {
  return {57 - 2 * s, 2 * s - 1};
}
CellPos RingStart(int s) {
  return {56 - 2 * s, 2 * s};
}

std::vector<CellPos> RayCells(int /*n*/, int L, int s) {
  std::vector<CellPos> cells;
  const CellPos start = RayStart(s);
  for (int j = 0; j < L; ++j) cells.push_back({start.x + j, start.y});
  return cells;
}

std::vector<CellPos> RingCells(int n, int L, int s) {
  std::vector<CellPos> cells;
  const CellPos start = RingStart(s);
  for (int r = 0; r < L; ++r) {
    CellPos c{start.x, start.y + r};
    // With n = 7 and L = 4, ring 7 starts at (42, 14); its second cell (42, 15) becomes (56, 1),
    // the second cell of ray 1. Even steps cross no ray and stay past row 2n.
    if (r % 2 == 1 && c.y > 2 * n) c = {c.x + 2 * n, c.y - 2 * n};
    cells.push_back(c);
  }
  return cells;
}

DiscCellRef DiscCellOf(int n, int L, CellPos cell) {
  int sector = cell.y;
  if (sector > 2 * n) sector -= 2 * n;
  // Folding moves a cell by +2n and −2n, so x + y, and with it the band, is the same before and
  // after. Only the ranges are tested, so a blank cell between two rings in an even row also gets
  // a band.
  const int band = 56 + L - cell.x - cell.y;
  if (sector < 1 || sector > 2 * n || band < 1 || band > L) return {};
  return {band, sector};
}

void EncodeCircularMatrix(Grid& grid, int n, int L) {
  for (int x = 1; x <= kCellMax; ++x)
    for (int y = 1; y <= kCellMax; ++y) grid.CellKind(x, y) = kNoLetter;
  grid.LetterCellCount = 0;
  for (int s = 1; s <= n; ++s) {
    for (int j = 1; j <= L; ++j) {
      grid.CellKind(56 + j - 2 * s, 2 * s - 1) = kLetterCell;
      grid.CellKind(56 - 2 * s, 2 * s + j - 1) = kLetterCell;
      // A crossing counts once for its ray and once for its ring, so the total exceeds the number
      // of distinct cells.
      grid.LetterCellCount += 2;
      // Both places stay marked; DiscLetters needs the folded one to find the innermost cell of an
      // even row.
      if (2 * s + j - 1 > 2 * n)
        grid.CellKind(56 - 2 * s + 2 * n, 2 * s + j - 1 - 2 * n) = kLetterCell;
    }
  }
}

void NumberCircularStarts(Grid& grid) {
  grid.CircularNumber.fill(0);
  // The numbering depends on the geometry only, not on the cell size.
  const CircularDisc d = ComputeCircularDisc(grid.RayCount, grid.RayLength, grid.BandOffset, 41);
  for (size_t c = 0; c < d.numberedRows.size(); ++c) {
    const int row = d.numberedRows[c];
    if (row >= 1 && row < static_cast<int>(grid.CircularNumber.size()))
      grid.CircularNumber[row] = static_cast<uint8_t>(c + 1);
  }
}

GenerateResult CircularLayout(GridContext& ctx) {
  Grid& grid = ctx.grid;
  ctx.definitions.EntryCount = 0;
  grid.GridFilled = false;
  const int n = std::clamp(ctx.settings.number("SpinEdit13"), kMinRays, kMaxRays);
  const int L =
      std::clamp(ctx.settings.number("SpinEdit14"), kMinRayLength, std::min(kMaxRayLength, n - 3));
  // Keeps L + t below n, so the inner corners of band 1 stay off the centre. For n = 7, L can only
  // be 4 and t at most 2.
  const int t = std::clamp(ctx.settings.number("TrackBar6"), 1, std::max(1, n - L - 1));
  grid.RayCount = static_cast<uint8_t>(n);
  grid.RayLength = static_cast<uint8_t>(L);
  grid.BandOffset = static_cast<uint8_t>(t);
  // Reads the three values just stored in the grid, so it must follow them.
  NumberCircularStarts(grid);
  EncodeCircularMatrix(grid, n, L);
  grid.WordCount = 2 * n;
  grid.WordsByLength.fill(0);
  grid.WordsByLength[L] = 2 * n;
  grid.SlotCount = 0;
  ctx.solve.totalWords = std::to_string(2 * n);
  EnableFill(ctx.commands, grid.LetterCellCount >= 5);
  ctx.painter.RedrawGrid();
  return GenerateResult::Generated;
}

}  // namespace zg
