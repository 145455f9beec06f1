/*
 * Scans a dictionary file for words that fit a letter mask. ConvertMask brings the mask to small
 * letters, and SearchDictionary then tests each line for level, word field, length and finally the
 * letters at the fixed positions. A refused mask returns before the file is opened.
 */
#include "dictionary/dictionary_search.h"

#include "base/textfile.h"
#include "dictionary/dictionary_line.h"

namespace zg {

bool ConvertMask(std::string_view mask, const Alphabet& alphabet, std::string& converted) {
  converted.clear();
  if (mask.empty() || mask.size() > static_cast<size_t>(kMaxMaskLength)) return false;
  for (char ch : mask) {
    if (ch == '*') {
      converted += ch;
      continue;
    }
    auto c = static_cast<uint8_t>(ch);
    if (const int p = alphabet.positionOfCapital(c); p > 0) c = alphabet.smallAt(p);
    // Capitals are small letters by now, so position 0 means a character outside the alphabet; one
    // such character discards the whole mask.
    if (alphabet.positionOfSmall(c) == 0) {
      converted.clear();
      return false;
    }
    converted += static_cast<char>(c);
  }
  return true;
}

SearchResult SearchDictionary(const std::string& path, const Alphabet& alphabet,
                              std::string_view mask, char level) {
  SearchResult result;
  if (!ConvertMask(mask, alphabet, result.mask)) {
    result.refused = true;
    return result;
  }
  // The mask c*t gives the fixed positions 0 and 2.
  std::vector<size_t> fixed;
  for (size_t i = 0; i < result.mask.size(); ++i)
    if (result.mask[i] != '*') fixed.push_back(i);

  LineReader reader;
  if (!reader.open(path)) {
    result.missing = true;
    return result;
  }
  std::string_view line;
  std::string word;
  while (reader.next(line) && !line.empty()) {
    const DictionaryFields f = SplitDictionaryLine(line);
    if (level != '0' && !(f.level.size() == 1 && f.level[0] == level)) continue;
    if (!f.hasWordField) continue;
    const std::string_view unquoted = UnquotedWord(f.rawWord);
    // Equal length keeps word[i] below in range; as the mask is not empty, an empty word is
    // dropped here too.
    if (unquoted.size() != result.mask.size()) continue;
    StoredWord(f.rawWord, alphabet, word);
    bool fits = true;
    for (size_t i : fixed) fits = fits && word[i] == result.mask[i];
    if (!fits) continue;
    result.hits.push_back({std::string(f.level), word, std::string(f.definition)});
  }
  return result;
}

}  // namespace zg
