#pragma once
// The frame of the Estonian, linear, scanword and fillword types: a plain block of letter cells
// centred in the field, which the layout generator or the type's fill turns into a puzzle.
#include "generators/grid_context.h"

namespace zg {

// Height and width of the current type's frame from its settings ("crossLineClass" is one row,
// height 1); {0, 0} for a type without a frame.
struct FrameSize {
  int height = 0;
  int width = 0;
};
FrameSize FrameSizeOf(const Grid& grid, const Settings& settings);

// Builds the frame of the current GridType: clears every cell kind and arrow of the matrix,
// writes the block (unless the type's "Создавать автоматически" is off), LetterCellCount and
// the state of "Заполнить" and of the rotation button. Letters are left as they are: the callers
// have cleared them.
GenerateResult GenerateFrame(GridContext& ctx);

}  // namespace zg
