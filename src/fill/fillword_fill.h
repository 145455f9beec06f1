#pragma once
// The fillword fill ("filcross"): the chosen words are laid into the letter cells as snakes,
// each letter next to the one before it across or down, until the words cover the field. The
// whole layout runs in one call, without the fill timer.
#include <string>
#include <string_view>
#include <vector>

#include "fill/fillword_state.h"

namespace zg {

struct Workspace;

// Laying gives up after this many attempts from scratch.
inline constexpr int kMaxFillwordAttempts = 100'000;

enum class FillwordResult {
  Laid,          // every word lies in the field
  Empty,         // no chosen words: the grid is drawn as it is and the word list is empty
  CountsDiffer,  // the chosen letters and the letter cells differ in number: refused
  WordTooLong,   // a chosen word of more than 15 letters: refused
  GaveUp,        // no layout within the attempts
};

// FillwordLayout: reads the chosen words of the workspace and writes CellLetter, WordPath,
// FillwordWords and FillwordCount. The refusals and the failure are told to the user.
FillwordResult FillwordLayout(Workspace& ws, int maxAttempts = kMaxFillwordAttempts);

// A laid fillword read from a grid file: the commands stand as right after its layout.
void RestoreFillwordCommands(Workspace& ws);

// The letter cells (CellKind 1) the words must cover.
int FillwordCellCount(const Workspace& ws);

// Reads a chosen-words list from a text file: one word per line, or dictionary lines (level TAB
// sections TAB word TAB definition); quotes go, the first letter is lowered. False with a
// message (UTF-8) when the file cannot be read.
bool ReadChosenWords(const std::string& path, Workspace& ws, std::string& error);

}  // namespace zg
