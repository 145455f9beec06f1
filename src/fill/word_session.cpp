#include "fill/word_session.h"

#include <string_view>

#include "dictionary/dictionary_line.h"

namespace zg {

DefinitionsContext WordDefinitionsContext(Workspace& ws) {
  return DefinitionsContext{ws.grid,     ws.definitions, ws.definitionsWindow, ws.settings,
                            ws.alphabet, ws.store,       ws.dictionaryPath,    ws.rng,
                            *ws.clock,   *ws.shell,      ws.commands};
}

bool BuildWorkspaceAlternatives(Workspace& ws, const WordTarget& target, Alternatives& out,
                                std::string& error) {
  return BuildAlternatives(ws.grid, target, ws.dictionaryPath, ws.alphabet,
                           EntryFilterFromSettings(ws.settings), out, error);
}

void ApplyCompleteness(Workspace& ws) {
  const bool complete = GridComplete(ws.grid);
  for (std::string_view name : {"Opr_Btn", "N9", "N10", "WMFPreview", "ToolButton13"})
    if (ws.commands.has(name)) ws.commands.setEnabled(name, complete);
  for (std::string_view name : {"Solve_Btn", "N44"})
    if (ws.commands.has(name)) ws.commands.setEnabled(name, !complete);
}

void FinishWordOperation(Workspace& ws, WordOperation mode, const AlternativeLine* chosen) {
  if (ws.commands.has("N56") && ws.commands.checked("N56")) ApplyCompleteness(ws);
  ws.grid.GridFilled = GridComplete(ws.grid);
  DefinitionsContext ctx = WordDefinitionsContext(ws);
  const bool full = mode != WordOperation::Change;
  ShowDefinitions(ctx, full);
  if (!full || chosen == nullptr) return;
  // The full build drew a definition of its own for the new word; the chosen one stays.
  for (int i = 1; i <= ws.definitions.EntryCount; ++i) {
    DefinitionEntry& e = ws.definitions.entries[i];
    if (e.answer != chosen->rawWord) continue;
    if (e.definition == chosen->definition) return;
    e.definition = chosen->definition.substr(0, kMaxDefinitionLength);
    if (ws.grid.GridType == gridtype::kScan && !e.definition.empty() && e.definition.back() == '.')
      e.definition.pop_back();
    e.line = chosen->line;
    ShowDefinitions(ctx, false);
    return;
  }
}

}  // namespace zg
