#pragma once
// The numbered definitions of the filled puzzle.
#include <array>
#include <string>

namespace zg {

inline constexpr int kMaxDefinitions = 800;
inline constexpr int kMaxDefinitionLength = 300;

struct DefinitionEntry {
  int number = 0;
  char direction = ' ';  // 'G' across, 'H' down
  std::string answer;     // as written in the dictionary, 8-bit code page
  std::string definition; // at most 300 characters, 8-bit code page
  int slot = 0;           // the slot the entry describes
  int level = 0;
  long line = 0;          // dictionary line of the chosen definition
};

struct DefinitionList {
  std::array<DefinitionEntry, kMaxDefinitions + 1> entries{};  // 1..EntryCount
  int EntryCount = 0;
  int AcrossCount = 0;
  double LevelTotal = 0;
  bool ClashFlag = false;
  void clear() {
    EntryCount = 0;
    AcrossCount = 0;
    LevelTotal = 0;
    ClashFlag = false;
  }
};

}  // namespace zg
