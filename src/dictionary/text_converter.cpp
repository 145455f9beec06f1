/*
 * Turns a plain text word list into dictionary lines of level, sections, word and definition
 * divided by tabs. A LineStructure names the separators; it can be built from a template by
 * StructureFromTemplate, and CheckStructure must accept it before any line is parsed.
 * ConvertTextToDictionary brings the text and the separators to the alphabet's code page, passes
 * each line to ParseSourceLine and gathers the results by first letter. Refused lines are reported
 * with their number and reason and do not stop the run. The target is written once, after the last
 * line.
 */
#include "dictionary/text_converter.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_document.h"
#include "dictionary/dictionary_line.h"

namespace zg {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Only a backslash followed by t is turned into a tab; every other backslash stays as typed.
std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 't') {
      out += '\t';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// One converted source line: its level, sections, word and definitions, or why it was refused.
struct Parsed {
  std::string level, sections, word;
  std::vector<std::string> definitions;
  // Empty for an accepted line; when set, the caller ignores the other fields.
  std::string fault;
};

Parsed Refused(const char* fault) {
  Parsed p;
  p.fault = fault;
  return p;
}

// Cuts the fields off the front in the order level, sections, word, definitions. With s1 ";", s2
// "=", s3 ";" and no sections, "3;кот=зверь;ловит мышей" gives level 3, word "Кот" and two
// definitions, because s1 is looked for once, before s3 comes into use.
Parsed ParseSourceLine(std::string_view line, const LineStructure& st, const Alphabet& alphabet) {
  Parsed p;
  std::string_view rest = line;
  // Splits at the first occurrence of the separator. On failure rest stays untouched, which lets a
  // line without s2 use all that remains as its word.
  auto take = [&](const std::string& sep, std::string_view& field) {
    const size_t at = rest.find(sep);
    if (at == std::string_view::npos) return false;
    field = rest.substr(0, at);
    rest.remove_prefix(at + sep.size());
    return true;
  };
  std::string_view field;
  if (st.hasLevel) {
    if (!take(st.s1, field)) return Refused("нет разделителя после уровня");
    field = Trim(field);
    if (field.size() != 1 || field[0] < '1' || field[0] > '5')
      return Refused("уровень должен быть цифрой от 1 до 5");
    p.level.assign(field);
  } else {
    p.level = std::to_string(st.defaultLevel);
  }
  if (st.hasSections) {
    if (!take(st.s4, field)) return Refused("нет разделителя после раздела");
    field = Trim(field);
    // An empty sections field passes, as there is no character to refuse.
    for (char c : field)
      if (c < '1' || c > '8') return Refused("раздел — цифры от 1 до 8");
    p.sections.assign(field);
  }
  std::string_view definitions;
  bool hasDefinitions = take(st.s2, field);
  if (hasDefinitions) {
    definitions = rest;
  } else {
    field = rest;
  }
  field = Trim(field);
  std::string word(field);
  // The letter check looks at the word without its quotes, while the quotes themselves stay in the
  // word that is written.
  const std::string_view bare = UnquotedWord(word);
  if (bare.empty()) return Refused("нет слова");
  for (char ch : bare) {
    const auto c = static_cast<uint8_t>(ch);
    if (alphabet.positionOfCapital(c) == 0 && alphabet.positionOfSmall(c) == 0)
      return Refused("в слове есть знаки не из алфавита");
  }
  // The first letter a capital, the others small, as the dictionary keeps its words.
  const size_t first = word[0] == '"' ? 1 : 0;
  for (size_t i = first; i < word.size(); ++i) {
    const auto c = static_cast<uint8_t>(word[i]);
    // "КОТ" becomes "Кот", and a word with an opening quote gets its capital at index 1.
    if (i == first) {
      if (const int k = alphabet.positionOfSmall(c); k > 0)
        word[i] = static_cast<char>(alphabet.capitalAt(k));
    } else if (const int k = alphabet.positionOfCapital(c); k > 0) {
      word[i] = static_cast<char>(alphabet.smallAt(k));
    }
  }
  p.word = std::move(word);
  if (hasDefinitions) {
    auto addDefinition = [&](std::string_view d) {
      d = Trim(d);
      if (d.empty()) return;
      std::string text(d.substr(0, kMaxDefinitionChars));
      // A tab left inside a definition would read as a field separator in the dictionary line.
      std::replace(text.begin(), text.end(), '\t', ' ');
      p.definitions.push_back(std::move(text));
    };
    // Needs its own branch: an empty separator is found at 0 each time and removes nothing, so the
    // loop below would not end.
    if (st.s3.empty()) {
      addDefinition(definitions);
    } else {
      size_t at;
      while ((at = definitions.find(st.s3)) != std::string_view::npos) {
        addDefinition(definitions.substr(0, at));
        definitions.remove_prefix(at + st.s3.size());
      }
      addDefinition(definitions);
    }
  }
  return p;
}

}  // namespace

// Returns the first fault, or an empty string. An empty s3 is allowed and means that the whole
// tail is one definition.
std::string CheckStructure(const LineStructure& st) {
  if (!st.hasLevel && (st.defaultLevel < 1 || st.defaultLevel > 5)) return "Установите уровень";
  if (st.hasLevel && st.s1.empty()) return "Задайте разделитель 1";
  if (st.hasSections && st.s4.empty()) return "Задайте разделитель 4";
  if (st.s2.empty()) return "Задайте разделитель 2";
  return {};
}

