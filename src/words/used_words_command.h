#pragma once
// "Внести в список": the words of the current puzzle join the used-words list, so that the next
// puzzles avoid them.
#include <string>

#include "base/shell.h"
#include "dictionary/word_lists.h"
#include "model/alphabet.h"
#include "model/settings.h"
#include "words/definition_list.h"

namespace zg {

struct UsedWordsCommandResult {
  bool dictionaryOpened = false;
  int added = 0;     // new entries
  int listed = 0;    // words that were in the list already
  int notFound = 0;  // words of the definitions list no accepted dictionary line holds
};

// Walks the main dictionary once and adds, in file order, every word of entries 1..EntryCount
// that an accepted line holds (the entry test of the current level and section settings).
// A full list refuses the 2001st entry with its message, shown once.
UsedWordsCommandResult AddPuzzleWordsToUsedList(const DefinitionList& definitions,
                                                UsedWordsList& used,
                                                const std::string& dictionaryPath,
                                                const Settings& settings, const Alphabet& alphabet,
                                                Shell& shell);

}  // namespace zg
