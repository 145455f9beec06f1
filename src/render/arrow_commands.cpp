/*
 * Switches the menu states and the cell matrices behind the scanword arrows, then has the picture
 * repainted. State comes first and painting second, because the painter reads both: N35 off with
 * N36 on is the very test by which it leaves the arrows out. SetArrowOfCell checks its input
 * before it writes, so a rejected call leaves grid and picture alone.
 */
#include "render/arrow_commands.h"

#include "model/commands.h"
#include "model/grid.h"
#include "render/grid_renderer.h"

namespace zg {

void HideArrows(CommandStates& commands, GridRenderer& renderer) {
  commands.setEnabled("N35", false);
  commands.setEnabled("N36", true);
  renderer.RepaintWithoutArrows();
}

void ShowArrows(CommandStates& commands, GridPainter& painter) {
  commands.setEnabled("N35", true);
  commands.setEnabled("N36", false);
  painter.DrawQuestionCells();
}

void ClearArrows(Grid& grid, CommandStates& commands, GridPainter& painter) {
  commands.setEnabled("N29", true);
  commands.setEnabled("N39", true);
  commands.setEnabled("N58", false);
  for (int x = 1; x <= grid.FieldSize; ++x)
    for (int y = 1; y <= grid.FieldSize; ++y) {
      grid.CellLetter(x, y) = '\0';
      // The code is cleared together with the kind, since the painter colours each cell whose code
      // is not 0.
      if (grid.ArrowCode(x, y) != 0 && grid.CellKind(x, y) == kNoLetter) {
        grid.ArrowCode(x, y) = 0;
        grid.CellKind(x, y) = kLetterCell;
      }
    }
  painter.RedrawGrid();
}

bool SetArrowOfCell(Grid& grid, GridPainter& painter, int x, int y, int code) {
  if (code < 1 || code > kArrowMenuItems) return false;
  if (x < 1 || y < 1 || x > grid.FieldSize || y > grid.FieldSize) return false;
  grid.ArrowCode(x, y) = code;
  grid.CellKind(x, y) = kNoLetter;
  painter.RepaintArrowNeighbours(x, y);
  return true;
}

}  // namespace zg