// Reads "{level}\t{word}={definitions}...;" as s1 tab, s2 "=" and s3 ";". The text between two
// fields belongs to the earlier one: s1 follows the level, s4 the sections, s2 the word. The
// result is usable only when error comes back empty.
LineStructure StructureFromTemplate(const std::string& text, int defaultLevel, std::string& error) {
  LineStructure st;
  st.defaultLevel = defaultLevel;
  error.clear();
  const char* names[] = {"{level}", "{sections}", "{word}", "{definitions}"};
  size_t at[4];
  for (int i = 0; i < 4; ++i) at[i] = text.find(names[i]);
  if (at[2] == std::string::npos) {
    error = "в структуре строки нет поля {word}";
    return st;
  }
  st.hasLevel = at[0] != std::string::npos;
  st.hasSections = at[1] != std::string::npos;
  // The fields that are there, in the order they must stand.
  std::vector<int> present;
  for (int i = 0; i < 4; ++i)
    if (at[i] != std::string::npos) present.push_back(i);
  if (at[present[0]] != 0) {
    error = "структура строки должна начинаться с поля";
    return st;
  }
  for (size_t j = 0; j + 1 < present.size(); ++j) {
    const int a = present[j], b = present[j + 1];
    // Must come before the substr below, where at[b] - from would wrap around for fields out of
    // order.
    if (at[b] < at[a]) {
      error = "поля структуры строки идут в порядке {level}, {sections}, {word}, {definitions}";
      return st;
    }
    const size_t from = at[a] + std::string_view(names[a]).size();
    const std::string sep = Unescape(std::string_view(text).substr(from, at[b] - from));
    if (sep.empty()) {
      error = std::string("между полями ") + names[a] + " и " + names[b] + " нет разделителя";
      return st;
    }
    (a == 0 ? st.s1 : a == 1 ? st.s4 : st.s2) = sep;
  }
  const int last = present.back();
  const std::string_view tail =
      std::string_view(text).substr(at[last] + std::string_view(names[last]).size());
  if (last == 3) {
    if (tail.empty()) {
      // A bare "..." with no separator after it is refused as well.
      st.s3.clear();
    } else if (tail.substr(0, 3) == "..." && tail.size() > 3) {
      st.s3 = Unescape(tail.substr(3));
    } else {
      error = "после {definitions} может стоять только «...» и разделитель определений";
    }
  } else if (!tail.empty()) {
    error = "после последнего поля структуры строки не должно быть текста";
  }
  // Runs only when no fault was found above, so the more exact message is kept.
  if (error.empty()) error = CheckStructure(st);
  return st;
}

ConvertResult ConvertTextToDictionary(const std::string& sourcePath, const std::string& targetPath,
                                      const LineStructure& st, const Alphabet& alphabet,
                                      const ConvertOptions& options) {
  ConvertResult r;
  r.error = CheckStructure(st);
  if (!r.error.empty()) return r;
  std::string content;
  if (!FileExists(sourcePath) || !ReadFile(sourcePath, content)) {
    r.error = "не удалось открыть файл «" + sourcePath + "»";
    return r;
  }
  // The byte order mark is removed under every encoding option, else it would stick to the first
  // field; it marks the text as UTF-8 unless Cp1251 was demanded.
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) {
    content.erase(0, 3);
    r.utf8 = options.encoding != SourceEncoding::Cp1251;
  }
  const CodePage cp = CodePageOfLanguage(alphabet.language);
  if (options.encoding == SourceEncoding::Utf8 ||
      (options.encoding == SourceEncoding::Detect && (r.utf8 || LooksLikeUtf8(content))))
    r.utf8 = true;
  // One conversion of the whole text, not one per line.
  if (r.utf8) content = FromUtf8(content, cp);
  // Separators typed in the window or on the command line are UTF-8 like the rest.
  LineStructure local = st;
  // The text is in the code page by now, so a separator outside ASCII has to follow: an en dash is
  // three bytes in UTF-8 but one in Windows-1251 and would not be found.
  for (std::string* s : {&local.s1, &local.s2, &local.s3, &local.s4}) *s = FromUtf8(*s, cp);

  std::vector<std::vector<std::string>> groups(alphabet.count + 1);
  size_t pos = 0;
  long number = 0;
  auto report = [&](int percent) {
    if (options.progress) options.progress(percent);
  };
  report(0);
  int lastPercent = 0;
  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string_view raw(content.data() + pos, end - pos);
    pos = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Blank lines count too, so the number in a rejection matches the source text.
    ++number;
    ++r.linesProcessed;
    if (Trim(raw).empty()) continue;
    Parsed p = ParseSourceLine(raw, local, alphabet);
    if (!p.fault.empty()) {
      r.rejected.push_back("строка " + std::to_string(number) + ": " + ToUtf8(raw, cp) + " — " +
                           p.fault);
      continue;
    }
    auto& group = groups[FirstLetterPosition(alphabet, p.word)];
    const std::string head = p.level + '\t' + p.sections + '\t' + p.word;
    // A word without definitions still gets one line, of three fields; a word with three
    // definitions gets three lines with the same head.
    if (p.definitions.empty()) group.push_back(head);
    for (const std::string& d : p.definitions) group.push_back(head + '\t' + d);
    const int percent = static_cast<int>(pos * 100 / std::max<size_t>(1, content.size()));
    // pos may stand one past the end after the last line, so the value is capped at 99, and 100 is
    // reported only after the write.
    if (percent != lastPercent) report(lastPercent = std::min(percent, 99));
  }
  std::vector<std::string> out;
  for (auto& g : groups)
    for (auto& l : g) out.push_back(std::move(l));
  if (!WriteLinesAtomic(targetPath, out, &r.error)) {
    r.error = "не удалось записать файл «" + targetPath + "»: " + r.error;
    return r;
  }
  // Counts lines, so a word with several definitions adds several.
  r.entriesWritten = static_cast<long>(out.size());
  r.error.clear();
  r.ok = true;
  report(100);
  return r;
}

}  // namespace zg
