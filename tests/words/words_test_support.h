#pragma once
// Shared pieces of the word tests: a workspace-sized set of objects with a definitions context
// over them, and helpers that write words into small hand-made grids.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/codepage.h"
#include "base/rng.h"
#include "base/shell.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/word_store.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/settings.h"
#include "words/definition_list.h"
#include "words/definitions.h"

namespace zg::testing {

class WordsTest : public TempDirTest {
 public:
  WordsTest() : alphabet(RussianAlphabet()) {}

  DefinitionsContext context() {
    DefinitionsContext ctx{grid,           list, window, settings, alphabet, store,
                           dictionaryPath, rng,  clock,  shell,    commands};
    ctx.fillPosition = fillPosition;
    return ctx;
  }

  // Writes the main dictionary from UTF-8 lines.
  void dictionary(const std::vector<std::string>& utf8Lines) {
    dictionaryPath = writeLines("wordswin.dct", utf8Lines);
  }

  // Letter cells with the letters of a UTF-8 word, across ('G') or down ('H').
  void put(int x, int y, char direction, std::string_view utf8) {
    std::string w = Cp(utf8);
    for (char c : w) {
      grid.CellKind(x, y) = kLetterCell;
      grid.CellLetter(x, y) = c;
      (direction == 'G' ? x : y) += 1;
    }
  }

  // Appends a slot holding a UTF-8 word.
  int slot(int x, int y, char direction, std::string_view utf8) {
    int s = ++grid.SlotCount;
    grid.WordSlot[s].x = static_cast<uint8_t>(x);
    grid.WordSlot[s].y = static_cast<uint8_t>(y);
    grid.WordSlot[s].direction = direction;
    grid.WordSlot[s].word = Cp(utf8);
    grid.WordSlot[s].length = static_cast<uint8_t>(grid.WordSlot[s].word.size());
    return s;
  }

  // The list as "number direction word" lines, in list order.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (int i = 1; i <= list.EntryCount; ++i) {
      const DefinitionEntry& e = list.entries[i];
      out.push_back(std::to_string(e.number) + e.direction + ToUtf8(e.answer));
    }
    return out;
  }
  std::string definition(int i) const { return ToUtf8(list.entries[i].definition); }

  // The text column of every window row.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& r : window.rows) out.push_back(r[window.textColumn()]);
    return out;
  }

  Grid grid;
  DefinitionList list;
  DefinitionRows window;
  Settings settings;
  Alphabet alphabet;
  WordStore store;
  std::string dictionaryPath;
  Rng rng{12345};
  FixedClock clock{0};
  RecordingShell shell;
  CommandStates commands;
  int fillPosition = 0;  // the Estonian fill's slot count
};

}  // namespace zg::testing
