/*
 * Holds a dictionary file in memory as lines with their endings and edits it by first-letter
 * groups. Opening splits the text, checks that the groups follow the alphabet and builds an index
 * of group boundaries. An edit checks the typed fields, turns them into a line and places it with
 * the help of that index. The line text is the only store: fields are split out of it afresh
 * whenever they are needed. Boundaries are line numbers, so an insertion or removal must rebuild
 * them before the next lookup.
 */
#include "dictionary/dictionary_document.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_line.h"

namespace zg {

namespace {

// A TAB would shift the fields of the written line and a line break would cut it in two, so
// CheckEntry refuses both.
bool HasBreak(std::string_view s) {
  return s.find_first_of("\t\r\n") != std::string_view::npos;
}

// The word in alphabet order: each letter by its position in the alphabet, anything else after
// every letter by its code; capitals and small letters alike.
std::vector<int> AlphabetKey(const Alphabet& alphabet, std::string_view rawWord) {
  std::vector<int> key;
  for (char ch : UnquotedWord(rawWord)) {
    const auto c = static_cast<uint8_t>(ch);
    int p = alphabet.positionOfSmall(c);
    if (p == 0) p = alphabet.positionOfCapital(c);
    key.push_back(p > 0 ? p : kMaxLetters + 1 + c);
  }
  return key;
}

}  // namespace

// An empty word also gives 0. The result serves directly as a group number, and open treats 0 as
// damage.
int FirstLetterPosition(const Alphabet& alphabet, std::string_view rawWord) {
  const std::string_view word = UnquotedWord(rawWord);
  if (word.empty()) return 0;
  const auto c = static_cast<uint8_t>(word[0]);
  const int p = alphabet.positionOfCapital(c);
  return p > 0 ? p : alphabet.positionOfSmall(c);
}

std::string DamagedDictionaryMessage() {
  return "Словарь испорчен или не \n\rсоответствует выбранному языку";
}

EntryFields FieldsOfLine(std::string_view line) {
  EntryFields e;
  const DictionaryFields f = SplitDictionaryLine(line);
  // A two-character level such as "10" is shown as "7", which CheckEntry refuses, so the user has
  // to enter a level from 1 to 5 before the entry can be written.
  e.level.assign(f.level.size() == 2 ? std::string_view("7") : f.level);
  e.sections.assign(f.sections);
  e.word.assign(f.rawWord);
  // The whole rest of the line: the editor shows and keeps what the file holds.
  const size_t t1 = line.find('\t');
  // A missing TAB is passed on as npos. Searching on from npos + 1 would wrap to 0 and find the
  // first TAB again.
  const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
  const size_t t3 = t2 == std::string_view::npos ? t2 : line.find('\t', t2 + 1);
  // A third TAB with nothing after it still sets the flag and leaves the definition empty.
  e.hasDefinition = t3 != std::string_view::npos;
  if (e.hasDefinition) e.definition.assign(line.substr(t3 + 1));
  return e;
}

// Reports the first problem found. add and replace call it before they touch a line, and they rely
// on it for a first letter that has a group.
std::string CheckEntry(const EntryFields& e, const Alphabet& alphabet) {
  if (e.level.size() != 1 || e.level[0] < '1' || e.level[0] > '5')
    return "Уровень — одна цифра от 1 до 5";
  for (char c : e.sections)
    if (c < '1' || c > '8') return "Раздел — цифры от 1 до 8 (или пусто для основного словаря)";
  if (HasBreak(e.word) || HasBreak(e.definition))
    return "Поля не могут содержать табуляцию или перевод строки";
  // A field holding only quotes counts as empty too.
  const std::string_view word = UnquotedWord(e.word);
  if (word.empty()) return "Введите слово";
  // Each character is looked up, not just the first: a space or a hyphen is refused unless the
  // alphabet contains it.
  for (char ch : word) {
    const auto c = static_cast<uint8_t>(ch);
    if (alphabet.positionOfCapital(c) == 0 && alphabet.positionOfSmall(c) == 0)
      return "Слово «" + ToUtf8(word, CodePageOfLanguage(alphabet.language)) +
             "» содержит знаки не из алфавита выбранного языка";
  }
  // SplitDictionaryLine cuts definitions at this same length, so its readers would lose the rest
  // of a longer one. 300 characters pass, 301 do not.
  if (e.definition.size() > static_cast<size_t>(kMaxDefinitionChars))
    return "Толкование длиннее " + std::to_string(kMaxDefinitionChars) + " знаков";
  return {};
}

std::string LineOfEntry(const EntryFields& e, const Alphabet& alphabet) {
  std::string word = e.word;
  // An opening quote stays in place and the letter after it becomes the capital.
  const size_t first = !word.empty() && word[0] == '"' ? 1 : 0;
  if (first < word.size()) {
    const int p = FirstLetterPosition(alphabet, word);
    // A letter has the same position in the capital and the small row, so this keeps the word in
    // its group.
    if (p > 0) word[first] = static_cast<char>(alphabet.capitalAt(p));
  }
  std::string line = e.level + '\t' + e.sections + '\t' + word;
  if (!e.definition.empty()) line += '\t' + e.definition;
  return line;
}

DictionaryDocument::OpenResult DictionaryDocument::open(const std::string& path,
                                                        const Alphabet& alphabet,
                                                        std::string* where) {
  std::string content;
  // A file that exists but cannot be read is reported as Missing too.
  if (!FileExists(path) || !ReadFile(path, content)) return OpenResult::Missing;
  std::vector<Line> lines;
  size_t pos = 0;
  // A final line break does not produce an extra empty line: "a\nb\n" gives two lines, "a\nb" also
  // two, the second with no ending.
  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    Line l;
    if (end == std::string::npos) {
      l.text = content.substr(pos);
      pos = content.size();
    } else {
      const bool cr = end > pos && content[end - 1] == '\r';
      l.text = content.substr(pos, end - pos - (cr ? 1 : 0));
      l.ending = cr ? "\r\n" : "\n";
      pos = end + 1;
    }
    lines.push_back(std::move(l));
  }
  // Check the order before anything is replaced: a refused file leaves the editor as it was.
  int current = 1;
  for (size_t i = 0; i < lines.size() && !lines[i].text.empty(); ++i) {
    const int p = FirstLetterPosition(alphabet, SplitDictionaryLine(lines[i].text).rawWord);
    // Letters may repeat or be skipped but not go back: positions 1, 1, 3 open, while 1, 3, 2 are
    // Damaged at the third line.
    if (p == 0 || p < current) {
      if (where) *where = "строка " + std::to_string(i + 1);
      return OpenResult::Damaged;
    }
    current = p;
  }
  // buildIndex reads the alphabet and the lines, so both must be in place before it is called.
  alphabet_ = alphabet;
  lines_ = std::move(lines);
  path_ = path;
  loaded_ = true;
  modified_ = false;
  buildIndex();
  return OpenResult::Ok;
}

