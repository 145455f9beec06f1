#pragma once
// The printable picture of the puzzle as a solver receives it: the pattern with its blocks,
// outlines and numbers, the scanword questions inside their cells with their arrows, and the
// small filled answer grid with the key word line below. It is recorded once, in picture units
// (five times its nominal size), on a QPicture and replayed to the preview, printers and files.
#include <QPicture>
#include <string>

#include "base/codepage.h"

namespace zg {

struct Grid;
struct DefinitionList;
struct KeyWordCells;
struct PictureBase;
struct DefinitionRows;
struct FillwordState;
struct Alphabet;
class Settings;

// The rectangle of cells the picture shows and the lengths derived from the settings, in
// picture units. Columns x1..x2, rows y1..y2; a cell (x, y) starts at ((x - 1)·CW - X1,
// (y - 1)·CS - Y1).
struct PictureFrame {
  int x1 = 1, x2 = 1, y1 = 1, y2 = 1;
  int X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  int CS = 285;  // cell size
  int CW = 285;  // column width ("crossTwo": CS × 40 div 25)
  int LW = 1;    // line width
  int AW = 1;    // arrow width
  int FS = 35;   // font size, points of the picture
  int RR = 0;    // corner radius
  int FW = 15;   // field width inside question cells
  int Hh = 329;  // "cicross6": the hexagons' row pitch, nearest(CS / 0.866); their column pitch is CS
  int width = 0, height = 0;  // the recorded size
  int gridHeight = 0;         // the height without the answer band
  bool answerBand = false;    // room below the grid for the answer key and the key word
  bool answerKey = false;     // the key is drawn
  double shrink = 1.0;        // the factor that kept the coordinates below 32768
  bool empty = true;          // no cell of the puzzle was found
};

// The frame of the grid under the settings; `answerKey` is whether the answer grid is wanted
// (the setting "Ответы в отдельный файл" off).
PictureFrame ComputePictureFrame(const Grid& grid, const Settings& settings, bool answerKey);

struct PuzzlePicture {
  QPicture picture;
  PictureFrame frame;
  int width = 0;   // nominal size: the recorded size div 5
  int height = 0;
  bool empty() const { return frame.empty; }
};

struct PictureOptions {
  bool answerKey = true;  // draw the small answer grid below the puzzle
  // The cells "Ключевое слово" chose; each gets its letter's position number. Null or not
  // placed: no numbers.
  const KeyWordCells* keyWord = nullptr;
  // The picture base whose pictures scanword questions show when "Рисунки" is on (null: none),
  // and the definitions window's rows, whose "*" marks choose them (null: every picture).
  const PictureBase* pictures = nullptr;
  const DefinitionRows* definitionRows = nullptr;
  // A laid fillword's word paths, drawn through the answer key's letters (null or not laid for
  // this grid: the key shows the letters alone).
  const FillwordState* fillword = nullptr;
};

// Records the picture of the current puzzle. The grid is not changed: the outside marks live
// in a copy of the cell kinds.
void BuildPuzzlePicture(const Grid& grid, const DefinitionList& definitions, const Settings& settings,
                        const Alphabet& alphabet, CodePage codePage, const PictureOptions& options,
                        PuzzlePicture& out);

}  // namespace zg
