#include "dictionary/loader.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_line.h"

namespace zg {

namespace {

constexpr size_t kMaxFragmentChars = 15;

// Lines skipped for one reason: how many and the first line number, told once after the load.
struct SkippedLines {
  long count = 0;
  long first = 0;
  void note(long line) {
    if (count++ == 0) first = line;
  }
};

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

void ReportSkipped(Shell& shell, const std::string& path, const SkippedLines& skipped,
                   const char* what) {
  if (skipped.count == 0) return;
  shell.message(MessageKind::Warning, "В словаре " + FileNameOf(path) + " пропущено строк " + what +
                                          ": " + std::to_string(skipped.count) +
                                          " (первая — строка " + std::to_string(skipped.first) +
                                          ").");
}

// The letters a vowel restriction forbids, as a byte table; empty when Edit2 names none of the
// four vowels.
std::array<bool, 256> ForbiddenVowels(const std::string& edit2) {
  std::array<bool, 256> table{};
  if (edit2.empty()) return table;
  static constexpr std::array<std::pair<const char*, const char*>, 4> kLists = {{
      {"А", "оиеёуюыяэ"},
      {"О", "аиеёуюыяэ"},
      {"И", "аоеёуюыяэ"},
      {"Е", "аоёиуюыяэ"},
  }};
  for (const auto& [vowel, others] : kLists) {
    if (edit2.substr(0, 1) != Cp(vowel)) continue;
    for (char c : Cp(others)) table[static_cast<uint8_t>(c)] = true;
  }
  return table;
}

// Edit3 split at commas, each fragment cut to 15 characters. Every fragment takes part, however
// many there are; an empty one (",," or a trailing comma) would match nothing and is dropped.
std::vector<std::string> Fragments(const std::string& edit3) {
  std::vector<std::string> fragments;
  size_t start = 0;
  while (start <= edit3.size()) {
    size_t comma = edit3.find(',', start);
    if (comma == std::string::npos) comma = edit3.size();
    std::string piece = edit3.substr(start, std::min(comma - start, kMaxFragmentChars));
    if (!piece.empty()) fragments.push_back(std::move(piece));
    start = comma + 1;
  }
  return fragments;
}

// The blacklist as a hash set behind a bit table keyed by the length and four letters of a word:
// nearly every dictionary word misses the table and is never hashed. Same answers as a linear
// search of the list.
class BlacklistSet {
 public:
  // Keeps views into words, which must outlive the set.
  explicit BlacklistSet(const std::vector<std::string>& words) {
    for (const std::string& w : words) {
      if (w.empty()) continue;
      set_.insert(w);
      const size_t b = Bit(static_cast<uint8_t>(w[0]), std::string_view(w).substr(1));
      bits_[b / 64] |= uint64_t{1} << (b % 64);
    }
  }
  // The word given as its first letter and the rest, as the loader holds it.
  bool contains(uint8_t first, std::string_view rest) const {
    const size_t b = Bit(first, rest);
    if (!(bits_[b / 64] >> (b % 64) & 1)) return false;
    std::string word(1, static_cast<char>(first));
    word += rest;
    return set_.count(word) != 0;
  }

 private:
  static size_t Bit(uint8_t first, std::string_view rest) {
    const size_t n = rest.size();
    const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(rest[i])); };
    uint32_t h = static_cast<uint32_t>(n) * 0x9E3779B1u ^ first;
    if (n > 0) h ^= at(0) << 8 | at(n / 2) << 16 | at(n - 1) << 24;
    h *= 0x85EBCA6Bu;
    return h >> 16;
  }
  std::array<uint64_t, 1024> bits_{};
  std::unordered_set<std::string_view> set_;
};

// A word held without touching the heap when it is short, as nearly all are.
class WordBuffer {
 public:
  void set(std::string_view w) {
    if (w.size() <= sizeof small_) {
      CopyShort(small_, w.data(), w.size());
      view_ = std::string_view(small_, w.size());
    } else {
      large_.assign(w);
      view_ = large_;
    }
  }
  void setFirst(char c) { (view_.data() == small_ ? small_ : large_.data())[0] = c; }
  std::string_view view() const { return view_; }

 private:
  char small_[64];
  std::string large_;
  std::string_view view_;
};

