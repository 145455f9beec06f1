#pragma once
// "Показать по словам": every word of a laid fillword in a light colour of its own, so that the
// puzzle maker sees where each word runs.
#include <cstdint>
#include <vector>

#include "base/rng.h"
#include "fill/fillword_state.h"
#include "model/grid_ops.h"

namespace zg {

struct WordColouring {
  uint8_t red = 0, green = 0, blue = 0;  // each 128..255
  std::vector<CellPos> cells;            // the word's path, letter by letter
};

// One colouring per word of the fillword list, in order (1..FillwordCount): the parts drawn as
// 128 + Random(128) in the order red, green, blue; a word's cells are its WordPath positions
// with x not 0.
std::vector<WordColouring> FillwordWordColours(const FillwordState& state, Rng& rng);

}  // namespace zg
