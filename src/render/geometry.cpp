/*
 * Derives the pixel measures of the grid picture from the grid type, the field size and the cell
 * size u. ComputeGeometry fills the record that the renderer lays everything out by, and the other
 * functions cover definition text, scrolling and the highlight frame. The only state changed is
 * the ScrollState passed in.
 */
#include "render/geometry.h"

#include <algorithm>
#include <cmath>

#include "model/grid.h"

namespace zg {

Rgb ViewBackgroundOf(std::string_view t) {
  using namespace gridtype;
  if (t == kCrossTwo) return {0, 128, 128};
  if (t == kScan) return {55, 147, 137};
  if (t == kCyclo4) return {0, 0, 151};
  if (t == kCyclo6) return {152, 125, 46};
  if (t == kCircular) return {251, 227, 185};
  if (t == kEstonian) return {54, 184, 190};
  if (t == kLine) return {179, 179, 164};
  if (t == kLineClass) return {179, 207, 177};
  if (t == kFillword) return {47, 150, 168};
  return {0, 128, 0};
}

GridGeometry ComputeGeometry(std::string_view t, int fieldSize, int u) {
  using namespace gridtype;
  GridGeometry g;
  g.CellSize = u;
  g.fieldSize = fieldSize;
  // Products are formed before the integer division so that little is lost: u = 42 gives letters
  // of 18 points and numbers of 12.
  g.LetterFontSize = 3 * u / 7;
  g.NumberFontSize = 2 * u / 7;
  if (t == kCyclo4 || t == kCyclo6) {
    g.LetterOffsetX = u / 2;
    g.LetterOffsetY = 2 * u / 9;
  } else if (t == kCircular) {
    g.LetterOffsetX = u / 7;
    g.LetterOffsetY = 5 * u / 14;
  } else {
    g.LetterOffsetX = 4 * u / 7;
    g.LetterOffsetY = 2 * u / 9;
  }
  const bool two = t == kCrossTwo;
  // The double crossword has two letters in a cell, hence the wider column: u = 42 gives 70
  // pixels.
  g.columnWidth = two ? 5 * u / 3 : u;
  g.columns = two ? 29 : fieldSize;
  if (t == kCyclo6) {
    g.ImageSize = (35 * u) * 3 / 2;
    g.pictureWidth = (35 * u * 9) / 6;
    g.pictureHeight = (35 * u * 4) / 3;
  } else {
    g.ImageSize = fieldSize * u;
    g.pictureWidth = g.ImageSize;
    g.pictureHeight = g.ImageSize;
  }
  // For u = 24 the column pitch is 32 and the row pitch 36, with halves of 16 and 18.
  g.hexColumnPitch = 4 * u / 3;
  g.hexRowPitch = 9 * u / 6;
  g.hexHalfColumn = g.hexColumnPitch / 2;
  g.hexHalfRow = g.hexRowPitch / 2;
  return g;
}

std::vector<std::string> DefinitionSegments(const std::string& text, int wordLength) {
  std::vector<std::string> lines;
  // A word of 8 letters gives 27.2, rounded to 27, so a text of 60 characters is cut into 27, 27
  // and 6. The cut counts bytes; the renderer converts each piece to UTF-8 only afterwards.
  const size_t m = static_cast<size_t>(std::max(0.0, std::nearbyint(wordLength * 3.4)));
  // A step of 0 would not advance through the text and would give five empty lines.
  if (m == 0) return lines;
  for (size_t at = 0; at < text.size() && lines.size() < kDefinitionBoxLines; at += m)
    lines.push_back(text.substr(at, m));
  return lines;
}

ScrollPosition ScrollAfterRedraw(ScrollState& state, std::string_view gridType, int pictureWidth,
                                 int pictureHeight, int clientWidth, int clientHeight) {
  ScrollPosition p;
  if (state.KeepScrollPosition) {
    p = {state.savedHorizontal, state.savedVertical};
    // Cleared at once so that the saved position serves a single redraw. This also happens for the
    // circular type, whose position is replaced below.
    state.KeepScrollPosition = false;
  } else {
    p = {std::max(0, (pictureWidth - clientWidth) / 2),
         std::max(0, (pictureHeight - clientHeight) / 2)};
  }
  if (gridType == gridtype::kCircular) p = {1, 1};
  return p;
}

FrameRect HighlightFrameAt(int x, int y, const GridGeometry& g) {
  // Columns advance by columnWidth but the frame stays u + 1 wide, so in the double crossword it
  // covers only the left part of the cell.
  return {(x - 1) * g.columnWidth, (y - 1) * g.CellSize, g.CellSize + 1, g.CellSize + 1};
}

}  // namespace zg