// The progress value of a letter advance, rounded half to even.
int LetterProgress(int letterNumber, int letterCount) {
  return static_cast<int>(std::nearbyint((letterNumber * 100.0 + 100.0) / letterCount));
}

void FinishStatus(DictionaryContext& context) {
  context.status.progress = 0;
  context.status.loadingText.clear();
  context.shell.progressChanged();
}

constexpr size_t kEncodingSample = 64 << 10;

}  // namespace

std::string DictionaryFileFault(const std::string& path, const Alphabet& alphabet) {
  LineReader reader;
  if (!reader.open(path)) return "Основной словарь не найден: " + reader.error();
  if (alphabet.count == 0)
    return "Буквы языка неизвестны (файл language.dat пуст или испорчен), поэтому словарь " +
           FileNameOf(path) + " не прочитан.";
  std::string sample;
  std::string_view line;
  // Whole lines only, so that no letter is cut in two.
  while (reader.next(line) && sample.size() + line.size() < kEncodingSample) {
    sample.append(line);
    sample += '\n';
  }
  if (LooksLikeUtf8(sample))
    return "Словарь " + FileNameOf(path) + " записан в кодировке UTF-8, а буквы языка — в " +
           CodePageName(CodePageOfLanguage(alphabet.language)) +
           ". Перекодируйте файл (например, iconv -f UTF-8 -t " +
           CodePageName(CodePageOfLanguage(alphabet.language)) + ").";
  return {};
}

