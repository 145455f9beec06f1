#pragma once
// The word operations over the workspace, shared by the desktop and the command-line tool: the
// definitions and the menus after a word was deleted, inserted or changed.
#include "fill/workspace.h"
#include "words/definitions.h"
#include "words/word_operations.h"

namespace zg {

DefinitionsContext WordDefinitionsContext(Workspace& ws);

// The dictionary lines that fit the target, with the level range and sections of the settings.
bool BuildWorkspaceAlternatives(Workspace& ws, const WordTarget& target, Alternatives& out,
                                std::string& error);

// After a word operation: the definitions are rebuilt (regrouped after a change) and, with
// "Ручное заполнение" checked, the menus follow the completeness test. A full build draws the
// definitions of the other answers afresh, so the line the user chose keeps its definition.
void FinishWordOperation(Workspace& ws, WordOperation mode, const AlternativeLine* chosen);

// The completeness test's menus: a complete grid enables the definitions and the picture and
// disables "Заполнить"; an incomplete one the opposite.
void ApplyCompleteness(Workspace& ws);

}  // namespace zg
