#include "dictionary/loader.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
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

// The blacklist as a hash set behind a small bit table of (length, first, last letter): most
// words miss the bit table and are never hashed. Same answers as a linear search of the list.
class BlacklistSet {
 public:
  // Keeps views into words, which must outlive the set.
  explicit BlacklistSet(const std::vector<std::string>& words) {
    for (const std::string& w : words) {
      if (w.empty()) continue;
      set_.insert(w);
      const size_t b = Bit(w);
      bits_[b / 64] |= uint64_t{1} << (b % 64);
    }
  }
  bool contains(std::string_view word) const {
    if (word.empty()) return false;
    const size_t b = Bit(word);
    if (!(bits_[b / 64] >> (b % 64) & 1)) return false;
    return set_.count(word) != 0;
  }

 private:
  static size_t Bit(std::string_view w) {
    const uint32_t h = (static_cast<uint32_t>(w.size()) * 0x9E3779B1u) ^
                       (static_cast<uint8_t>(w.front()) << 8) ^ static_cast<uint8_t>(w.back());
    return (h ^ (h >> 16)) & 0xFFFF;
  }
  std::array<uint64_t, 1024> bits_{};
  std::unordered_set<std::string_view> set_;
};

// memcpy of a few bytes as fixed-size moves (overlapping when n is not a multiple of 8), which
// the compiler keeps inline, unlike a call with a variable size.
inline void CopyShort(char* dst, const char* src, size_t n) {
  if (n >= 8) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(dst + i, src + i, 8);
    if (i < n) std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
  }
}

// A word held without touching the heap when it is short, as nearly all are: the loader copies
// one or two per line.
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

}  // namespace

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

  store.clear();
  long lineNumber = 0;
  std::string_view line;

  if (!full) {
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

  // The vowel restriction exists for Russian only.
  const std::array<bool, 256> forbidden =
      alphabet.language == 0 ? ForbiddenVowels(settings.text("Edit2")) : std::array<bool, 256>{};
  bool useVowels = false;
  for (bool b : forbidden) useVowels = useVowels || b;

  // lowerFirst as a table: it is asked once per line.
  std::array<uint8_t, 256> lowerTable{};
  for (int c = 0; c < 256; ++c) lowerTable[c] = alphabet.lowerFirst(static_cast<uint8_t>(c));

  SkippedLines badLevel, noWord;
  // The current word and the previous accepted one; accepting a word swaps their roles.
  std::array<WordBuffer, 2> buffers;
  int current = 0;
  bool havePrevious = false;
  int letter = 1;
  auto& boundary = store.letterIndex;
  const int letterCount = alphabet.count;
  LoadResult result = LoadResult::Ok;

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
    WordBuffer& buffer = buffers[current];
    buffer.set(unquoted);
    buffer.setFirst(static_cast<char>(lowerTable[static_cast<uint8_t>(unquoted[0])]));
    const std::string_view word = buffer.view();
    if (havePrevious && word == buffers[1 - current].view()) continue;

    const uint8_t first = static_cast<uint8_t>(word[0]);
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
    if (useBlacklist && blacklist.contains(word)) continue;
    if (useVowels) {
      bool hasForbidden = false;
      for (char c : word) hasForbidden = hasForbidden || forbidden[static_cast<uint8_t>(c)];
      if (hasForbidden) continue;
    }
    if (useFragments) {
      bool any = false;
      for (const std::string& f : fragments) {
        if (word.find(f) != std::string_view::npos) {
          any = true;
          break;
        }
      }
      if (!any) continue;
    }
    current = 1 - current;
    havePrevious = true;
    if (word.size() > static_cast<size_t>(kMaxListedLength)) continue;
    store.add(word, level);
  }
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
