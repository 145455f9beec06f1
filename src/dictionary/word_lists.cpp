/*
 * Keeps the small word files of the program: the used words, the blacklist and the proverbs. The
 * readers append line by line to the caller's list and do not clear it first. The blacklist is
 * then turned into a matcher, which folds the listed words and the checked text through one byte
 * table, so both sides compare by equal bytes. Used words go through a full cycle of reading,
 * adding with a duplicate check and writing back the newest ones.
 */
#include "dictionary/word_lists.h"

#include <algorithm>
#include <charconv>

#include "base/textfile.h"

namespace zg {

void ReadUsedWords(const std::string& path, UsedWordsList& list) {
  LineReader reader;
  if (!reader.open(path)) return;
  std::string_view line;
  // The size is tested before the next line is read. The cut counts the leading TAB, so 17
  // characters leave at most 16 for the word.
  while (list.entries.size() < static_cast<size_t>(kMaxUsedWords) && reader.next(line))
    list.entries.emplace_back(line.substr(0, kMaxUsedEntryChars));
}

void ReadBlacklist(const std::string& path, Blacklist& list) {
  LineReader reader;
  if (!reader.open(path)) return;
  std::string_view line;
  while (reader.next(line)) list.words.emplace_back(line);
}

BlacklistMatcher::BlacklistMatcher(const Blacklist& list, const Alphabet& alphabet) {
  constexpr uint8_t kSmallYo = 0xB8, kSmallYe = 0xE5;  // ё, е (Windows-1251)
  for (int k = 1; k <= alphabet.count; ++k) {
    fold_[alphabet.smallAt(k)] = alphabet.smallAt(k);
    fold_[alphabet.capitalAt(k)] = alphabet.smallAt(k);
  }
  // Only the table's values change here, not its indexes, so small ё and capital Ё both end at е.
  if (alphabet.language == 0) {
    for (auto& f : fold_)
      if (f == kSmallYo) f = kSmallYe;
  }
  for (const std::string& w : list.words) {
    std::string folded;
    for (char c : w) {
      const uint8_t f = fold_[static_cast<uint8_t>(c)];
      // A byte outside the alphabet stays as it is, so folding does not change a word's length.
      folded.push_back(static_cast<char>(f ? f : static_cast<uint8_t>(c)));
    }
    if (!folded.empty()) words_.insert(std::move(folded));
  }
}

bool BlacklistMatcher::holdsListedWord(std::string_view text) const {
  if (words_.empty()) return false;
  std::string word;
  // The extra pass at i == size gives f = 0 and closes the last word, which has no delimiter after
  // it. With a Russian alphabet "Ёлка, дом" is looked up as "елка", then "дом".
  for (size_t i = 0; i <= text.size(); ++i) {
    const uint8_t f = i < text.size() ? fold_[static_cast<uint8_t>(text[i])] : 0;
    if (f) {
      word.push_back(static_cast<char>(f));
      continue;
    }
    if (!word.empty() && words_.count(word)) return true;
    word.clear();
  }
  return false;
}

bool WriteUsedWords(const std::string& path, const UsedWordsList& list, int limit,
                    std::string* error) {
  const size_t n = list.entries.size();
  // A limit of zero or less writes an empty file. With 5 entries and a limit of 3, the third to
  // fifth are written.
  const size_t keep = limit > 0 ? std::min(n, static_cast<size_t>(limit)) : 0;
  const std::vector<std::string> last(list.entries.end() - static_cast<long>(keep),
                                      list.entries.end());
  return WriteLinesAtomic(path, last, error);
}

AddUsedResult AddUsedWord(UsedWordsList& list, std::string_view word, Shell& shell) {
  std::string entry = "\t";
  entry.append(word);
  // Looking for a duplicate comes before the size test, so a listed word gives AlreadyListed even
  // when the list is full.
  if (std::find(list.entries.begin(), list.entries.end(), entry) != list.entries.end())
    return AddUsedResult::AlreadyListed;
  if (list.entries.size() >= static_cast<size_t>(kMaxUsedWords)) {
    if (!list.overflowReported) {
      shell.message(MessageKind::Warning,
                    "Переполнен буфер контроля повторяемости слов. Работа текущего сеанса "
                    "потеряна не будет, однако контроль повторяемости слов отключен. Следующий "
                    "кроссворд следует составлять после перезапуска программы");
      list.overflowReported = true;
    }
    return AddUsedResult::Full;
  }
  list.entries.push_back(std::move(entry));
  return AddUsedResult::Added;
}

bool ReadProverbs(const std::string& path, std::vector<Proverb>& proverbs) {
  LineReader reader;
  if (!reader.open(path)) return false;
  std::string_view line;
  while (reader.next(line)) {
    const size_t t1 = line.find('\t');
    std::string_view count = line.substr(0, t1);
    while (!count.empty() && count.front() == ' ') count.remove_prefix(1);
    while (!count.empty() && count.back() == ' ') count.remove_suffix(1);
    Proverb p;
    const auto [end, ec] =
        std::from_chars(count.data(), count.data() + count.size(), p.letterCount);
    // The number must fill the whole trimmed field: "12a" drops the line. A line with a number but
    // no TAB is kept with empty texts.
    if (count.empty() || ec != std::errc() || end != count.data() + count.size()) continue;
    if (t1 != std::string_view::npos) {
      const std::string_view rest = line.substr(t1 + 1);
      const size_t t2 = rest.find('\t');
      p.gridText.assign(rest.substr(0, std::min<size_t>(t2, kMaxProverbChars)));
      if (t2 != std::string_view::npos) {
        const std::string_view shown = rest.substr(t2 + 1);
        p.shownText.assign(shown.substr(0, std::min<size_t>(shown.find('\t'), kMaxProverbChars)));
      }
    }
    proverbs.push_back(std::move(p));
  }
  return true;
}

std::vector<std::string> ProverbRows(const std::vector<Proverb>& proverbs) {
  std::vector<std::string> rows;
  for (size_t i = 0; i < proverbs.size(); ++i) {
    // Only neighbours are compared: counts 5, 5, 7 give two headings, while 5, 7, 5 give three.
    if (i == 0 || proverbs[i].letterCount != proverbs[i - 1].letterCount)
      rows.push_back(std::to_string(proverbs[i].letterCount));
    rows.push_back(proverbs[i].shownText);
  }
  return rows;
}

}  // namespace zg
