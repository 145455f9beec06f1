#pragma once
// A grid pattern given as plain text: one line per row, '.' a letter cell, '#' a block; for a
// scanword a digit 1..9 or a letter a..e (10..14) marks a question cell with that arrow code.
// The pattern is placed centred in the field as the generators place theirs.
#include <string>
#include <vector>

#include "model/grid.h"

namespace zg {

struct TextPatternResult {
  bool ok = false;
  std::string error;  // Russian, UTF-8, names the line
  int height = 0;
  int width = 0;
  int left = 0;  // first column and row of the pattern in the field
  int top = 0;
};

// Parses the lines; on success clears the field and writes CellKind / ArrowCode, letters blank.
// On failure the grid is unchanged.
TextPatternResult PlaceTextPattern(const std::vector<std::string>& lines, bool scanword, Grid& grid,
                                   const std::string& fileName);

// The first column (or row) of a pattern of `size` cells centred in the field, as the classic
// generator places it: (FieldSize - size) div 2 + 1.
inline int CentredStart(int fieldSize, int size) { return (fieldSize - size) / 2 + 1; }

}  // namespace zg
