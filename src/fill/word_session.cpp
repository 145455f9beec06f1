/*
 * Joins the workspace's grid, dictionary, definitions and command states for filling by hand and
 * for finishing a word operation. FindManualSlots turns the letters standing in the grid into
 * numbered slots; FinishTypedGrid builds on it to mark a completely typed grid as filled and to
 * build its definitions. PrepareManualInsert loads the dictionary and lays out slots without
 * leaving a fill running. Where a full build of the definitions would lose entries worth keeping,
 * they are copied first and put back by matching answers.
 */
#include "fill/word_session.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "dictionary/loader.h"
#include "fill/classic_fill.h"
#include "fill/fill_run.h"
#include "model/grid_ops.h"
#include "words/clue_editing.h"
#include "words/key_word.h"
#include "words/picture_base.h"

namespace zg {

DefinitionsContext WordDefinitionsContext(Workspace& ws) {
  DefinitionsContext context{ws.grid,     ws.definitions, ws.definitionsWindow, ws.settings,
                             ws.alphabet, ws.store,       ws.dictionaryPath,    ws.rng,
                             *ws.clock,   *ws.shell,      ws.commands};
  // Captures the home directory by value, so the callback does not depend on the workspace; the
  // names are read when it is called.
  context.readPictureNames = [home = ws.homeDir] { return ReadPictureNames(home); };
  return context;
}

bool BuildWorkspaceAlternatives(Workspace& ws, const WordTarget& target, Alternatives& out,
                                std::string& error) {
  return BuildAlternatives(ws.grid, target, ws.dictionaryPath, ws.alphabet,
                           EntryFilterFromSettings(ws.settings), out, error);
}

// The two groups are opposites: a complete grid enables the first and disables the second.
// Commands the workspace does not have are skipped.
void ApplyCompleteness(Workspace& ws) {
  const bool complete = GridComplete(ws.grid);
  for (std::string_view name : {"Opr_Btn", "N9", "N10", "WMFPreview", "ToolButton13"})
    if (ws.commands.has(name)) ws.commands.setEnabled(name, complete);
  for (std::string_view name : {"Solve_Btn", "N44"})
    if (ws.commands.has(name)) ws.commands.setEnabled(name, !complete);
}

// Has to run again after the N56 check, the grid type or ws.fill.running changes, as nothing here
// watches them.
void UpdateManualFillCommands(Workspace& ws) {
  const bool on = ws.commands.has("N56") && ws.commands.checked("N56") &&
                  (ws.grid.GridType == gridtype::kCross || ws.grid.GridType == gridtype::kScan) && !ws.fill.running;
  for (const char* name : {"N53", "N55"})
    if (ws.commands.has(name)) ws.commands.setEnabled(name, on);
}

bool GridHasLetters(const Grid& grid) {
  for (int x = 1; x <= grid.FieldSize; ++x)
    for (int y = 1; y <= grid.FieldSize; ++y)
      if (grid.CellKind.at(x, y) != kNoLetter && grid.hasLetter(x, y)) return true;
  return false;
}

// Replaces the grid's slots with the runs found in its present letters. On failure the user gets
// the message and the statistics and crossings are not computed, so callers must stop at false.
bool FindManualSlots(Workspace& ws) {
  Grid& grid = ws.grid;
  grid.SlotCount = 0;
  const SlotStatus status = FindWordRuns(grid);
  if (status != SlotStatus::Ok) {
    ws.shell->message(MessageKind::Error, SlotStatusMessage(status));
    return false;
  }
  ComputeGridStatistics(grid, 0, ws.solveControl);
  IndexCrossings(grid);
  for (int k = 1; k <= grid.SlotCount; ++k) {
    const std::string letters = SlotLetters(grid, k);
    // One blank is enough to leave the word empty: a slot of five cells with four letters counts
    // as having no word yet.
    grid.WordSlot[k].word = letters.find(' ') == std::string::npos ? letters : std::string();
  }
  return true;
}

// Returns the text for the first gap found, scanning row by row from y = 1, or an empty string
// when arrows and words match. Both directions are checked: each arrow must lead to a word's
// start, and each word's start must have an arrow leading to it.
std::string ScanwordQuestionGap(const Grid& grid, CodePage codePage) {
  const int n = std::min<int>(grid.FieldSize, kFieldMax);
  auto where = [&](int x, int y) {
    // Rows are shown counted from the other end: with FieldSize 10, y = 1 reads as 10 and y = 10
    // as 1.
    return "клетка " + std::to_string(x) + " : " + std::to_string(grid.FieldSize + 1 - y);
  };
  auto starts = [&](int x, int y, char direction) {
    return direction == 'G' ? StartsAcrossRun(grid, x, y) : StartsDownRun(grid, x, y);
  };
  // Whether some question's arrow leads to (x, y) in the direction.
  auto asked = [&](int x, int y, char direction) {
    for (int k = 1; k <= 14; ++k) {
      const ArrowInfo& a = kArrows[k];
      // Steps back from the word's first cell to where arrow k would have to stand: with dx = 1
      // and dy = 0 that is the cell at x - 1.
      if (a.direction == direction && grid.ArrowCode.at(x - a.dx, y - a.dy, 0) == k) return true;
    }
    return false;
  };
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const int code = grid.ArrowCode(x, y);
      if (code >= 1 && code <= 14) {
        const ArrowInfo& a = kArrows[code];
        if (!starts(x + a.dx, y + a.dy, a.direction))
          return "Сканворд не закончен: стрелка вопроса (" + where(x, y) +
                 ") не ведёт к первой букве слова";
      }
      for (char direction : {'G', 'H'}) {
        if (!starts(x, y, direction) || asked(x, y, direction)) continue;
        std::string word;
        for (int i = 0; i < RunLength(grid, x, y, direction); ++i)
          word += direction == 'G' ? grid.CellLetter(x + i, y) : grid.CellLetter(x, y + i);
        return "Сканворд не закончен: к слову «" + ToUtf8(word, codePage) + "» (" +
               (direction == 'G' ? "по горизонтали, " : "по вертикали, ") + where(x, y) +
               ") не ведёт ни одна стрелка вопроса";
      }
    }
  }
  return {};
}

