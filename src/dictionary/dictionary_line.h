#pragma once
// One line of a dictionary file: "level TAB sections TAB word [TAB definition]", and the entry
// test that decides by level and sections whether a line takes part in a load. The loader, the
// definitions list and "Внести в список" all read lines through these functions.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/alphabet.h"
#include "model/settings.h"

namespace zg {

inline constexpr int kMaxDefinitionChars = 300;
inline constexpr int kSectionCount = 8;
// A level field of exactly two characters: a level no range admits.
inline constexpr int kTwoCharacterLevel = 7;

// The fields of a line as views into it, before any conversion.
struct DictionaryFields {
  std::string_view level;
  std::string_view sections;
  std::string_view rawWord;     // the word field as written, quotes included
  std::string_view definition;  // the rest after the third TAB, cut to 300 characters
  bool hasWordField = false;    // at least two TABs
};

enum class LineStatus {
  Ok,
  Empty,     // an empty line: ignored without a message
  BadLevel,  // the level field is neither a number nor two characters long
  NoWord,    // fewer than three fields, or an empty word
};

struct DictionaryEntry {
  int level = 0;
  std::string sections;    // the digits of field 2, as text
  std::string word;        // stored form: quotes removed, first letter lowered
  std::string rawWord;     // as written
  std::string definition;  // may be empty
  long lineNumber = 0;     // 1-based position in the file
};

// The level and section settings of the entry test, read once per load.
struct EntryFilter {
  bool mainOn = true;                                      // CheckBox49
  LevelRange main;                                         // TrackBar1
  std::array<bool, kSectionCount + 1> sectionOn{};         // [k] = CheckBox49 + k, k = 1..8
  std::array<LevelRange, kSectionCount + 1> sectionRange;  // [k] = TrackBar6 + k
};

// Splits at the first three TABs; never fails.
DictionaryFields SplitDictionaryLine(std::string_view line);
// A decimal number (surrounding spaces and a sign allowed), or level 7 for any two characters;
// nullopt otherwise.
std::optional<int> ParseLevel(std::string_view field);
// The word field without its surrounding double quotes (each one removed when present).
std::string_view UnquotedWord(std::string_view rawWord);
// The word field without its double quotes and with its first letter lowered (Alphabet).
void StoredWord(std::string_view rawWord, const Alphabet& alphabet, std::string& out);

// Parses into entry, reusing its strings; on any status but Ok the entry's fields are
// unspecified except lineNumber.
LineStatus ParseDictionaryLine(std::string_view line, long lineNumber, const Alphabet& alphabet,
                               DictionaryEntry& entry);

EntryFilter EntryFilterFromSettings(const Settings& settings);
// Main-dictionary entries by CheckBox49 and TrackBar1; otherwise the first enabled section whose
// digit occurs in the sections field and whose range admits the level.
bool PassesEntryTest(int level, std::string_view sections, const EntryFilter& filter);
inline bool PassesEntryTest(const DictionaryEntry& entry, const EntryFilter& filter) {
  return PassesEntryTest(entry.level, entry.sections, filter);
}

}  // namespace zg
