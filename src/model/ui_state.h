#pragma once
// Texts the user sees outside the grid, held as data: the engines write them, the desktop shows
// them, tests read them. All UTF-8.
#include <array>
#include <string>

namespace zg {

struct StatusBarState {
  std::string variantCount;  // RzStatusPane1: the tested variants, digits grouped
  std::string loadingText;   // RzStatusPane4: "Грузится словарь", ...
  int progress = 0;          // ProgressBar1, 0..100
};

// The solve-control window (SolveControlWindow): its fields and its 7 x 4 table of word counts.
struct SolveControlState {
  std::string totalWords;     // total-words field
  std::string gridParameter;  // "Параметр сетки", two decimals, five characters wide
  std::array<std::array<std::string, 8>, 4> table{};  // [column 0..3][row 0..7]
  std::string statusText;                             // the line that tells what the fill is doing
  std::string elapsed;                                // elapsed time of the fill
  // The four labels (StaticText4, 6, 7, 8) the type set-ups write, the "Найдено слов" value
  // (StaticText3, such as "57 (61)") and the progress bar, 0..100.
  std::array<std::string, 4> labels{};
  std::string foundWords;
  int progress = 0;
  bool visible = false;
  bool tall = false;  // the window's taller form
};

// The grid area as the type set-ups leave it for the painter and the desktop: the cell size of
// the zoom slider, the area colour, where letters and numbers sit in a cell, and the scrolling
// the next redraw should do.
struct GridViewState {
  enum class Scroll { Keep, Centre, TopLeft };
  int cellSize = 41;                         // ((zoom - 1) / 5 + 1) * 12 rounded
  std::array<int, 3> areaColour{0, 128, 0};  // red, green, blue
  int letterOffsetX = 0;
  int letterOffsetY = 0;
  int letterFontSize = 0;
  int numberFontSize = 0;
  bool scrollSaved = false;  // a remembered scroll position that the next redraw keeps
  Scroll scroll = Scroll::Keep;
};

}  // namespace zg
