#pragma once
// The dictionary viewer's listing: the lines of one letter's group of the main dictionary that
// the word settings admit, and the counts by length it shows beside them.
#include <string>
#include <vector>

#include "dictionary/word_store.h"
#include "model/alphabet.h"
#include "model/settings.h"

namespace zg {

// One row of the viewer's word list: the word field as written (quotes included) and the
// definition, in the dictionary's code page.
struct ListedWord {
  std::string rawWord;
  std::string definition;
};

struct ListingRequest {
  std::string path;        // the dictionary file of the last full load
  int letter = 1;          // the tab, 1..alphabet count
  int fragmentChars = 15;  // a tab click keeps at most 10 characters of each fragment
};

// Reads the lines of the letter's group, using the viewer's copy of the letter index, and keeps
// those that pass the entry test, the first-letter setting (Edit1, compared with the word as
// written), the vowel restriction (Edit2) and the fragments (Edit3); in anagram mode only words
// that the store kept after the anagram reduction, each once. False when the file cannot be read.
bool ListDictionaryLetter(const ListingRequest& request, const WordStore& store,
                          const Settings& settings, const Alphabet& alphabet,
                          std::vector<ListedWord>& rows);

}  // namespace zg
