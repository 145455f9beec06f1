#pragma once
// The numbered definitions of the filled puzzle.
#include <array>
#include <string>
#include <vector>

namespace zg {

inline constexpr int kMaxDefinitions = 800;
inline constexpr int kMaxDefinitionLength = 300;

struct DefinitionEntry {
  int number = 0;
  char direction = ' ';    // 'G' across, 'H' down
  std::string answer;      // as written in the dictionary, 8-bit code page
  std::string definition;  // at most 300 characters, 8-bit code page
  int slot = 0;            // the slot the entry describes
  int level = 0;
  long line = 0;  // dictionary line of the chosen definition
  // A scanword's question cell and its arrow (0 for the other types). The list groups every
  // scanword entry as "G"; the answer's own direction is the arrow's.
  int questionX = 0;
  int questionY = 0;
  int arrow = 0;
  bool edited = false;  // the user wrote the definition: rebuilds of the list keep it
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

// The rows of the definitions window (DefinitionsWindow) as data, in UTF-8 like every text the user sees
// outside the grid; the front ends show or print them as they stand. Scanwords have 4 columns
// (0 and 1 picture marks, 2 the word, 3 the text), the other types 2 (0 the word, 1 the text).
struct DefinitionRows {
  static constexpr int kMaxColumns = 4;
  using Row = std::array<std::string, kMaxColumns>;
  int columnCount = 2;
  std::array<int, kMaxColumns> columnWidths{100, 500, 0, 0};
  std::vector<Row> rows;  // row 0 stays blank
  std::vector<int> entryOfRow;  // parallel to rows: the entry a row shows, 0 for the others
  bool visible = false;
  int wordColumn() const { return columnCount == 4 ? 2 : 0; }
  int textColumn() const { return columnCount == 4 ? 3 : 1; }
};

}  // namespace zg
