#include "fill/fillword_display.h"

#include <gtest/gtest.h>

namespace zg {
namespace {

TEST(FillwordDisplayTest, EveryWordGetsItsPathInALightColour) {
  FillwordState state;
  state.FillwordCount = 2;
  state.WordPath[1][1] = {1, 1};
  state.WordPath[1][2] = {2, 1};
  state.WordPath[1][3] = {2, 2};
  state.WordPath[2][1] = {3, 1};
  state.WordPath[2][2] = {3, 2};
  // Unused positions of a path stay 0 and are no cells; a gap does not end the path.
  state.WordPath[2][4] = {4, 2};
  for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 123456789u}) {
    Rng rng(seed);
    const auto words = FillwordWordColours(state, rng);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].cells, (std::vector<CellPos>{{1, 1}, {2, 1}, {2, 2}}));
    EXPECT_EQ(words[1].cells, (std::vector<CellPos>{{3, 1}, {3, 2}, {4, 2}}));
    for (const WordColouring& w : words)
      for (int part : {w.red, w.green, w.blue}) {
        EXPECT_GE(part, 128) << seed;
        EXPECT_LE(part, 255) << seed;
      }
  }
  // The parts are drawn red, green, blue, word after word, from the one generator.
  Rng rng(42), expected(42);
  const auto words = FillwordWordColours(state, rng);
  for (const WordColouring& w : words) {
    EXPECT_EQ(w.red, 128 + expected.random(128));
    EXPECT_EQ(w.green, 128 + expected.random(128));
    EXPECT_EQ(w.blue, 128 + expected.random(128));
  }
}

}  // namespace
}  // namespace zg
