#pragma once
// The words of a fillword: the list the user picks in the dictionary viewer, and what the layout
// makes of it (the path of every word through the cells and the words in alphabetical order).
// Plain data, so the grid file keeps a laid fillword as well as the fill that lays it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/grid.h"

namespace zg {

// One row of the viewer's chosen-words list: the word without quotes and its definition (8-bit
// code page).
struct ChosenWord {
  std::string word;
  std::string definition;
};

struct PathCell {
  uint8_t x = 0;
  uint8_t y = 0;
};

struct FillwordState {
  // The chosen-words list; the viewer's empty last row is not held here.
  std::vector<ChosenWord> chosen;
  // The fillword list: "word TAB definition", one line per chosen word.
  std::vector<std::string> lines;
  // WordPath: for word 1..800 the cell of each letter (index 1..15; 0 unused), in the order of
  // the fillword list as laid.
  std::array<std::array<PathCell, kMaxWordLength + 1>, kMaxSlots + 1> WordPath{};
  // FillwordWords 1..FillwordCount: the words of the list in alphabetical order.
  std::vector<std::string> FillwordWords;
  int FillwordCount = 0;
};

}  // namespace zg
