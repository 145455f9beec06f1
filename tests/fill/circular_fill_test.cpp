#include "fill/circular_fill.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fill/fill_test_support.h"
#include "fill/session.h"
#include "generators/circular_layout.h"
#include "generators/grid_types.h"

namespace zg {
namespace {

using testing::CommandRig;
using testing::FillRig;
using testing::kMainDictionary;

void LayOut(Workspace& ws, int n, int L, int t) {
  ws.settings.setNumber("SpinEdit14", 4);
  ws.settings.setNumber("SpinEdit13", n);
  ws.settings.setNumber("SpinEdit14", L);
  ws.settings.setNumber("TrackBar6", t);
  GridContext ctx = MakeGridContext(ws);
  ws.grid.GridType = gridtype::kCross;
  ASSERT_TRUE(SelectGridType(ctx, gridtype::kCircular).changed);
}

// The letter the disc shows in each of its cells, read as the picture reads the matrix: row i
// is sector i, its last letter cell the innermost band, the ring letters of rows past 2n folded
// back by 2n columns.
std::array<std::array<char, 2 * kMaxRays + 2>, kMaxBands + 1> DiscLetters(const Grid& g) {
  const int n = g.RayCount, L = g.RayLength;
  CellMatrix<char> letters = g.CellLetter;
  for (int b = 2 * n + 2; b <= kCellMax; b += 2)
    for (int i = 1; i + 2 * n <= kCellMax; ++i)
      if (letters(i, b) != ' ') letters(i + 2 * n, b - 2 * n) = letters(i, b);
  std::array<std::array<char, 2 * kMaxRays + 2>, kMaxBands + 1> disc{};
  for (int row = 1; row <= 2 * n; ++row) {
    int last = 0;
    for (int x = kCellMax; x >= 1 && last == 0; --x)
      if (g.CellKind(x, row) == kLetterCell) last = x;
    const int innermost = row % 2 == 1 || L % 2 == 1 ? 1 : 2;
    for (int j = 0; innermost + j <= L; ++j) disc[innermost + j][row] = letters(last - j, row);
  }
  return disc;
}

// Filled from the shipped dictionary, every ray and every ring reads its word along its spiral
// of the disc: a ray inwards through its sector, a ring one sector further with every band.
TEST(CircularFill, EveryWordReadsAlongItsSpiral) {
  struct Shape {
    int n, L, t;
  };
  for (const Shape sh : {Shape{7, 4, 2}, Shape{12, 4, 4}, Shape{9, 5, 3}, Shape{16, 6, 3}}) {
    SCOPED_TRACE(::testing::Message() << "n=" << sh.n << " L=" << sh.L);
    CommandRig rig(kMainDictionary);
    rig.ws.fill.SpeedFactor = 166.0;
    LayOut(rig.ws, sh.n, sh.L, sh.t);
    StartFill(rig.ws);
    ASSERT_TRUE(rig.ws.fill.running)
        << (rig.shell.messages.empty() ? "" : rig.shell.messages[0].text);
    RunFillToEnd(rig.ws, 100000);
    const Grid& g = rig.ws.grid;
    ASSERT_TRUE(g.GridFilled);
    ASSERT_EQ(g.SlotCount, 2 * sh.n);
    const auto disc = DiscLetters(g);
    std::set<std::string> words;
    for (int s = 1; s <= sh.n; ++s) {
      std::string ray, ring;
      for (int I = sh.L; I >= 1; --I) ray += disc[I][2 * s - 1];
      for (int r = 0; r < sh.L; ++r) ring += disc[sh.L - r][(2 * s + r - 1) % (2 * sh.n) + 1];
      EXPECT_EQ(ray, g.WordSlot[2 * s - 1].word) << "ray " << s;
      EXPECT_EQ(ring, g.WordSlot[2 * s].word) << "ring " << s;
      words.insert(ray);
      words.insert(ring);
    }
    EXPECT_EQ(words.size(), static_cast<size_t>(2 * sh.n));  // no word twice
    // The definitions: rays and rings, numbered as the disc numbers their starts.
    const DefinitionList& d = rig.ws.definitions;
    ASSERT_EQ(d.EntryCount, 2 * sh.n);
    EXPECT_EQ(d.AcrossCount, sh.n);
    for (int i = 1; i <= d.EntryCount; ++i) {
      const int row = d.entries[i].direction == 'G' ? 0 : 1;
      EXPECT_EQ(d.entries[i].number % 2, 1 - row) << i;  // number 1 is a ray
    }
    EXPECT_GE(d.LevelTotal, 1.0);
    EXPECT_TRUE(rig.ws.commands.enabled("Opr_Btn"));
  }
}

// A store whose words cannot cross (every word has its own second letter, and a ring meets the
// next ray at that letter) is proven to have no fill; too few words stop before the search.
TEST(CircularFill, NoFillIsProvenAndTooFewWordsAreRefused) {
  struct Case {
    int words;
    std::string_view message;
  };
  for (const Case c : {Case{20, kNoFillExists}, Case{13, "В словаре недостаточно слов длиной 4"}}) {
    SCOPED_TRACE(c.words);
    FillRig rig;
    LayOut(rig.ws, 7, 4, 2);
    rig.ws.store.clear();
    for (int i = 0; i < c.words; ++i) rig.ws.store.add(std::string("k") + char('a' + i) + "mn", 1);
    BuildCandidateTable(rig.ws.store, rig.shell);
    rig.ws.fill.engine = MakeFillEngine(gridtype::kCircular);
    rig.ws.fill.engine->prepare(rig.ws, true);
    rig.ws.fill.running = !rig.ws.fill.abortFlag;
    RunFillToEnd(rig.ws, 1000);
    EXPECT_FALSE(rig.ws.fill.running);
    EXPECT_FALSE(rig.ws.grid.GridFilled);
    EXPECT_TRUE(rig.shell.saw(c.message));
  }
}

}  // namespace
}  // namespace zg
