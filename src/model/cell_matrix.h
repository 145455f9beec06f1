#pragma once
// A per-cell matrix addressed by the grid's own coordinates (x, y), each from -5 to 70, so that
// neighbours up to five cells outside the pattern read the neutral value without bounds checks.
#include <array>
#include <cassert>

namespace zg {

inline constexpr int kCellMin = -5;
inline constexpr int kCellMax = 70;
inline constexpr int kCellSpan = kCellMax - kCellMin + 1;  // 76
// The largest field: letter and question cells lie in 1..kFieldMax on both axes, so that every
// neighbour five cells beyond them (the widest look of the generators, fills and collectors)
// still lies inside the matrices. Readers of grids and patterns refuse cells beyond it.
inline constexpr int kFieldMax = kCellMax - 5;  // 65
inline constexpr bool InField(int x, int y) { return x >= 1 && x <= kFieldMax && y >= 1 && y <= kFieldMax; }

template <typename T>
class CellMatrix {
 public:
  T& operator()(int x, int y) {
    assert(x >= kCellMin && x <= kCellMax && y >= kCellMin && y <= kCellMax);
    return cells_[(x - kCellMin) * kCellSpan + (y - kCellMin)];
  }
  const T& operator()(int x, int y) const {
    assert(x >= kCellMin && x <= kCellMax && y >= kCellMin && y <= kCellMax);
    return cells_[(x - kCellMin) * kCellSpan + (y - kCellMin)];
  }
  // Reads outside -5..70 give the neutral value instead of failing.
  T at(int x, int y, T neutral = T{}) const {
    if (x < kCellMin || x > kCellMax || y < kCellMin || y > kCellMax) return neutral;
    return (*this)(x, y);
  }
  void fill(const T& v) { cells_.fill(v); }

 private:
  std::array<T, kCellSpan * kCellSpan> cells_{};
};

}  // namespace zg
