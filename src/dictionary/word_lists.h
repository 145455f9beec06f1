#pragma once
// The used-words list (recent puzzles' words), the blacklist and their files.
#include <string>
#include <vector>

namespace zg {

inline constexpr int kMaxUsedWords = 2000;

struct UsedWordsList {
  // Each entry is the line as in the file: a TAB followed by the word (at most 17 characters).
  std::vector<std::string> entries;
  int limit = 1000;  // ComboBox1: how many of the last entries count
  bool overflowReported = false;
};

struct Blacklist {
  std::vector<std::string> words;  // file order
};

}  // namespace zg
