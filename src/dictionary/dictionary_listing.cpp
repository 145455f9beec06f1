/*
 * Lists the dictionary lines of one letter that pass the user's settings. The letter index in the
 * word store gives the range of lines, and the file itself is read again from its start up to the
 * end of that range. Each line then goes through a chain of tests, from level and sections to
 * letters and fragments, and what remains becomes a row with the word as written and its
 * definition.
 */
#include "dictionary/dictionary_listing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_line.h"

namespace zg {

namespace {

// The letters the vowel restriction of Edit2 forbids (Russian only).
std::array<bool, 256> ForbiddenLetters(const std::string& edit2) {
  std::array<bool, 256> table{};
  static constexpr std::array<std::pair<const char*, const char*>, 4> kLists = {{
      {"А", "оиеёуюыяэ"},
      {"О", "аиеёуюыяэ"},
      {"И", "аоеёуюыяэ"},
      {"Е", "аоёиуюыяэ"},
  }};
  for (const auto& [vowel, others] : kLists) {
    // Only the first character of Edit2 counts, and an empty Edit2 leaves the whole table false.
    if (edit2.substr(0, 1) != Cp(vowel)) continue;
    for (char c : Cp(others)) table[static_cast<uint8_t>(c)] = true;
  }
  return table;
}

// Cuts each piece to `limit` characters: with a limit of 3, "абвг,,де" gives "абв" and "де". Empty
// pieces are dropped, since an empty fragment would be found in every word.
std::vector<std::string> FragmentsOf(const std::string& edit3, size_t limit) {
  std::vector<std::string> fragments;
  size_t start = 0;
  while (start <= edit3.size()) {
    size_t comma = edit3.find(',', start);
    // Replacing npos by the size also ends the loop; npos + 1 would wrap to 0 and start over.
    if (comma == std::string::npos) comma = edit3.size();
    std::string piece = edit3.substr(start, std::min(comma - start, limit));
    if (!piece.empty()) fragments.push_back(std::move(piece));
    start = comma + 1;
  }
  return fragments;
}

}  // namespace

bool ListDictionaryLetter(const ListingRequest& request, const WordStore& store,
                          const Settings& settings, const Alphabet& alphabet,
                          std::vector<ListedWord>& rows) {
  // Cleared before the file is opened, so a false result comes with an empty list.
  rows.clear();
  LineReader reader;
  if (!FileExists(request.path) || !reader.open(request.path)) return false;
  const int letter = std::clamp(request.letter, 1, kMaxAlphabetLetters);
  const long first = store.viewerLetterIndex[letter];
  const long last = store.viewerLetterIndex[letter + 1];

  const EntryFilter filter = EntryFilterFromSettings(settings);
  const std::string& edit1 = settings.text("Edit1");
  const std::array<bool, 256> forbidden =
      alphabet.language == 0 ? ForbiddenLetters(settings.text("Edit2")) : std::array<bool, 256>{};
  const std::vector<std::string> fragments =
      FragmentsOf(settings.text("Edit3"), static_cast<size_t>(std::max(1, request.fragmentChars)));
  const bool anagrams = settings.flag("CheckBox4");

  long lineNumber = 0;
  std::string_view line;
  std::string word, previous;
  while (reader.next(line)) {
    ++lineNumber;
    if (lineNumber <= first) continue;
    if (lineNumber > last) break;
    if (line.empty()) continue;
    const DictionaryFields fields = SplitDictionaryLine(line);
    int level = 0;
    if (!ParseLevelInto(fields.level, level)) continue;
    const std::string_view unquoted = UnquotedWord(fields.rawWord);
    if (unquoted.empty() || !PassesEntryTest(level, fields.sections, filter)) continue;
    // The unquoted word is known not to be empty, so the raw field has a first character.
    if (!edit1.empty() && fields.rawWord[0] != edit1[0]) continue;
    StoredWord(fields.rawWord, alphabet, word);
    bool rejected = false;
    for (char c : word) rejected = rejected || forbidden[static_cast<uint8_t>(c)];
    if (rejected) continue;
    if (!fragments.empty() &&
        std::none_of(fragments.begin(), fragments.end(),
                     [&](const std::string& f) { return word.find(f) != std::string::npos; }))
      continue;
    // With CheckBox4 on, a word is listed once for a run of equal lines and only if the store
    // holds it; otherwise each meaning gets its own row.
    if (anagrams) {
      if (word == previous) continue;
      const int length = static_cast<int>(word.size());
      // The length is the index into store.words, so it must be checked before the lookup.
      if (length < kMinListedLength || length > kMaxListedLength) continue;
      const auto& list = store.words[length];
      if (std::find(list.begin(), list.end(), word) == list.end()) continue;
      previous = word;
    }
    // The fields are views into the line being read, so the row takes its own copies.
    rows.push_back({std::string(fields.rawWord), std::string(fields.definition)});
  }
  return true;
}

}  // namespace zg