LoadResult LoadDictionary(DictionaryContext& context, bool full) {
  const Settings& settings = context.settings;
  const Alphabet& alphabet = context.alphabet;
  WordStore& store = context.store;
  const bool anagrams = settings.flag("CheckBox4");

  context.status.loadingText = anagrams ? "Грузится словарь с анаграммами" : "Грузится словарь";
  context.shell.progressChanged();

  LineReader reader;
  if (!FileExists(context.path) || !reader.open(context.path)) {
    // The not-found mark is the caller's; the status pane must not keep saying "loading".
    FinishStatus(context);
    return LoadResult::FileMissing;
  }
  // A file of another code page, or no letters to sort it by: nothing would load but garbled
  // words or a "damaged dictionary" that is not damaged.
  if (full) {
    if (const std::string fault = DictionaryFileFault(context.path, alphabet); !fault.empty()) {
      store.clear();
      FinishStatus(context);
      context.shell.message(MessageKind::Error, fault);
      return alphabet.count == 0 ? LoadResult::NoAlphabet : LoadResult::WrongEncoding;
    }
  }

  long lineNumber = 0;
  std::string_view line;

  if (!full) {
    store.clear();
    while (reader.next(line)) ++lineNumber;
    store.linesRead = lineNumber;
    FinishStatus(context);
    return LoadResult::Ok;
  }

  const EntryFilter filter = EntryFilterFromSettings(settings);
  const std::vector<std::string> fragments = Fragments(settings.text("Edit3"));
  const bool useFragments = !fragments.empty();

  const std::string& edit1 = settings.text("Edit1");
  const bool useFirstLetter = !edit1.empty();
  uint8_t firstLetter = 0;
  if (useFirstLetter) {
    // The small form of the chosen letter; code + 32 is that form for А–Я and A–Z, and the
    // alphabet's own pair also covers letters such as Ё where + 32 lands on another letter.
    const uint8_t typed = static_cast<uint8_t>(edit1[0]);
    const uint8_t lowered = alphabet.lowerFirst(typed);
    firstLetter = lowered != typed ? lowered : static_cast<uint8_t>(typed + 32);
  }

  const bool useBlacklist = settings.flag("CheckBox16") && !context.blacklist.words.empty();
  // Views into the caller's list, which outlives the load.
  const BlacklistSet blacklist(context.blacklist.words);
  // "Только слова с определениями": a line counts only with a definition that is not dropped for
  // a blacklisted word (the definitions list drops those lines too).
  const bool definedOnly = filter.definedOnly;
  const BlacklistMatcher definitionBlacklist(useBlacklist ? context.blacklist : Blacklist{},
                                             alphabet);

  // The vowel restriction exists for Russian only.
  const std::array<bool, 256> forbidden =
      alphabet.language == 0 ? ForbiddenVowels(settings.text("Edit2")) : std::array<bool, 256>{};
  bool useVowels = false;
  for (bool b : forbidden) useVowels = useVowels || b;

  // lowerFirst as a table: it is asked once per line.
  std::array<uint8_t, 256> lowerTable{};
  for (int c = 0; c < 256; ++c) lowerTable[c] = alphabet.lowerFirst(static_cast<uint8_t>(c));

  SkippedLines badLevel, noWord;
  // The previous accepted word: its string in the lists, or `unlisted` for a word of one letter
  // or of more than 15, which the lists do not take.
  std::string_view previous;
  WordBuffer unlisted;
  WordBuffer stored;  // the current word for the fragment search
  bool havePrevious = false;
  int letter = 1;
  auto& boundary = store.letterIndex;
  const int letterCount = alphabet.count;
  LoadResult result = LoadResult::Ok;
  // Ends the refill before the anagram reduction below.
  std::optional<WordStore::Refill> refill(std::in_place, store);

  while (reader.next(line)) {
    ++lineNumber;
    if (line.empty()) continue;
    const DictionaryFields fields = SplitDictionaryLine(line);
    int level = 0;
    if (!ParseLevelInto(fields.level, level)) {
      badLevel.note(lineNumber);
      continue;
    }
    const std::string_view unquoted = UnquotedWord(fields.rawWord);
    if (unquoted.empty()) {
      noWord.note(lineNumber);
      continue;
    }
    if (!PassesEntryTest(level, fields.sections, filter)) continue;
    if (definedOnly && (!HasDefinition(fields.definition) ||
                        definitionBlacklist.holdsListedWord(fields.definition)))
      continue;
    // The stored word is `first` followed by `rest`; it is built only when a filter needs it
    // whole or it goes into the lists.
    const uint8_t first = lowerTable[static_cast<uint8_t>(unquoted[0])];
    const std::string_view rest = unquoted.substr(1);
    if (havePrevious && previous.size() == unquoted.size() &&
        static_cast<uint8_t>(previous[0]) == first && previous.substr(1) == rest)
      continue;

    if (letterCount == 0 || first != alphabet.smallAt(letter)) {
      if (letterCount > 0) boundary[letter + 1] = lineNumber - 1;
      bool found = false;
      while (letterCount > 0) {
        context.status.progress = LetterProgress(letter, letterCount);
        context.shell.progressChanged();
        if (++letter > letterCount) break;
        boundary[letter + 1] = boundary[letter];
        if (alphabet.smallAt(letter) == first) {
          found = true;
          break;
        }
      }
      if (!found) {
        context.shell.message(MessageKind::Error,
                              "Словарь испорчен или не \n\rсоответствует выбранному языку");
        result = LoadResult::OutOfOrder;
        break;
      }
    }

    if (useFirstLetter && first != firstLetter) continue;
    if (useBlacklist && blacklist.contains(first, rest)) continue;
    if (useVowels) {
      bool hasForbidden = forbidden[first];
      for (char c : rest) hasForbidden = hasForbidden || forbidden[static_cast<uint8_t>(c)];
      if (hasForbidden) continue;
    }
    if (useFragments) {
      stored.set(unquoted);
      stored.setFirst(static_cast<char>(first));
      const std::string_view word = stored.view();
      bool any = false;
      for (const std::string& f : fragments) {
        if (word.find(f) != std::string_view::npos) {
          any = true;
          break;
        }
      }
      if (!any) continue;
    }
    havePrevious = true;
    previous = refill->add(static_cast<char>(first), rest, level);
    if (previous.empty()) {
      unlisted.set(unquoted);
      unlisted.setFirst(static_cast<char>(first));
      previous = unlisted.view();
    }
  }
  refill.reset();
  reader.close();
  store.linesRead = lineNumber;

  if (result == LoadResult::Ok) {
    if (anagrams) ReduceToAnagrams(store);
    // Letters after the last group get empty groups at the end of the file.
    for (int k = letter + 1; k <= letterCount + 1; ++k) boundary[k] = lineNumber;
  }
  store.viewerLetterIndex = store.letterIndex;
  FinishStatus(context);
  ReportSkipped(context.shell, context.path, badLevel, "с неверным уровнем");
  ReportSkipped(context.shell, context.path, noWord, "без слова");
  return result;
}

}  // namespace zg