void DictionaryDocument::buildIndex() {
  const int count = alphabet_.count;
  boundaries_.assign(count + 2, 0);
  groupEnd_ = 0;
  while (groupEnd_ < static_cast<int>(lines_.size()) && !lines_[groupEnd_].text.empty())
    ++groupEnd_;
  int current = 1;
  for (int i = 0; i < groupEnd_; ++i) {
    const int p = FirstLetterPosition(alphabet_, SplitDictionaryLine(lines_[i].text).rawWord);
    while (current < p) boundaries_[++current] = i;
  }
  while (current <= count) boundaries_[++current] = groupEnd_;
}

// Leaves the boundaries stale; add rebuilds them right after the call.
int DictionaryDocument::insertAt(int index, std::string text) {
  // A new line takes the file's own line ending.
  std::string ending = lines_.empty() ? "\r\n" : lines_.front().ending;
  if (ending.empty()) ending = "\r\n";
  // Inserting after a last line without an ending: that line gets one now.
  if (index == static_cast<int>(lines_.size()) && index > 0 && lines_[index - 1].ending.empty())
    lines_[index - 1].ending = ending;
  lines_.insert(lines_.begin() + index, Line{std::move(text), ending});
  modified_ = true;
  return index;
}

int DictionaryDocument::add(const EntryFields& entry, std::string& error) {
  error = CheckEntry(entry, alphabet_);
  if (!error.empty()) return -1;
  const int k = FirstLetterPosition(alphabet_, entry.word);
  // Both sides are compared in stored form, so quotes and the case of the first letter do not
  // separate meanings of one word.
  const std::string stored = [&] {
    std::string s;
    StoredWord(entry.word, alphabet_, s);
    return s;
  }();
  int at = boundaries_[k + 1];
  std::string other;
  for (int i = boundaries_[k]; i < boundaries_[k + 1]; ++i) {
    StoredWord(SplitDictionaryLine(lines_[i].text).rawWord, alphabet_, other);
    if (other == stored) at = i + 1;
  }
  const int index = insertAt(at, LineOfEntry(entry, alphabet_));
  buildIndex();
  return index;
}

