#pragma once
// The puzzle as one web page, for every type. Classic and double grids become the page of cells
// to type in (words/html_export.h); the other types, whose questions stand in cells, rings or
// boxes that a table of cells cannot hold, become a page with the printed picture as inline
// SVG, the numbered definitions and, behind a button, the answers.
#include <string>
#include <vector>

#include "base/codepage.h"
#include "render/puzzle_picture.h"
#include "words/puzzle_export.h"

namespace zg {

struct PageClue {
  int number = 0;
  char direction = ' ';  // 'G' across, 'H' down, ' ' for types without one
  std::string text;      // UTF-8
  std::string answer;    // UTF-8, capitals
};

// What the page takes from the puzzle besides its picture, taken when the picture is built so
// that the page shows the same puzzle as the picture.
struct PageSource {
  bool table = false;  // the page of cells to type in
  ExportPuzzle puzzle; // for the table
  std::vector<PageClue> clues;  // for the picture page
  bool questionsInPicture = false;  // a scanword: the picture holds the questions
  std::string typeCaption;
  std::string error;  // why the page cannot be made (the page then refuses), Russian, UTF-8
};

// False, with the reason in Russian (UTF-8), for a classic or double grid that the page of cells
// cannot show (a letter cell left empty, a definitions list of another grid).
bool PageSourceOf(const Grid& grid, const DefinitionList& definitions, CodePage cp, PageSource& source,
                  std::string& error);

// The page (UTF-8 HTML). False with the reason in Russian (UTF-8) when the picture is empty.
bool PuzzlePageHtml(const PageSource& source, const PuzzlePicture& picture, const ExportInfo& info,
                    std::string& html, std::string& error);

}  // namespace zg
