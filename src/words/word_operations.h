#pragma once
// Work on single words of a grid: deleting the word under the pointer, and choosing a dictionary
// line for a slot ("Вставить слово", "Замена слов") from the alternatives that fit it.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "model/alphabet.h"
#include "model/grid.h"
#include "words/definition_list.h"

namespace zg {

// WordOperationMode: "del", "add" or "change".
enum class WordOperation { Delete, Add, Change };

// The slot an operation works on, with its current letters and the positions a candidate must
// keep.
struct WordTarget {
  int x = 0, y = 0;        // the operation's cell
  int across = 0;          // the across slot through the cell, 0 when none
  int down = 0;            // the down slot, 0 when none
  int direction = 0;       // 1 across, 2 down, 0 none
  int slot = 0;            // the chosen slot (across for 1, down for 2), 0 when none
  std::string word;        // w: one letter per cell, ' ' for an empty cell
  std::array<bool, kMaxWordLength + 1> fixed{};  // 1..length: the letter must stay
  int length() const { return static_cast<int>(word.size()); }
};

// The last across and the last down slot among 1..n that pass through (x, y).
void SlotsThroughCell(const Grid& grid, int x, int y, int n, int& across, int& down);

// The target at a cell, searching slots 1..n. Nothing when the cell is no letter cell. When an
// across and a down slot meet there, chooseDown decides (true: the down slot); a letter cell in
// no slot gives direction 2, no slot and an empty word.
std::optional<WordTarget> TargetAtCell(const Grid& grid, int x, int y, int n,
                                       const std::function<bool()>& chooseDown);
// The target of slot 1..SlotCount as a whole (its first cell); nothing for a slot out of range
// or cleared. A slot of "cicross6" is its ring (as TargetOfRing, for that slot).
std::optional<WordTarget> TargetOfSlot(const Grid& grid, int slot);

// Why the alternatives of a word cannot be offered on the grid's type (UTF-8), empty when they
// can: a double crossword holds a pair of letters in a cell, the cells of a square ring and of a
// circular grid's rings cross in ways a slot of single letters in a row does not tell.
std::string WordChoiceRefusal(const Grid& grid);

// "cicross6": the ring whose centre is (x, y). Nothing unless x and y are both odd and the
// centre and its six ring cells are letter cells. All six letters are fixed; the word is that of
// the last slot whose first cell is the centre; the direction is 0, so choosing a line changes
// only the definition.
std::optional<WordTarget> TargetOfRing(const Grid& grid, int x, int y);

// The letters of a slot as they stand in its cells (' ' for an empty cell).
std::string SlotLetters(const Grid& grid, int slot);

// One dictionary line that fits the slot, as the alternative choice window lists it.
struct AlternativeLine {
  std::string word;        // stored form (first letter small, no quotes)
  std::string rawWord;     // as written in the dictionary
  std::string definition;  // at most 300 characters, may be empty
  int level = 0;
  long line = 0;           // 1-based line of the dictionary
  bool current = false;    // a line of the word the slot holds now
  bool edited = false;     // the user rewrote the definition in the window
};

struct Alternatives {
  std::vector<AlternativeLine> lines;
  std::string oldRawWord;   // OldRawWord: the current word as written, empty when not found
  std::string currentText;  // the current word as written, two blanks and its definition
};

// Reads the dictionary and collects every line that passes the entry test, has the slot's
// length, keeps every fixed letter and is not a word of another slot (lines of the current word
// always pass). False with a message (UTF-8) when the dictionary cannot be read.
bool BuildAlternatives(const Grid& grid, const WordTarget& target, const std::string& dictionaryPath,
                       const Alphabet& alphabet, const EntryFilter& filter, Alternatives& out,
                       std::string& error);

// "Удалить слово": blanks the word's cells except those a complete crossing word still needs,
// drops the word's entries from the list, closing the gaps, and empties the slot. False, and
// nothing changed, when the word has an empty cell or there is no slot.
bool DeleteWord(Grid& grid, DefinitionList& list, const WordTarget& target, const Alphabet& alphabet);

// Writes a chosen line into the slot's cells and the slot, and into the list: "change" rewrites
// the entries of the old word (by its written form, or the slot's entry when the old word was not
// found), "add" appends a new entry. False when the line does not fit the slot (length).
bool ApplyAlternative(Grid& grid, DefinitionList& list, WordOperation mode, const WordTarget& target,
                      const std::string& oldRawWord, const AlternativeLine& chosen,
                      const Alphabet& alphabet);

// Every cell with a kind other than 0 holds a letter.
bool GridComplete(const Grid& grid);

// The number shown at a slot's first cell (the word numbering of the grid), 0 when none.
int SlotNumber(const Grid& grid, int slot);

}  // namespace zg