// Returns true only when it has just finished the grid, so a second call on the same filled grid
// returns false. `why` is written only for a scanword whose arrows and words do not match; the
// other refusals leave it untouched.
bool FinishTypedGrid(Workspace& ws, std::string* why) {
  Grid& grid = ws.grid;
  const bool scanword = grid.GridType == gridtype::kScan;
  if ((grid.GridType != gridtype::kCross && !scanword) || grid.GridFilled || ws.fill.running ||
      !GridComplete(grid))
    return false;
  if (scanword) {
    std::string gap = ScanwordQuestionGap(grid, CodePageOfLanguage(ws.alphabet.language));
    if (!gap.empty()) {
      if (why) *why = std::move(gap);
      return false;
    }
  }
  // A puzzle corrected letter by letter keeps the definitions its unchanged words had.
  std::vector<DefinitionEntry> kept;
  for (int i = 1; i <= std::min(ws.definitions.EntryCount, kMaxDefinitions); ++i)
    kept.push_back(ws.definitions.entries[static_cast<size_t>(i)]);
  // Comes before GridFilled is set, so a grid whose slots cannot be found stays unfilled and keeps
  // its definitions.
  if (!FindManualSlots(ws) || grid.SlotCount == 0) return false;
  grid.GridFilled = true;
  ws.definitions.clear();
  DefinitionsContext ctx = WordDefinitionsContext(ws);
  ctx.blacklist = &ws.blacklist;
  if (ShowDefinitions(ctx, true)) {
    bool restored = false;
    for (int i = 1; i <= std::min(ws.definitions.EntryCount, kMaxDefinitions); ++i) {
      DefinitionEntry& e = ws.definitions.entries[static_cast<size_t>(i)];
      for (const DefinitionEntry& k : kept) {
        if (k.answer != e.answer) continue;
        // Only a different text or edited mark calls for showing the list again; line and level
        // are copied back without it.
        restored = restored || k.definition != e.definition || k.edited != e.edited;
        e.definition = k.definition;
        e.edited = k.edited;
        e.line = k.line;
        e.level = k.level;
        break;
      }
    }
    if (restored) ShowDefinitions(ctx, false);
  }
  ApplyCompleteness(ws);
  ws.commands.setEnabled("N3", true);  // "Очистить сетку"
  ws.definitionsWindow.visible = true;
  ws.painter->RedrawGrid();
  return true;
}

