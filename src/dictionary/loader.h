#pragma once
// Reading the main dictionary into the word store with the user's filters, and the steps a fill
// start runs after it: excluding recently used words, the shuffle, the anagram reduction and the
// candidate table.
#include <string>

#include "base/clock.h"
#include "base/rng.h"
#include "base/shell.h"
#include "dictionary/word_lists.h"
#include "dictionary/word_store.h"
#include "model/alphabet.h"
#include "model/settings.h"
#include "model/ui_state.h"

namespace zg {

// What a load reads and writes.
struct DictionaryContext {
  WordStore& store;
  const Settings& settings;
  const Alphabet& alphabet;
  const Blacklist& blacklist;
  Shell& shell;
  StatusBarState& status;
  std::string path;  // the dictionary file
};

// FileMissing: no such file, or not a regular file. WrongEncoding: the file is UTF-8, not the
// alphabet's 8-bit code page. NoAlphabet: the language file gave no letters, so no word can be
// told apart. The last two load nothing and tell the user why.
enum class LoadResult { Ok, FileMissing, OutOfOrder, WrongEncoding, NoAlphabet };

// What keeps a dictionary file from loading at all, in Russian with its name; empty when it can
// be read. The start of the file is read to tell UTF-8 from the alphabet's code page.
std::string DictionaryFileFault(const std::string& path, const Alphabet& alphabet);

// Load(full) with every filter; full = false is the start-up variant that only counts lines.
LoadResult LoadDictionary(DictionaryContext& context, bool full);
// Blanks the last `limit` entries of the used-words list in the store.
void ExcludeUsedWords(WordStore& store, const UsedWordsList& used, int limit);
// Seeds rng from the clock once, then n/2 random swaps per length.
void ShuffleWords(WordStore& store, Rng& rng, Clock& clock);
// Keeps only words that have an anagram of the same length.
void ReduceToAnagrams(WordStore& store);
// Copies the lists into the candidate table; more than 120,000 words keep the first 120,000 and
// the user is told once (returns false then).
bool BuildCandidateTable(WordStore& store, Shell& shell);

}  // namespace zg
