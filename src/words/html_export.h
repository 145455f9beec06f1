#pragma once
// The puzzle as one web page that needs nothing else: the grid as a table of cells to type in,
// the numbered clues "По горизонтали" and "По вертикали", and the answers behind a button.
// Typing a letter into a cell shows it and moves on to the next cell of the word.
#include <string>

#include "words/puzzle_export.h"

namespace zg {

// The page (UTF-8 HTML) of an exported puzzle.
std::string PuzzleToHtml(const ExportPuzzle& puzzle, const ExportInfo& info);

// Writes the page of a filled classic or double grid through a temporary file and a rename.
// False, with the reason in Russian (UTF-8), for a grid that cannot be exported (see
// BuildExportPuzzle) and for a failed write; the old file then stays as it was.
bool WriteHtmlFile(const std::string& path, const Grid& grid, const DefinitionList& definitions,
                   CodePage cp, const ExportInfo& info, std::string& error);

// Text with & < > " ' written as character references.
std::string HtmlEscape(std::string_view utf8);

}  // namespace zg
