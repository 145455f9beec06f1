#pragma once
// A filled grid with its definitions as the exports to other programs see it: a rectangle of
// letter and block cells, the numbers of the word starts and the clues across and down, every
// text in UTF-8. Only the square types whose words run in straight lines between blocks fit.
#include <string>
#include <vector>

#include "base/codepage.h"
#include "model/grid.h"
#include "words/definition_list.h"

namespace zg {

struct ExportClue {
  int number = 0;
  std::string text;    // the definition, UTF-8
  std::string answer;  // the letters of the grid, capitals, UTF-8
  int x = 0, y = 0;    // first cell, 0-based in the exported rectangle
  int length = 0;      // cells
};

struct ExportPuzzle {
  int width = 0, height = 0;
  // Row by row: "" a block, else the cell's letters (capitals, UTF-8; two for a double grid).
  std::vector<std::string> solution;
  std::vector<int> numbers;  // row by row: the clue number of a word start, else 0
  std::vector<ExportClue> across, down;
  int maxCellLetters = 1;  // letters a cell holds

  bool isBlock(int x, int y) const { return solution[static_cast<size_t>(y * width + x)].empty(); }
  const std::string& letters(int x, int y) const { return solution[static_cast<size_t>(y * width + x)]; }
  int number(int x, int y) const { return numbers[static_cast<size_t>(y * width + x)]; }
};

// The caption of the page and the ipuz "title"/"author" fields, UTF-8; empty ones are left out.
struct ExportInfo {
  std::string title;
  std::string author;
};

// Whether the grid type can be exported to ipuz and HTML.
bool ExportableType(const std::string& gridType);
// The type's name as the menu "Сетка|Тип" shows it, e.g. "Сканворд".
std::string GridTypeCaption(const std::string& gridType);

// The exported form of a filled grid of the classic or the double type: its used rectangle, the
// numbers as the definitions list numbers them and the definitions matched to the words. False,
// with the reason in Russian (UTF-8), for another type, an empty letter cell, a grid without
// words, and a definitions list that does not belong to the grid (a missing or different word).
bool BuildExportPuzzle(const Grid& grid, const DefinitionList& definitions, CodePage cp,
                       ExportPuzzle& out, std::string& error);

// Capitals of the Cyrillic and Latin letters of a UTF-8 text; other characters stay.
std::string Utf8Capitals(std::string_view utf8);

}  // namespace zg
