#include "ui/desktop_actions.h"

#include "base/codepage.h"
#include "dictionary/loader.h"
#include "fill/fill_run.h"
#include "fill/fillword_fill.h"
#include "fill/frame_fill_common.h"
#include "fill/session.h"
#include "fill/workspace.h"
#include "generators/classic_generator.h"
#include "generators/cyclo_generator.h"
#include "generators/grid_types.h"
#include "model/grid_ops.h"
#include "render/arrow_commands.h"
#include "words/definitions.h"
#include "words/grid_file.h"
#include "words/used_words_command.h"
#include "words/picture_base.h"

namespace zg {

DefinitionsContext MakeDefinitionsContext(Workspace& ws) {
  DefinitionsContext context{ws.grid,     ws.definitions, ws.definitionsWindow, ws.settings,
                             ws.alphabet, ws.store,       ws.dictionaryPath,    ws.rng,
                             *ws.clock,   *ws.shell,      ws.commands};
  context.blacklist = &ws.blacklist;
  context.readPictureNames = [home = ws.homeDir] { return ReadPictureNames(home); };
  return context;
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

namespace {

// An empty field after a type set-up or "Новая" is a dead end unless the user is told why.
void ReportGeneration(Workspace& ws, GenerateResult result) {
  if (result == GenerateResult::NoPattern) {
    const GridTypeInfo* type = FindGridType(ws.grid.GridType);
    const std::string caption = type ? type->caption : ws.grid.GridType;
    ws.shell->message(MessageKind::Information,
                      "Построение сеток типа «" + caption + "» пока не поддерживается.");
  } else if (result == GenerateResult::TimedOut) {
    ws.shell->message(MessageKind::Information,
                      "За отведённое время сетка не построена. Повторите «Новая» или измените "
                      "размеры сетки в параметрах.");
  }
}

// A completion that built the definitions leaves the grid filled with "Определения" enabled;
// one whose duplicates the user kept, or an engine that stopped, leaves neither.
void SaveUsedWordsOrTell(Workspace& ws) {
  std::string error;
  if (!SaveUsedWords(ws, &error)) ws.shell->message(MessageKind::Error, error);
}

void ShowDefinitionsOfCompletedFill(Workspace& ws) {
  if (!ws.fill.running && ws.grid.GridFilled && ws.commands.enabled("Opr_Btn") &&
      ws.fill.DuplicateAnswer != 2)
    ws.definitionsWindow.visible = true;
}

}  // namespace

void ForgetPreviousGrid(Workspace& ws) {
  ws.definitionsWindow.rows.clear();
  ws.definitionsWindow.entryOfRow.clear();
  ws.definitionsWindow.visible = false;
  ws.keyWord.clear();
  ws.fill.VariantCount = 0;
  ws.status.variantCount.clear();
  ws.solveControl.foundWords.clear();
  ws.solveControl.elapsed.clear();
  ws.solveControl.progress = 0;
}

void SelectGridTypeCommand(Workspace& ws, const std::string& gridType) {
  // At start the field is empty: the type chosen then shows its pattern, as a type chosen
  // from another type does. A pattern that is there stays.
  if (ws.grid.GridType == gridType && ws.grid.LetterCellCount == 0 && !ws.fill.running) {
    NewGridCommand(ws);
    return;
  }
  if (ws.grid.GridType != gridType) ForgetPreviousGrid(ws);
  GridContext ctx = MakeGridContext(ws);
  TypeSetupOutcome outcome = SelectGridType(ctx, gridType);
  if (outcome.changed) ReportGeneration(ws, outcome.result);
}

void NewGridCommand(Workspace& ws) {
  ForgetPreviousGrid(ws);
  GridContext ctx = MakeGridContext(ws);
  ReportGeneration(ws, NewGrid(ctx));
}

void StartFillCommand(Workspace& ws) {
  // Types that fill at once (no timer) complete inside the command.
  const bool wasFilled = ws.grid.GridFilled;
  StartFill(ws);
  if (!wasFilled) ShowDefinitionsOfCompletedFill(ws);
  // A grid its fill cannot start on (a word over 15 letters, too few words of a length) has
  // been told; the menus go back to the idle ones rather than wait for "Прервать".
  if (!ws.fill.running && !ws.grid.GridFilled && ws.commands.enabled("N25")) {
    StopFill(ws);
    EnableFill(ws.commands, true);
  }
  // "Продолжить" of an interrupted earlier fill has nothing to continue once a new one runs.
  if (ws.fill.running) ws.commands.setEnabled("N52", false);
}

void FillTickCommand(Workspace& ws) {
  if (!ws.fill.running) return;
  FillTick(ws);
  ShowDefinitionsOfCompletedFill(ws);
  // The list is on disk after every completed fill, not only at "Выход".
  if (!ws.fill.running && ws.grid.GridFilled) SaveUsedWordsOrTell(ws);
}

void HideArrowsCommand(Workspace& ws, GridRenderer& renderer) {
  HideArrows(ws.commands, renderer);
}

void ShowArrowsCommand(Workspace& ws) {
  ShowArrows(ws.commands, *ws.painter);
}

void ClearArrowsCommand(Workspace& ws) {
  ClearArrows(ws.grid, ws.commands, *ws.painter);
}

void SetArrowCommand(Workspace& ws, CellPos cell, int code) {
  SetArrowOfCell(ws.grid, *ws.painter, cell.x, cell.y, code);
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
  SaveUsedWordsOrTell(ws);
}

bool SaveGridFile(Workspace& ws, const std::string& path) {
  return WriteGridFile(path, ws.grid, ws.definitions, CodePageOfLanguage(ws.alphabet.language),
                       *ws.shell, SavedSlotCount(ws), &ws.fillword);
}

bool OpenGridFile(Workspace& ws, const std::string& path) {
  if (!ReadGridFile(path, ws.grid, ws.definitions, CodePageOfLanguage(ws.alphabet.language),
                    *ws.shell, &ws.fillword))
    return false;
  // The window shows the file's definitions or none; the counters of the last fill go.
  const bool shown = ws.definitionsWindow.visible;
  ForgetPreviousGrid(ws);
  RestoreFrameFill(ws);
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
  else if (g.GridType != gridtype::kCircular)
    ComputeRingStatistics(g, RingKindOf(g), ws.solveControl);

  // The commands that belong to a type follow the file's type, as its set-up would set them.
  CommandStates& c = ws.commands;
  if (type) {
    c.setEnabled("N40", type->fixLetters);
    c.setEnabled("N42", type->replaceWords);
    c.setEnabled("N902", type->rotatePopup);
  }
  const bool scanword = g.GridType == gridtype::kScan;
  bool arrows = false;
  for (int x = 1; x <= kCellMax && !arrows; ++x)
    for (int y = 1; y <= kCellMax && !arrows; ++y) arrows = g.ArrowCode(x, y) != 0;
  c.setEnabled("N41", scanword);
  for (const char* name : {"N29", "N39"}) c.setEnabled(name, scanword && g.LetterCellCount >= 4);
  c.setEnabled("N58", scanword && arrows);
  // A reopened scanword shows its arrows; the redraw enables "Скрыть" when it draws them.
  c.setEnabled("N35", false);
  c.setEnabled("N36", false);

  const bool filled = g.GridFilled && ws.definitions.EntryCount > 0;
  for (const char* name : {"Opr_Btn", "WMFPreview", "ToolButton13", "N9", "N10"})
    ws.commands.setEnabled(name, filled);
  EnableFill(ws.commands, !filled && g.LetterCellCount >= 4);
  ws.commands.setEnabled("N3", true);
  // A laid fillword is a puzzle without a definitions list: its words and paths came back.
  RestoreFillwordCommands(ws);
  if (filled) {
    DefinitionsContext context = MakeDefinitionsContext(ws);
    ShowDefinitions(context, false);
    ws.definitionsWindow.visible = shown;
  }
  ws.painter->RedrawGrid();
  return true;
}

}  // namespace zg
