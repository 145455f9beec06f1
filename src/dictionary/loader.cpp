#include "dictionary/loader.h"

#include <array>
#include <cmath>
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
  std::unordered_set<std::string_view> blacklist;
  if (useBlacklist)
    blacklist.insert(context.blacklist.words.begin(), context.blacklist.words.end());

  // The vowel restriction exists for Russian only.
  const std::array<bool, 256> forbidden =
      alphabet.language == 0 ? ForbiddenVowels(settings.text("Edit2")) : std::array<bool, 256>{};
  bool useVowels = false;
  for (bool b : forbidden) useVowels = useVowels || b;

  SkippedLines badLevel, noWord;
  std::string word, previous;
  bool havePrevious = false;
  int letter = 1;
  auto& boundary = store.letterIndex;
  const int letterCount = alphabet.count;
  LoadResult result = LoadResult::Ok;

  while (reader.next(line)) {
    ++lineNumber;
    if (line.empty()) continue;
    const DictionaryFields fields = SplitDictionaryLine(line);
    const std::optional<int> level = ParseLevel(fields.level);
    if (!level) {
      badLevel.note(lineNumber);
      continue;
    }
    const std::string_view unquoted = UnquotedWord(fields.rawWord);
    if (unquoted.empty()) {
      noWord.note(lineNumber);
      continue;
    }
    if (!PassesEntryTest(*level, fields.sections, filter)) continue;
    word.assign(unquoted);
    word[0] = static_cast<char>(alphabet.lowerFirst(static_cast<uint8_t>(word[0])));
    if (havePrevious && word == previous) continue;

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
    if (useBlacklist && blacklist.count(word)) continue;
    if (useVowels) {
      bool hasForbidden = false;
      for (char c : word) hasForbidden = hasForbidden || forbidden[static_cast<uint8_t>(c)];
      if (hasForbidden) continue;
    }
    if (useFragments) {
      bool any = false;
      for (const std::string& f : fragments) {
        if (word.find(f) != std::string::npos) {
          any = true;
          break;
        }
      }
      if (!any) continue;
    }
    previous.assign(word);
    havePrevious = true;
    if (word.size() > static_cast<size_t>(kMaxListedLength)) continue;
    store.add(word, *level);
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
