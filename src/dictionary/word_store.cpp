/*
 * Prepares the selected words for a fill, working on the lists by length with their parallel
 * levels. Recently used words are blanked in place, the order can be shuffled, the lists can be
 * reduced to anagram groups, and the result is copied into one flat candidate table. That table is
 * a snapshot: a later change to the lists reaches it only through another build. Each step that
 * moves a word moves its level too, since the two are tied by position alone.
 */
#include "dictionary/word_store.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dictionary/loader.h"

namespace zg {

namespace {
// Only the first 40,000 words of one length take part in the anagram reduction; later ones are
// not kept, so the reduced lists never exceed that size.
constexpr size_t kMaxAnagramWordsPerLength = 40'000;
}  // namespace

void PrintTo(const LevelList& list, std::ostream* os) {
  *os << '{';
  for (size_t i = 0; i < list.size(); ++i) *os << (i ? ", \"" : "\"") << list[i] << '"';
  *os << '}';
}

// The viewer's copy of the letter index is left alone as well as the candidate table.
void WordStore::clear() {
  for (auto& list : words) list.clear();
  for (auto& list : levels) list.clear();
  counts.fill(0);
  total = 0;
  linesRead = 0;
  letterIndex.fill(0);
}

WordStore::Refill::Refill(WordStore& store) : store_(store) {
  store.counts.fill(0);
  store.total = 0;
  store.linesRead = 0;
  store.letterIndex.fill(0);
  // A list set from outside may lack its levels; every reused word needs one to overwrite.
  for (int length = 0; length <= kMaxListedLength; ++length)
    store.levels[length].resize(store.words[length].size());
}

// Cuts each list to the words really added, so the lists may be read as a result only after the
// Refill object is gone. Lengths 0 and 1 are filled by no add and end empty.
WordStore::Refill::~Refill() {
  for (int length = 0; length <= kMaxListedLength; ++length) {
    store_.words[length].resize(filled_[length]);
    store_.levels[length].resize(filled_[length]);
  }
}

// Overwrites words with spaces instead of erasing them, so positions, levels and counts stay
// valid. A scan recognises such a word by its first character.
void ExcludeUsedWords(WordStore& store, const UsedWordsList& used, int limit) {
  const int n = static_cast<int>(used.entries.size());
  // With 1200 entries and a limit of 1000 the work starts at entry 200. A limit of zero or less
  // gives from >= n and blanks nothing.
  const int from = n > limit ? n - limit : 0;
  if (from >= n) return;

  // Where each considered word stands in its list, ascending: the first position still holding
  // the word is the one a scan from the list's start would find.
  std::unordered_map<std::string, std::vector<size_t>> positions;
  for (int e = from; e < n; ++e) {
    const std::string& entry = used.entries[e];
    // The TAB counts in the size, so entries of 3 to 16 bytes pass. The second loop uses the same
    // test, which is why its find() cannot miss.
    if (entry.size() < 1 + kMinListedLength || entry.size() > 1 + kMaxListedLength) continue;
    positions.try_emplace(entry.substr(1));
  }
  if (positions.empty()) return;
  for (int length = kMinListedLength; length <= kMaxListedLength; ++length) {
    const auto& list = store.words[length];
    for (size_t i = 0; i < list.size(); ++i) {
      auto it = positions.find(list[i]);
      if (it != positions.end()) it->second.push_back(i);
    }
  }

  for (int e = from; e < n; ++e) {
    const std::string& entry = used.entries[e];
    if (entry.size() < 1 + kMinListedLength || entry.size() > 1 + kMaxListedLength) continue;
    const std::string_view word = std::string_view(entry).substr(1);
    auto& list = store.words[word.size()];
    for (size_t p : positions.find(std::string(word))->second) {
      if (list[p] != word) continue;  // blanked by an earlier entry
      // One entry blanks one run of equal neighbours. In "дом дом кот дом" the first two go and
      // the last stays.
      for (size_t i = p; i < list.size() && list[i] == word; ++i) list[i].assign(word.size(), ' ');
      break;
    }
  }
}

void ShuffleWords(WordStore& store, Rng& rng, Clock& clock) {
  rng.seedFromClock(clock);
  for (int length = kMinListedLength; length <= kMaxListedLength; ++length) {
    auto& list = store.words[length];
    auto& levels = store.levels[length];
    const size_t n = list.size();
    if (n == 0) continue;
    const double last = static_cast<double>(n - 1);
    // Makes n / 2 random exchanges, none for a single word. The indexes stay inside the list as
    // long as real() gives values from 0 to 1.
    for (size_t swap = 0; swap < n / 2; ++swap) {
      const double x = rng.real();
      const double y = rng.real();
      // Halves go to the even neighbour, as everywhere in the program.
      const auto i = static_cast<size_t>(std::nearbyint(x * last));
      const auto j = static_cast<size_t>(std::nearbyint(y * last));
      std::swap(list[i], list[j]);
      std::swap(levels.value(i), levels.value(j));
    }
  }
}

// Keeps the words that have a different word with the same letters. "кот" and "ток" share the
// sorted key "кот" and stay; "дом" twice is one word repeated and goes. Blanked words are all
// equal within a length, so they go too.
void ReduceToAnagrams(WordStore& store) {
  struct Group {
    size_t first;   // a word of the group
    bool distinct;  // another, different word has the same key
  };
  std::unordered_map<std::string, Group> groups;
  std::vector<std::string> keys;
  int total = 0;
  for (int length = kMinListedLength; length <= kMaxListedLength; ++length) {
    auto& list = store.words[length];
    auto& levels = store.levels[length];
    const size_t n = std::min(list.size(), kMaxAnagramWordsPerLength);
    groups.clear();
    keys.resize(n);
    for (size_t i = 0; i < n; ++i) {
      keys[i] = list[i];
      std::sort(keys[i].begin(), keys[i].end(),
                [](char a, char b) { return static_cast<uint8_t>(a) < static_cast<uint8_t>(b); });
      auto [it, inserted] = groups.try_emplace(keys[i], Group{i, false});
      if (!inserted && !it->second.distinct && list[it->second.first] != list[i])
        it->second.distinct = true;
    }
    // The second pass packs the kept words towards the front in their old order. It reads the
    // saved keys, because the list itself is overwritten as it goes.
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!groups.find(keys[i])->second.distinct) continue;
      if (kept != i) {
        list[kept] = std::move(list[i]);
        levels.value(kept) = levels.value(i);
      }
      ++kept;
    }
    list.resize(kept);
    levels.resize(kept);
    store.counts[length] = static_cast<int>(kept);
    total += static_cast<int>(kept);
  }
  // The total now covers lengths 2 to 15 only, without the shorter words that add() counted.
  store.total = total;
}

