#pragma once
// The words selected for the current fill: one list per length 2..15 with parallel levels, the
// letter index of the file, and the flat candidate table that the fill engines read.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

inline constexpr int kMinListedLength = 2;
inline constexpr int kMaxListedLength = 15;
inline constexpr int kMaxCandidates = 120'000;
inline constexpr int kMaxAlphabetLetters = 50;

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

// The levels of one word list. They are the store's decimal text ("3"), held as numbers: a load
// writes 60,000 of them, far faster than as many short strings.
class LevelList {
 public:
  LevelList() = default;
  // Text that is not a number counts as level 0, as in the candidate table.
  LevelList(std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) {
      int level = 0;
      std::from_chars(t.data(), t.data() + t.size(), level);
      values_.push_back(level);
    }
  }
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  std::string operator[](size_t i) const { return std::to_string(values_[i]); }
  int value(size_t i) const { return values_[i]; }
  int& value(size_t i) { return values_[i]; }
  void push_back(int level) { values_.push_back(level); }
  void clear() { values_.clear(); }
  void resize(size_t n) { values_.resize(n); }

  bool operator==(const LevelList&) const = default;
  friend bool operator==(const LevelList& list, const std::vector<std::string>& texts) {
    if (list.size() != texts.size()) return false;
    for (size_t i = 0; i < texts.size(); ++i)
      if (list[i] != texts[i]) return false;
    return true;
  }
  // For test failures: the levels as text.
  friend void PrintTo(const LevelList& list, std::ostream* os);

 private:
  std::vector<int> values_;
};

// A fixed-size word of at most 15 letters in the 8-bit code page; the fills compare these a lot.
struct CandidateWord {
  std::array<char, 16> letters{};  // zero-terminated
  uint8_t length = 0;
  std::string_view view() const { return std::string_view(letters.data(), length); }
};

struct WordStore {
  // words[L] and levels[L] for L = 2..15 always have the same length.
  std::array<std::vector<std::string>, kMaxListedLength + 1> words;
  std::array<LevelList, kMaxListedLength + 1> levels;
  std::array<int, kMaxListedLength + 1> counts{};  // lengths 0..15
  int total = 0;
  long linesRead = 0;

  // Boundary k (1-based, one more than the letters): the file line after which letter k's group
  // begins. The viewer keeps its own copy, taken at the start of every full load.
  std::array<long, kMaxAlphabetLetters + 2> letterIndex{};
  std::array<long, kMaxAlphabetLetters + 2> viewerLetterIndex{};

  // The candidate table: all words of length 2, then 3, ... 15, in list order.
  std::vector<CandidateWord> candidates;                // capacity kMaxCandidates
  std::vector<uint8_t> candidateLevels;                 // parallel to candidates
  std::array<int, kMaxListedLength + 2> lengthStart{};  // index of the first word of length L
  bool candidatesTruncated = false;

  int candidateCount(int length) const { return lengthStart[length + 1] - lengthStart[length]; }

  // Empties the lists, the counts and the letter index; the candidate table stays until the next
  // build, since word operations load the lists alone.
  void clear();
  // Counts a word of 0..15 letters in its length and the total; words of 2..15 letters also go
  // with their level into the lists of their length.
  void add(std::string_view word, int level) {
    const size_t length = word.size();
    if (length > static_cast<size_t>(kMaxListedLength)) return;
    ++counts[length];
    ++total;
    if (length < static_cast<size_t>(kMinListedLength)) return;
    words[length].emplace_back(word);
    levels[length].push_back(level);
  }

  // Refills the lists for a load without destroying their strings: every string of words[L] is
  // already L long, so a word is copied over the one at its position; the destructor drops the
  // strings not reached. Between the two the lists are longer than their contents.
  class Refill {
   public:
    explicit Refill(WordStore& store);
    ~Refill();
    Refill(const Refill&) = delete;
    Refill& operator=(const Refill&) = delete;

    // Like WordStore::add, for the word `first` followed by `rest`. Gives the word's string in
    // its list, which stays valid until the next add; empty when the word is not listed.
    std::string_view add(char first, std::string_view rest, int level) {
      const size_t length = rest.size() + 1;
      if (length > static_cast<size_t>(kMaxListedLength)) return {};
      ++store_.counts[length];
      ++store_.total;
      if (length < static_cast<size_t>(kMinListedLength)) return {};
      auto& list = store_.words[length];
      const size_t i = filled_[length]++;
      if (i == list.size()) {
        list.emplace_back(1, first).append(rest);
        store_.levels[length].push_back(level);
        return list.back();
      }
      // Fourteen lists are written at once, too many streams for the hardware to foresee.
      if (i + 4 < list.size()) __builtin_prefetch(&list[i + 4], 1);
      std::string& word = list[i];
      if (word.size() != length) word.resize(length);  // a list set from outside
      word[0] = first;
      CopyShort(word.data() + 1, rest.data(), rest.size());
      store_.levels[length].value(i) = level;
      return word;
    }

   private:
    WordStore& store_;
    std::array<size_t, kMaxListedLength + 1> filled_{};
  };
};

}  // namespace zg
