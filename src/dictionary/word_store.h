#pragma once
// The words selected for the current fill: one list per length 2..15 with parallel levels, the
// letter index of the file, and the flat candidate table that the fill engines read.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

inline constexpr int kMinListedLength = 2;
inline constexpr int kMaxListedLength = 15;
inline constexpr int kMaxCandidates = 120'000;
inline constexpr int kMaxAlphabetLetters = 50;

// A fixed-size word of at most 15 letters in the 8-bit code page; the fills compare these a lot.
struct CandidateWord {
  std::array<char, 16> letters{};  // zero-terminated
  uint8_t length = 0;
  std::string_view view() const { return std::string_view(letters.data(), length); }
};

struct WordStore {
  // words[L] and levels[L] for L = 2..15 always have the same length.
  std::array<std::vector<std::string>, kMaxListedLength + 1> words;
  std::array<std::vector<std::string>, kMaxListedLength + 1> levels;  // decimal text
  std::array<int, kMaxListedLength + 1> counts{};                     // lengths 0..15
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
    if (level >= 0 && level <= 9)
      levels[length].emplace_back(1, static_cast<char>('0' + level));
    else
      levels[length].push_back(std::to_string(level));
  }
};

}  // namespace zg
