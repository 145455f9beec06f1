/*
 * Lets the user's own definitions replace those of the dictionary, outlive a full rebuild of the
 * list and, on request, enter the dictionary file. EditDefinition changes an entry and marks it;
 * the marks are what EditedEntries collects before a rebuild and RestoreEditedEntries sets again
 * after it, matching by answer. AddClueToDictionary works apart from the list, on the file alone.
 */
#include "words/clue_editing.h"

#include <algorithm>

#include "dictionary/dictionary_document.h"
#include "dictionary/dictionary_line.h"

namespace zg {

int DefinitionsRowEntry(const DefinitionRows& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.entryOfRow.size())) return 0;
  return rows.entryOfRow[static_cast<size_t>(row)];
}

bool EditDefinition(DefinitionsContext& ctx, int row, const std::string& text) {
  const int index = DefinitionsRowEntry(ctx.window, row);
  if (index < 1 || index > ctx.list.EntryCount) return false;
  std::string clean;
  // One record per line, fields split by TAB: the text must not break either.
  for (char c : text) {
    // Dropped rather than blanked, so that a CR LF pair gives one blank and not two.
    if (c == '\r') continue;
    clean.push_back(c == '\t' || c == '\n' ? ' ' : c);
  }
  const size_t first = clean.find_first_not_of(' ');
  // For two blanks, "ab" and a blank, first is 2 and the last letter is at 3, so 3 - 2 + 1 = 2
  // characters stay. Text of blanks alone becomes an empty definition, still marked as edited.
  clean = first == std::string::npos ? std::string() : clean.substr(first, clean.find_last_not_of(' ') - first + 1);
  if (clean.size() > static_cast<size_t>(kMaxDefinitionLength)) clean.resize(kMaxDefinitionLength);
  DefinitionEntry& e = ctx.list.entries[static_cast<size_t>(index)];
  e.definition = std::move(clean);
  e.edited = true;
  // Regroups without reading the dictionary, which would draw the definitions afresh. The sorting
  // may swap entries, so e must not be used after this call.
  ShowDefinitions(ctx, false);
  return true;
}

std::vector<DefinitionEntry> EditedEntries(const DefinitionList& list) {
  std::vector<DefinitionEntry> out;
  const int n = std::clamp(list.EntryCount, 0, kMaxDefinitions);
  for (int i = 1; i <= n; ++i)
    if (list.entries[static_cast<size_t>(i)].edited) out.push_back(list.entries[static_cast<size_t>(i)]);
  return out;
}

int RestoreEditedEntries(DefinitionList& list, const std::vector<DefinitionEntry>& kept) {
  int restored = 0;
  const int n = std::clamp(list.EntryCount, 0, kMaxDefinitions);
  for (int i = 1; i <= n; ++i) {
    DefinitionEntry& e = list.entries[static_cast<size_t>(i)];
    for (const DefinitionEntry& k : kept) {
      // Answers must agree byte for byte. Number, slot and level stay those of the new build.
      if (k.answer != e.answer) continue;
      e.definition = k.definition;
      e.edited = true;
      // Counts list entries, not kept ones; if two kept entries share an answer, the first is
      // used.
      ++restored;
      break;
    }
  }
  return restored;
}

ClueToDictionary AddClueToDictionary(const std::string& path, const Alphabet& alphabet,
                                     const std::string& rawWord, const std::string& definition,
                                     std::string& error) {
  error.clear();
  if (definition.empty()) {
    error = "Пустое определение в словарь не вносится";
    return ClueToDictionary::Failed;
  }
  DictionaryDocument document;
  std::string where;
  switch (document.open(path, alphabet, &where)) {
    case DictionaryDocument::OpenResult::Ok:
      break;
    case DictionaryDocument::OpenResult::Missing:
      error = "Словарь «" + path + "» не найден";
      return ClueToDictionary::Failed;
    case DictionaryDocument::OpenResult::Damaged:
      error = "Словарь «" + path + "» не прочитан: " + DamagedDictionaryMessage() +
              (where.empty() ? std::string() : " (" + where + ")");
      return ClueToDictionary::Failed;
  }
  std::string stored, other;
  // Words are compared in their stored form, so different spellings that share it count as one
  // word.
  StoredWord(rawWord, alphabet, stored);
  EntryFields entry{"1", "", rawWord, definition, true};
  bool seen = false;
  for (int i = 0; i < document.lineCount(); ++i) {
    const EntryFields f = document.fields(i);
    StoredWord(f.word, alphabet, other);
    if (other != stored) continue;
    // Nothing has been written yet, so the file stays untouched. The search goes on past the first
    // line of the word because the same definition may stand in a later one.
    if (f.definition == definition) return ClueToDictionary::AlreadyThere;
    if (!seen) {
      // If the word's lines have levels 2 and 3 in that order, the new line gets 2.
      entry.level = f.level;
      entry.sections = f.sections;
      entry.word = f.word;  // written as the dictionary writes it
      seen = true;
    }
  }
  // save runs only if add succeeded; a failure that gives no reason gets the general message
  // below.
  if (document.add(entry, error) < 0 || !document.save(path, error)) {
    if (error.empty()) error = "Словарь «" + path + "» не записан";
    return ClueToDictionary::Failed;
  }
  return ClueToDictionary::Added;
}

}  // namespace zg
