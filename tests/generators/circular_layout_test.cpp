#include "generators/circular_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "generators/generator_rig.h"
#include "generators/grid_types.h"

namespace zg {
namespace {

using testing::MakeRig;

struct Shape {
  int n, L, t;
};
// Even and odd lengths, the smallest disc, a wide offset and the largest disc.
constexpr Shape kShapes[] = {{7, 4, 2},  {8, 5, 2},  {10, 6, 3},
                             {12, 4, 7}, {11, 7, 3}, {24, 13, 10}};

std::pair<int, int> Key(CellPos c) {
  return {c.x, c.y};
}

// Every ray and ring reads back, through the encoding, the disc cells the geometry gives it,
// each of them a letter cell of the disc, and the crossings are exactly the shared cells.
TEST(CircularEncoding, EveryWordReadsBackItsDiscCells) {
  for (const Shape& sh : kShapes) {
    const int n = sh.n, L = sh.L;
    SCOPED_TRACE(::testing::Message() << "n=" << n << " L=" << L);
    Grid grid;
    EncodeCircularMatrix(grid, n, L);
    EXPECT_EQ(grid.LetterCellCount, 2 * n * L);
    const CircularDisc disc = ComputeCircularDisc(n, L, sh.t, 24);

    std::map<std::pair<int, int>, int> users;  // matrix cell -> words through it
    std::set<std::pair<int, int>> discCells;   // (band, sector) covered
    auto check = [&](CellPos c, DiscCellRef want) {
      EXPECT_EQ(grid.CellKind(c.x, c.y), kLetterCell) << c.x << "," << c.y;
      EXPECT_EQ(DiscCellOf(n, L, c), want) << c.x << "," << c.y;
      EXPECT_NE(disc.position[want.band][want.sector + 1], DiscPoint{})
          << "band " << want.band << " sector " << want.sector;
      ++users[Key(c)];
      discCells.insert({want.band, want.sector});
    };
    for (int s = 1; s <= n; ++s) {
      const auto ray = RayCells(n, L, s);
      ASSERT_EQ(ray.size(), static_cast<size_t>(L));
      EXPECT_EQ(ray[0], RayStart(s));
      for (int j = 0; j < L; ++j) check(ray[j], {L - j, 2 * s - 1});
      const auto ring = RingCells(n, L, s);
      ASSERT_EQ(ring.size(), static_cast<size_t>(L));
      EXPECT_EQ(ring[0], RingStart(s));
      for (int r = 0; r < L; ++r) check(ring[r], {L - r, (2 * s + r - 1) % (2 * n) + 1});
    }
    // The odd steps of a ring are its crossings with rays, and no cell serves three words.
    int shared = 0;
    for (const auto& [cell, count] : users) {
      EXPECT_LE(count, 2);
      shared += count == 2;
    }
    EXPECT_EQ(shared, n * (L / 2));
    // Together the words cover every letter cell the disc lays, each once.
    int laid = 0;
    for (int I = 1; I <= L; ++I)
      for (int k = 2; k <= 2 * n + 1; ++k) laid += disc.position[I][k] != DiscPoint{};
    EXPECT_EQ(static_cast<int>(discCells.size()), laid);
    EXPECT_EQ(static_cast<int>(users.size()), laid);
  }
}

// The letters of row i are drawn from its last letter cell inwards out: band 1 when L is odd,
// band 2 (the innermost letter cell of an even sector) when L is even.
TEST(CircularEncoding, TheLastCellOfEveryRowIsItsInnermostLetterCell) {
  for (const Shape& sh : kShapes) {
    SCOPED_TRACE(::testing::Message() << "n=" << sh.n << " L=" << sh.L);
    Grid grid;
    EncodeCircularMatrix(grid, sh.n, sh.L);
    for (int row = 1; row <= 2 * sh.n; ++row) {
      int last = 0;
      for (int x = kCellMax; x >= 1 && last == 0; --x)
        if (grid.CellKind(x, row) == kLetterCell) last = x;
      ASSERT_GT(last, 0) << row;
      const int innermost = row % 2 == 1 || sh.L % 2 == 1 ? 1 : 2;
      EXPECT_EQ(DiscCellOf(sh.n, sh.L, {last, row}).band, innermost) << row;
    }
  }
}

TEST(CircularLayout, SevenRaysOfFourCellsAtTheOnlyOffset) {
  auto rig = MakeRig();
  rig->settings.setNumber("SpinEdit14", 4);
  rig->settings.setNumber("SpinEdit13", 7);
  rig->settings.setNumber("TrackBar6", 2);
  rig->definitions.EntryCount = 5;
  rig->grid.GridFilled = true;
  ASSERT_TRUE(SelectGridType(rig->ctx, gridtype::kCircular).changed);
  EXPECT_EQ(rig->grid.LetterCellCount, 56);
  EXPECT_EQ(rig->grid.RayCount, 7);
  EXPECT_EQ(rig->grid.RayLength, 4);
  EXPECT_EQ(rig->grid.WordCount, 14);
  EXPECT_EQ(rig->definitions.EntryCount, 0);
  EXPECT_FALSE(rig->grid.GridFilled);
  EXPECT_TRUE(rig->fillEnabled());
  EXPECT_GE(rig->painter.redraws, 1);
  // The start cells of ray 7 and of the wrapping ring 7.
  EXPECT_EQ(rig->grid.CellKind(43, 13), kLetterCell);
  EXPECT_EQ(rig->grid.CellKind(42, 14), kLetterCell);
  EXPECT_EQ(rig->grid.CellKind(42 + 14, 15 - 14), kLetterCell);  // its crossing with ray 1
}

// Number 1 stands on the topmost ray start and the numbers go on clockwise, one sector at a
// time, whatever the offset; the starts of the words get them.
TEST(CircularLayout, NumbersFollowTheSectorsFromTheTopmostRay) {
  for (int t = 2; t <= 7; ++t) {
    SCOPED_TRACE(t);
    auto rig = MakeRig();
    rig->settings.setNumber("SpinEdit13", 12);
    rig->settings.setNumber("SpinEdit14", 4);
    rig->settings.setNumber("TrackBar6", t);
    SelectGridType(rig->ctx, gridtype::kCircular);
    const Grid& g = rig->grid;
    ASSERT_EQ(g.BandOffset, t);
    const CircularDisc disc = ComputeCircularDisc(12, 4, t, 24);
    int firstRow = 0, topY = 1 << 30;
    for (int s = 1; s <= 12; ++s) {
      const int y = disc.position[4][2 * s].y;
      if (y < topY) topY = y, firstRow = 2 * s - 1;
    }
    EXPECT_EQ(g.CircularNumber[firstRow], 1);
    for (int row = 1; row <= 24; ++row) {
      const int next = row % 24 + 1;
      EXPECT_EQ(g.CircularNumber[next], g.CircularNumber[row] % 24 + 1) << row;
    }
  }
}

}  // namespace
}  // namespace zg
