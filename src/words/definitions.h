#pragma once
// Building the numbered definitions of a filled puzzle from the main dictionary and the rows of
// the definitions window ("Определения", DefinitionsWindow).
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/rng.h"
#include "base/shell.h"
#include "dictionary/word_lists.h"
#include "dictionary/word_store.h"
#include "model/alphabet.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/settings.h"
#include "words/definition_list.h"

namespace zg {

// Everything a build reads and writes. The fill completions and the word operations fill it from
// the Workspace.
struct DefinitionsContext {
  Grid& grid;
  DefinitionList& list;
  DefinitionRows& window;
  const Settings& settings;
  const Alphabet& alphabet;
  const WordStore& store;  // anagram partners; the line count of the last load
  std::string dictionaryPath;
  Rng& rng;
  Clock& clock;
  Shell& shell;
  CommandStates& commands;

  // "escross": the slots 1..FillPosition of the Estonian fill, and its slot weights (index
  // 1..800), which move with the slots when they are sorted; empty when the caller has none.
  int fillPosition = 0;
  std::span<double> slotWeights{};
  // "crossLine": the two proverbs in use, as shown in the definitions (8-bit code page).
  std::array<std::string, 2> proverbs{};
  // "scancross" with "Рисунки" on: reads the picture names of the picture base (8-bit code
  // page); unset when there is no picture base.
  std::function<std::vector<std::string>()> readPictureNames{};
  // With "Не использовать слова из черного списка" (CheckBox16) on, a dictionary line whose
  // definition holds a word of this list is not chosen; an answer left without lines gets an
  // empty definition. Unset: no line is dropped.
  const Blacklist* blacklist = nullptr;
};

// Builds the list (full) or only regroups and redisplays it (!full), then rewrites the window
// rows. Returns false when the window keeps its rows: the lookup found two equal answers or an
// empty one (ClashFlag, which the anagram fills ask about), or an answer still has a blank.
bool ShowDefinitions(DefinitionsContext& ctx, bool full);

enum class DefinitionsBuild {
  Built,      // a full build looked the answers up
  Regrouped,  // !full: the entries were only regrouped
  Unfilled,   // an answer has a blank: the list of the last complete build stays untouched
  Clash,      // two equal lookup keys or an empty one: ClashFlag is set
};
// The steps of ShowDefinitions before the window; exposed for the tests and the word operations.
DefinitionsBuild BuildDefinitions(DefinitionsContext& ctx, bool full);

// The anagram partner of a word of the store: the first other word of the same length with the
// same letters, or the last word of that length when none has them (empty when the list is empty).
std::string AnagramPartner(const WordStore& store, const std::string& word);
// The form an anagram answer is collected in: partner, "*(", word, ")".
std::string MakeAnagramForm(const WordStore& store, const std::string& word);

// The window handlers (scanwords only; other types do nothing).
// The slot whose first cell the highlight frame goes to for a click on `row`, or 0.
int DefinitionsRowSlot(const DefinitionsContext& ctx, int row);
// Double click: toggles the "*" of column 0 when column 1 holds "*".
void ToggleDefinitionsPicture(DefinitionRows& window, int row);

}  // namespace zg
