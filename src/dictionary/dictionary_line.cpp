/*
 * Turns a dictionary line into a checked entry and reads from the settings the filter that such
 * entries are tested against. Parsing splits the line, judges the level first and the word after
 * it, and fills the remaining fields last.
 */
#include "dictionary/dictionary_line.h"

#include <string>

namespace zg {

void StoredWord(std::string_view rawWord, const Alphabet& alphabet, std::string& out) {
  out.assign(UnquotedWord(rawWord));
  if (!out.empty()) out[0] = static_cast<char>(alphabet.lowerFirst(static_cast<uint8_t>(out[0])));
}

LineStatus ParseDictionaryLine(std::string_view line, long lineNumber, const Alphabet& alphabet,
                               DictionaryEntry& entry) {
  entry.lineNumber = lineNumber;
  if (line.empty()) return LineStatus::Empty;
  DictionaryFields f = SplitDictionaryLine(line);
  // A line without TABs is all level field: "abc" gives BadLevel, while "5" passes here and ends
  // as NoWord.
  std::optional<int> level = ParseLevel(f.level);
  if (!level) return LineStatus::BadLevel;
  if (!f.hasWordField) return LineStatus::NoWord;
  StoredWord(f.rawWord, alphabet, entry.word);
  if (entry.word.empty()) return LineStatus::NoWord;
  entry.level = *level;
  entry.sections.assign(f.sections);
  entry.rawWord.assign(f.rawWord);
  entry.definition.assign(f.definition);
  return LineStatus::Ok;
}

EntryFilter EntryFilterFromSettings(const Settings& settings) {
  EntryFilter filter;
  filter.mainOn = settings.flag("CheckBox49");
  filter.main = settings.range("TrackBar1");
  for (int k = 1; k <= kSectionCount; ++k) {
    // Section 1 reads CheckBox50 and TrackBar7, section 8 CheckBox57 and TrackBar14.
    filter.sectionOn[k] = settings.flag("CheckBox" + std::to_string(49 + k));
    filter.sectionRange[k] = settings.range("TrackBar" + std::to_string(6 + k));
  }
  filter.definedOnly = settings.flag("CheckBox58");
  return filter;
}

}  // namespace zg