// The order matters: the store is emptied and loaded before the candidate table is built from it,
// and the slots are prepared last. A missing file is only noted in dictionaryMissing and the
// preparation goes on, while a wrong encoding or a missing alphabet ends it.
bool PrepareManualInsert(Workspace& ws) {
  ws.startup.TrackBar1 = ws.settings.range("TrackBar1");
  ws.store.clear();
  DictionaryContext load{ws.store,  ws.settings, ws.alphabet,          ws.blacklist,
                         *ws.shell, ws.status,   FillDictionaryPath(ws)};
  const LoadResult loaded = LoadDictionary(load, true);
  if (loaded == LoadResult::FileMissing) ws.dictionaryMissing = true;
  if (loaded == LoadResult::WrongEncoding || loaded == LoadResult::NoAlphabet) return false;
  BuildCandidateTable(ws.store, *ws.shell);
  ws.fill.abortFlag = false;
  // Set beforehand because the result is read from these flags after the preparation, and a value
  // left from an earlier fill would spoil it.
  ws.fill.startOk = true;
  PrepareClassicFill(ws, false);
  // Nothing runs: the preparation only laid out the slots the user fills by hand.
  ws.fill.running = false;
  const bool usable = ws.fill.startOk && !ws.fill.abortFlag && ws.grid.SlotCount > 0;
  ws.fill.abortFlag = false;
  return usable;
}

bool PlaceWorkspaceKeyWord(Workspace& ws) {
  std::string key = ws.settings.text("Edit8");
  // Lowers a copy, byte by byte in the alphabet's code page; the setting keeps the user's
  // spelling.
  for (char& c : key) c = static_cast<char>(ws.alphabet.lowerFirst(static_cast<uint8_t>(c)));
  if (PlaceKeyWord(ws.grid, key, ws.rng, ws.keyWord)) return true;
  ws.shell->message(MessageKind::Information, kKeyWordNotPlaced);
  return false;
}

// Change only refreshes the list; the other modes rebuild it in full, then restore the user's
// edited entries and after them the chosen line, which therefore wins when both concern the same
// answer.
void FinishWordOperation(Workspace& ws, WordOperation mode, const AlternativeLine* chosen) {
  if (ws.commands.has("N56") && ws.commands.checked("N56")) ApplyCompleteness(ws);
  // A ring's choice changes no letter (its centre holds none), so the grid stays as filled as it was.
  if (ws.grid.GridType != gridtype::kCyclo6) ws.grid.GridFilled = GridComplete(ws.grid);
  DefinitionsContext ctx = WordDefinitionsContext(ws);
  // The edited entries have to be collected here, before the full build below replaces them.
  const bool full = mode != WordOperation::Change;
  // A full build draws every definition afresh: the ones the user wrote are put back.
  const std::vector<DefinitionEntry> edited = full ? EditedEntries(ws.definitions) : std::vector<DefinitionEntry>{};
  if (!ShowDefinitions(ctx, full)) {
    // A grid with empty slots has no full build: the list shows the entries as they stand.
    if (full && !ws.definitions.ClashFlag) ShowDefinitions(ctx, false);
    return;
  }
  if (!full) return;
  bool changed = RestoreEditedEntries(ws.definitions, edited) > 0;
  // The full build drew a definition of its own for the new word; the chosen one stays.
  for (int i = 1; chosen != nullptr && i <= ws.definitions.EntryCount; ++i) {
    DefinitionEntry& e = ws.definitions.entries[i];
    if (e.answer != chosen->rawWord) continue;
    std::string definition = chosen->definition.substr(0, kMaxDefinitionLength);
    // The full stop is dropped after the cut to kMaxDefinitionLength, so one that the cut leaves
    // at the end goes too.
    if (ws.grid.GridType == gridtype::kScan && !definition.empty() && definition.back() == '.')
      definition.pop_back();
    if (e.definition != definition || e.edited != chosen->edited) changed = true;
    e.definition = std::move(definition);
    e.edited = chosen->edited;
    e.line = chosen->line;
    break;
  }
  if (changed) ShowDefinitions(ctx, false);
}

}  // namespace zg
