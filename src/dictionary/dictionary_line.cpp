#include "dictionary/dictionary_line.h"

#include <string>

namespace zg {

DictionaryFields SplitDictionaryLine(std::string_view line) {
  DictionaryFields f;
  size_t t1 = line.find('\t');
  if (t1 == std::string_view::npos) {
    f.level = line;
    return f;
  }
  f.level = line.substr(0, t1);
  size_t t2 = line.find('\t', t1 + 1);
  if (t2 == std::string_view::npos) {
    f.sections = line.substr(t1 + 1);
    return f;
  }
  f.sections = line.substr(t1 + 1, t2 - t1 - 1);
  f.hasWordField = true;
  size_t t3 = line.find('\t', t2 + 1);
  if (t3 == std::string_view::npos) {
    f.rawWord = line.substr(t2 + 1);
    return f;
  }
  f.rawWord = line.substr(t2 + 1, t3 - t2 - 1);
  f.definition = line.substr(t3 + 1, kMaxDefinitionChars);
  return f;
}

std::optional<int> ParseLevel(std::string_view field) {
  // Two characters of any kind are level 7, even "10".
  if (field.size() == 2) return kTwoCharacterLevel;
  size_t b = field.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::nullopt;
  size_t e = field.find_last_not_of(' ');
  field = field.substr(b, e - b + 1);
  bool negative = false;
  if (field[0] == '+' || field[0] == '-') {
    negative = field[0] == '-';
    field.remove_prefix(1);
  }
  // Nine digits cannot overflow an int.
  if (field.empty() || field.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::string_view UnquotedWord(std::string_view rawWord) {
  if (!rawWord.empty() && rawWord.front() == '"') rawWord.remove_prefix(1);
  if (!rawWord.empty() && rawWord.back() == '"') rawWord.remove_suffix(1);
  return rawWord;
}

void StoredWord(std::string_view rawWord, const Alphabet& alphabet, std::string& out) {
  out.assign(UnquotedWord(rawWord));
  if (!out.empty()) out[0] = static_cast<char>(alphabet.lowerFirst(static_cast<uint8_t>(out[0])));
}

LineStatus ParseDictionaryLine(std::string_view line, long lineNumber, const Alphabet& alphabet,
                               DictionaryEntry& entry) {
  entry.lineNumber = lineNumber;
  if (line.empty()) return LineStatus::Empty;
  DictionaryFields f = SplitDictionaryLine(line);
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
    filter.sectionOn[k] = settings.flag("CheckBox" + std::to_string(49 + k));
    filter.sectionRange[k] = settings.range("TrackBar" + std::to_string(6 + k));
  }
  return filter;
}

bool PassesEntryTest(int level, std::string_view sections, const EntryFilter& filter) {
  if (sections.empty()) return filter.mainOn && filter.main.contains(level);
  for (int k = 1; k <= kSectionCount; ++k) {
    if (filter.sectionOn[k] &&
        sections.find(static_cast<char>('0' + k)) != std::string_view::npos &&
        filter.sectionRange[k].contains(level))
      return true;
  }
  return false;
}

}  // namespace zg
