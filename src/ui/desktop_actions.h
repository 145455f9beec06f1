#pragma once
// What the desktop's commands do to the Workspace, without any window: the main window's
// handlers call these and then mirror the command states and texts. Kept free of Qt so that
// every rule can be checked on a bare Workspace.
#include <string>

namespace zg {

struct Workspace;
struct DefinitionsContext;
struct CellPos;
class GridRenderer;

// The parts of the Workspace a definitions build or the definitions window's handlers use.
DefinitionsContext MakeDefinitionsContext(Workspace& ws);

// "Очистить сетку": the letters of every cell that is not fixed go, the grid is no longer
// filled and the commands are those of an unfilled grid.
void ClearGridLetters(Workspace& ws);

// "Загрузить новый": the file becomes the dictionary of later loads; its lines are counted now,
// so a missing file sets the not-found mark at once.
void UseDictionary(Workspace& ws, const std::string& path);

// What belongs to the grid that is gone ("Новая", another type, a file opened): the rows of the
// definitions window (which closes), the tested variants and the fill's counters.
void ForgetPreviousGrid(Workspace& ws);

// "Сетка" → "Тип" and "Новая" through the type set-ups of the generators. When the field stays
// empty because the type has no generator yet or the time limit ran out, the user is told so.
// The current type chosen on the empty field of the start makes its pattern like "Новая".
void SelectGridTypeCommand(Workspace& ws, const std::string& gridType);
void NewGridCommand(Workspace& ws);

// "Заполнить" and one Timer1 tick. When the command or the tick completes the fill and its
// definitions were built, the definitions window opens with them.
void StartFillCommand(Workspace& ws);
void FillTickCommand(Workspace& ws);

// The "Стрелки" commands: "Скрыть" repaints the renderer's picture without arrows, "Показать"
// brings them back, "Очистить" turns the question cells into letter cells, and item 1..14 gives
// the cell under the pop-up menu that arrow.
void HideArrowsCommand(Workspace& ws, GridRenderer& renderer);
void ShowArrowsCommand(Workspace& ws);
void ClearArrowsCommand(Workspace& ws);
void SetArrowCommand(Workspace& ws, CellPos cell, int code);
void RotateGridCommand(Workspace& ws);
void RemoveFixedLettersCommand(Workspace& ws);
// "Внести в список".
void AddPuzzleToUsedWordsCommand(Workspace& ws);

// Grid files ".cro"; a failure is told through the shell.
bool SaveGridFile(Workspace& ws, const std::string& path);
bool OpenGridFile(Workspace& ws, const std::string& path);

}  // namespace zg
