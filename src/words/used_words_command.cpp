#include "words/used_words_command.h"

#include <map>
#include <string_view>

#include "base/textfile.h"
#include "dictionary/dictionary_line.h"

namespace zg {

namespace {

// The grid word of an entry in stored form. An anagram entry reads "Word (partner)": the puzzle
// holds the word before the parenthesis.
std::string PuzzleWord(const std::string& answer, const Alphabet& alphabet) {
  std::string_view w = answer;
  size_t open = w.rfind(" (");
  if (open != std::string_view::npos && !w.empty() && w.back() == ')') w = w.substr(0, open);
  std::string stored;
  StoredWord(w, alphabet, stored);
  return stored;
}

}  // namespace

UsedWordsCommandResult AddPuzzleWordsToUsedList(const DefinitionList& definitions,
                                                UsedWordsList& used,
                                                const std::string& dictionaryPath,
                                                const Settings& settings, const Alphabet& alphabet,
                                                Shell& shell) {
  UsedWordsCommandResult result;
  // The list is grouped and numbered, not in dictionary order, so every word still missing is
  // looked for at every line; the dictionary is read once.
  std::map<std::string, bool> pending;  // word -> matched
  for (int i = 1; i <= definitions.EntryCount && i <= kMaxDefinitions; ++i) {
    std::string w = PuzzleWord(definitions.entries[i].answer, alphabet);
    if (!w.empty()) pending.emplace(std::move(w), false);
  }
  LineReader reader;
  if (!reader.open(dictionaryPath)) {
    shell.message(MessageKind::Error, "Основной словарь не найден");
    return result;
  }
  result.dictionaryOpened = true;
  const EntryFilter filter = EntryFilterFromSettings(settings);
  size_t remaining = pending.size();
  std::string_view line;
  DictionaryEntry e;
  while (remaining > 0 && reader.next(line)) {
    if (ParseDictionaryLine(line, reader.lineNumber(), alphabet, e) != LineStatus::Ok) continue;
    if (!PassesEntryTest(e, filter)) continue;
    auto it = pending.find(e.word);
    if (it == pending.end() || it->second) continue;
    it->second = true;
    --remaining;
    switch (AddUsedWord(used, e.word, shell)) {
      case AddUsedResult::Added:
        ++result.added;
        break;
      case AddUsedResult::AlreadyListed:
        ++result.listed;
        break;
      case AddUsedResult::Full:
        break;
    }
  }
  result.notFound = static_cast<int>(remaining);
  return result;
}

}  // namespace zg
