#pragma once
// The picture commands of the "Стрелки" menus: hide, show and clear the scanword arrows, and set
// the arrow of the cell under the pop-up menu. The desktop binds them to its menu items.
#include "base/painter.h"

namespace zg {

struct Grid;
class CommandStates;
class GridRenderer;

inline constexpr int kArrowMenuItems = 14;  // "1".."7" "Вправо", "8".."14" "Вниз"

// "Скрыть": the picture is repainted without arrows, and stays so for every later question-cell
// painting until "Показать".
void HideArrows(CommandStates& commands, GridRenderer& renderer);
// "Показать": the arrows come back over the current picture.
void ShowArrows(CommandStates& commands, GridPainter& painter);
// "Очистить": every letter is emptied and every question cell becomes a letter cell again.
void ClearArrows(Grid& grid, CommandStates& commands, GridPainter& painter);
// Arrow item 1..14 for the cell the pop-up menu was opened on: the cell becomes a question cell
// with that arrow. A cell outside the field or a code outside 1..14 changes nothing; returns
// whether the grid changed.
bool SetArrowOfCell(Grid& grid, GridPainter& painter, int x, int y, int code);

}  // namespace zg
