/*
 * Turns the word paths of a laid fillword into a random light colour and a cell list for each
 * word.
 */
#include "fill/fillword_display.h"

#include <algorithm>

namespace zg {

std::vector<WordColouring> FillwordWordColours(const FillwordState& state, Rng& rng) {
  std::vector<WordColouring> out;
  // Clamped so that w stays within WordPath, whatever count the state holds.
  const int count = std::clamp(state.FillwordCount, 0, kMaxSlots);
  out.reserve(static_cast<size_t>(count));
  for (int w = 1; w <= count; ++w) {
    WordColouring c;
    c.red = static_cast<uint8_t>(128 + rng.random(128));
    c.green = static_cast<uint8_t>(128 + rng.random(128));
    c.blue = static_cast<uint8_t>(128 + rng.random(128));
    for (int i = 1; i <= kMaxWordLength; ++i) {
      const PathCell& p = state.WordPath[static_cast<size_t>(w)][static_cast<size_t>(i)];
      // Grid cells count from 1, so an x of 0 marks an unused entry.
      if (p.x != 0) c.cells.push_back({p.x, p.y});
    }
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace zg
