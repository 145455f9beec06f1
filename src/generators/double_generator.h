#pragma once
// The double crossword pattern ("crossTwo"): every cell holds two letters, so runs are kept to at
// most 6 cells (12 letters). A block in the upper-left quarter of an H x W pattern, one random
// cross or pinwheel figure, and ten rounds of neighbourhood rules (thinning, isolated cells,
// dominoes, gaps), each round mirrored about both axes and with long runs split; a cell left on
// its own at the end, in no word, goes.
#include "generators/grid_context.h"
#include "model/grid_ops.h"

namespace zg {

// The 29 double-width columns of the field; column 15 is the centre one, row 25 the centre row.
inline constexpr int kDoubleColumns = 29;
inline constexpr int kDoubleCentreColumn = 15;
inline constexpr int kDoubleCentreRow = 25;
// The longest run the generator leaves, in cells.
inline constexpr int kDoubleLongestRun = 6;

// Reads SpinEdit3 (height), SpinEdit4 (width) and CheckBox12; writes CellKind, both letters,
// LetterCellCount, GridFilled and the statistics (the grid parameter tripled), and draws the grid.
GenerateResult GenerateDoubleGrid(GridContext& ctx);

// The last rule of a round, over the whole field: every vertical run of more than 6 cells loses
// its cell at (length div 2) from its top, twice over, then likewise the horizontal runs from
// their left cell. The mirror images of an emptied cell (under the parities of the pattern's
// height and width) are emptied with it, so a symmetric pattern stays symmetric.
void SplitLongDoubleRuns(Grid& grid, int height, int width);

}  // namespace zg
