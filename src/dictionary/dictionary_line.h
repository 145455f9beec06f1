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
  bool definedOnly = false;                                // CheckBox58: lines with a definition
};

// Whether a definition field says anything (a field of blanks says nothing).
inline bool HasDefinition(std::string_view definition) {
  return definition.find_first_not_of(' ') != std::string_view::npos;
}

// Splits at the first three TABs; never fails. Inline, with ParseLevel, because the loader calls
// both for every line of the dictionary.
inline DictionaryFields SplitDictionaryLine(std::string_view line) {
  DictionaryFields f;
  // Level and sections are a few bytes: a byte loop finds their TABs faster than a library
  // search; the word's end is searched with find.
  size_t t1 = 0;
  while (t1 < line.size() && line[t1] != '\t') ++t1;
  f.level = line.substr(0, t1);
  if (t1 == line.size()) return f;
  size_t t2 = t1 + 1;
  while (t2 < line.size() && line[t2] != '\t') ++t2;
  f.sections = line.substr(t1 + 1, t2 - t1 - 1);
  if (t2 == line.size()) return f;
  f.hasWordField = true;
  const size_t t3 = line.find('\t', t2 + 1);
  if (t3 == std::string_view::npos) {
    f.rawWord = line.substr(t2 + 1);
    return f;
  }
  f.rawWord = line.substr(t2 + 1, t3 - t2 - 1);
  f.definition = line.substr(t3 + 1, kMaxDefinitionChars);
  return f;
}

// The level of a level field: a decimal number (surrounding spaces and a sign allowed), or 7 for
// any two characters; false otherwise. (A plain bool and int out: the loader's hot path.)
inline bool ParseLevelInto(std::string_view field, int& level) {
  if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') {
    level = field[0] - '0';
    return true;
  }
  // Two characters of any kind are level 7, even "10".
  if (field.size() == 2) {
    level = kTwoCharacterLevel;
    return true;
  }
  const size_t b = field.find_first_not_of(' ');
  if (b == std::string_view::npos) return false;
  field = field.substr(b, field.find_last_not_of(' ') - b + 1);
  bool negative = false;
  if (field[0] == '+' || field[0] == '-') {
    negative = field[0] == '-';
    field.remove_prefix(1);
  }
  // Nine digits cannot overflow an int.
  if (field.empty() || field.size() > 9) return false;
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  level = negative ? -value : value;
  return true;
}

inline std::optional<int> ParseLevel(std::string_view field) {
  int level = 0;
  if (!ParseLevelInto(field, level)) return std::nullopt;
  return level;
}
// The word field without its surrounding double quotes (each one removed when present).
inline std::string_view UnquotedWord(std::string_view rawWord) {
  if (!rawWord.empty() && rawWord.front() == '"') rawWord.remove_prefix(1);
  if (!rawWord.empty() && rawWord.back() == '"') rawWord.remove_suffix(1);
  return rawWord;
}
// The word field without its double quotes and with its first letter lowered (Alphabet).
void StoredWord(std::string_view rawWord, const Alphabet& alphabet, std::string& out);

// Parses into entry, reusing its strings; on any status but Ok the entry's fields are
// unspecified except lineNumber.
LineStatus ParseDictionaryLine(std::string_view line, long lineNumber, const Alphabet& alphabet,
                               DictionaryEntry& entry);

EntryFilter EntryFilterFromSettings(const Settings& settings);
// Main-dictionary entries by CheckBox49 and TrackBar1; otherwise the first enabled section whose
// digit occurs in the sections field and whose range admits the level.
inline bool PassesEntryTest(int level, std::string_view sections, const EntryFilter& filter) {
  if (sections.empty()) return filter.mainOn && filter.main.contains(level);
  for (int k = 1; k <= kSectionCount; ++k) {
    if (filter.sectionOn[k] && filter.sectionRange[k].contains(level) &&
        sections.find(static_cast<char>('0' + k)) != std::string_view::npos)
      return true;
  }
  return false;
}
inline bool PassesEntryTest(const DictionaryEntry& entry, const EntryFilter& filter) {
  return PassesEntryTest(entry.level, entry.sections, filter);
}

}  // namespace zg
