#pragma once
// Editing a definition by hand in the definitions window: the text the user writes replaces the
// dictionary's for that answer, is kept in the grid file and survives later rebuilds of the list.
#include <string>
#include <vector>

#include "model/alphabet.h"
#include "words/definition_list.h"
#include "words/definitions.h"

namespace zg {

// The entry a row of the definitions window shows, 0 for headings, blank and summary rows.
int DefinitionsRowEntry(const DefinitionRows& rows, int row);

// The user's text for the entry a row shows (8-bit code page): line breaks and TABs become
// blanks, blanks at both ends go, at most 300 characters are kept. The entry is marked as
// edited and the list is shown again. False when the row shows no entry.
bool EditDefinition(DefinitionsContext& ctx, int row, const std::string& text);

// The edited entries of a list, to put back after a full build drew the definitions afresh.
std::vector<DefinitionEntry> EditedEntries(const DefinitionList& list);
// Every entry whose answer is that of a kept one takes its definition and mark again. Returns
// how many entries were restored.
int RestoreEditedEntries(DefinitionList& list, const std::vector<DefinitionEntry>& kept);

// Puts a definition the user wrote into a dictionary file as a line of its own, after the
// other lines of the same word (their level and sections taken from the first of them, else
// level 1 of the main dictionary), so that later fills and the alternative choice window offer
// it. The file is rewritten atomically, every other line byte for byte.
enum class ClueToDictionary { Added, AlreadyThere, Failed };
// rawWord: the answer as written (capital, quotes kept); both in the 8-bit code page. On Failed
// `error` says why in Russian (UTF-8) and the file is as it was.
ClueToDictionary AddClueToDictionary(const std::string& path, const Alphabet& alphabet,
                                     const std::string& rawWord, const std::string& definition,
                                     std::string& error);

}  // namespace zg