// Copies the lists into the table, shortest length first, so at the size limit the longest words
// are the ones cut. Each string in words[L] must hold at least L bytes, as exactly L are copied.
// False means a truncated table that can still be used.
bool BuildCandidateTable(WordStore& store, Shell& shell) {
  store.candidates.clear();
  store.candidateLevels.clear();
  store.candidates.reserve(kMaxCandidates);
  store.candidateLevels.reserve(kMaxCandidates);
  store.lengthStart.fill(0);
  size_t selected = 0;
  for (int length = kMinListedLength; length <= kMaxListedLength; ++length)
    selected += store.words[length].size();
  store.candidatesTruncated = selected > static_cast<size_t>(kMaxCandidates);

  for (int length = kMinListedLength; length <= kMaxListedLength; ++length) {
    store.lengthStart[length] = static_cast<int>(store.candidates.size());
    const auto& list = store.words[length];
    const auto& levels = store.levels[length];
    for (size_t i = 0; i < list.size() && store.candidates.size() < kMaxCandidates; ++i) {
      CandidateWord c;
      c.length = static_cast<uint8_t>(length);
      std::copy_n(list[i].data(), length, c.letters.data());
      store.candidates.push_back(c);
      store.candidateLevels.push_back(static_cast<uint8_t>(std::clamp(levels.value(i), 0, 255)));
    }
  }
  // The entry past the last length lets candidateCount(15) subtract like the others.
  store.lengthStart[kMaxListedLength + 1] = static_cast<int>(store.candidates.size());

  if (store.candidatesTruncated) {
    shell.message(MessageKind::Warning, "Отобрано слов больше, чем вмещает таблица заполнения (" +
                                            std::to_string(selected) + " при наибольшем числе " +
                                            std::to_string(kMaxCandidates) +
                                            "). В заполнении участвуют первые " +
                                            std::to_string(kMaxCandidates) + " слов.");
    return false;
  }
  return true;
}

}  // namespace zg
