#include "ui/desktop_actions.h"

#include "base/codepage.h"
#include "dictionary/loader.h"
#include "fill/session.h"
#include "fill/workspace.h"
#include "generators/classic_generator.h"
#include "generators/grid_types.h"
#include "words/definitions.h"
#include "words/grid_file.h"
#include "words/used_words_command.h"

namespace zg {

DefinitionsContext MakeDefinitionsContext(Workspace& ws) {
  return DefinitionsContext{ws.grid,     ws.definitions, ws.definitionsWindow, ws.settings,
                            ws.alphabet, ws.store,       ws.dictionaryPath,    ws.rng,
                            *ws.clock,   *ws.shell,      ws.commands};
}

void ClearGridLetters(Workspace& ws) {
  Grid& g = ws.grid;
  for (int x = 1; x <= kCellMax; ++x)
    for (int y = 1; y <= kCellMax; ++y)
      if (g.CellKind(x, y) != kFixedLetter) g.CellLetter(x, y) = ' ';
  g.GridFilled = false;
  ws.definitionsWindow.visible = false;
  for (const char* name : {"Opr_Btn", "WMFPreview", "ToolButton13", "N9", "N10", "N3"})
    ws.commands.setEnabled(name, false);
  EnableFill(ws.commands, true);
  ws.painter->RedrawGrid();
}

void UseDictionary(Workspace& ws, const std::string& path) {
  ws.dictionaryPath = path;
  DictionaryContext context{ws.store,  ws.settings, ws.alphabet, ws.blacklist,
                            *ws.shell, ws.status,   path};
  ws.dictionaryMissing = LoadDictionary(context, false) == LoadResult::FileMissing;
}

void SelectGridTypeCommand(Workspace& ws, const std::string& gridType) {
  GridContext ctx = MakeGridContext(ws);
  SelectGridType(ctx, gridType);
}

void NewGridCommand(Workspace& ws) {
  GridContext ctx = MakeGridContext(ws);
  NewGrid(ctx);
}

void RotateGridCommand(Workspace& ws) {
  RotateGrid(ws.grid, *ws.painter);
}

void RemoveFixedLettersCommand(Workspace& ws) {
  RemoveFixedLetters(ws.grid, ws.commands, *ws.painter);
}

void AddPuzzleToUsedWordsCommand(Workspace& ws) {
  AddPuzzleWordsToUsedList(ws.definitions, ws.usedWords, ws.dictionaryPath, ws.settings,
                           ws.alphabet, *ws.shell);
}

bool SaveGridFile(Workspace& ws, const std::string& path) {
  return WriteGridFile(path, ws.grid, ws.definitions, CodePageOfLanguage(ws.alphabet.language),
                       *ws.shell);
}

bool OpenGridFile(Workspace& ws, const std::string& path) {
  if (!ReadGridFile(path, ws.grid, ws.definitions, CodePageOfLanguage(ws.alphabet.language),
                    *ws.shell))
    return false;
  Grid& g = ws.grid;
  // The file holds the pattern and the words; what is derived from them is rebuilt here.
  g.LetterCellCount = 0;
  for (int x = 1; x <= kCellMax; ++x)
    for (int y = 1; y <= kCellMax; ++y)
      if (g.CellKind(x, y) > 0) ++g.LetterCellCount;
  const GridTypeInfo* type = FindGridType(g.GridType);
  if (type) {
    ws.view.areaColour = type->areaColour;
    g.FieldSize = static_cast<uint8_t>(type->fieldSize);
  }
  if (g.GridType != gridtype::kCyclo4 && g.GridType != gridtype::kCyclo6 &&
      g.GridType != gridtype::kCircular)
    ComputeGridStatistics(g, g.GridType == gridtype::kLine ? ws.settings.number("SpinEdit15") : 0,
                          ws.solveControl);

  const bool filled = g.GridFilled && ws.definitions.EntryCount > 0;
  for (const char* name : {"Opr_Btn", "WMFPreview", "ToolButton13", "N9", "N10"})
    ws.commands.setEnabled(name, filled);
  EnableFill(ws.commands, !filled && g.LetterCellCount >= 4);
  ws.commands.setEnabled("N3", true);
  if (filled) {
    DefinitionsContext context = MakeDefinitionsContext(ws);
    ShowDefinitions(context, false);
  }
  ws.painter->RedrawGrid();
  return true;
}

}  // namespace zg