int DictionaryDocument::replace(int index, const EntryFields& entry, std::string& error) {
  error = CheckEntry(entry, alphabet_);
  if (!error.empty()) return -1;
  // An index outside the groups, such as -1, makes this an addition.
  if (index < 0 || index >= groupEnd_) return add(entry, error);
  const std::string line = LineOfEntry(entry, alphabet_);
  if (line == lines_[index].text) return index;  // nothing changed: the line stays as it was
  const int oldLetter =
      FirstLetterPosition(alphabet_, SplitDictionaryLine(lines_[index].text).rawWord);
  if (FirstLetterPosition(alphabet_, entry.word) != oldLetter) {
    // The entry has already passed CheckEntry, so the add after the removal cannot refuse it and
    // lose the line. The returned index counts from the shortened file.
    remove(index);
    return add(entry, error);
  }
  // The first letter is the same, so the boundaries still hold and need no rebuild.
  lines_[index].text = line;
  modified_ = true;
  return index;
}

void DictionaryDocument::remove(int index) {
  if (index < 0 || index >= groupEnd_) return;
  const bool last = index + 1 == static_cast<int>(lines_.size());
  lines_.erase(lines_.begin() + index);
  // The file ended without a line break after the removed line: so does it now.
  if (last && !lines_.empty() && index > 0) lines_[index - 1].ending.clear();
  modified_ = true;
  buildIndex();
}

void DictionaryDocument::sortGroup(int k) {
  if (k < 1 || k > alphabet_.count) return;
  const auto begin = lines_.begin() + boundaries_[k];
  const auto end = lines_.begin() + boundaries_[k + 1];
  // A sort moves whole lines; their endings stay with the positions, so a file that ended
  // without a line break still does.
  std::vector<std::string> endings;
  for (auto it = begin; it != end; ++it) endings.push_back(it->ending);
  std::vector<std::pair<std::vector<int>, Line>> keyed;
  for (auto it = begin; it != end; ++it)
    keyed.emplace_back(AlphabetKey(alphabet_, SplitDictionaryLine(it->text).rawWord), *it);
  // Keys compare element by element, so a word comes before its own extensions. Equal keys, as for
  // capital and small spellings, keep their file order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t i = 0;
  bool changed = false;
  for (auto it = begin; it != end; ++it, ++i) {
    // Compared before the text is moved, so sorting a group already in order does not mark the
    // document modified. Lines move only inside the group, and the boundaries stay valid.
    changed = changed || it->text != keyed[i].second.text;
    it->text = std::move(keyed[i].second.text);
    it->ending = endings[i];
  }
  modified_ = modified_ || changed;
}

bool DictionaryDocument::save(const std::string& path, std::string& error) {
  std::string content;
  for (const Line& l : lines_) {
    content += l.text;
    content += l.ending;
  }
  // On failure the old path and the modified flag stay. On success the document belongs to the new
  // path from now on.
  if (!WriteFileAtomic(path, content, &error)) return false;
  path_ = path;
  modified_ = false;
  return true;
}

}  // namespace zg
