#pragma once
// ipuz, the open JSON format of crosswords (version 2): the grid with its numbers and blocks, the
// solution and the clues across and down, for other crossword programs and web solvers.
#include <string>

#include "words/puzzle_export.h"

namespace zg {

inline constexpr const char* kIpuzVersion = "http://ipuz.org/v2";
inline constexpr const char* kIpuzCrosswordKind = "http://ipuz.org/crossword#1";

// The ipuz text (UTF-8 JSON) of an exported puzzle.
std::string PuzzleToIpuz(const ExportPuzzle& puzzle, const ExportInfo& info);

// Writes the ipuz file of a filled classic or double grid through a temporary file and a
// rename. False, with the reason in Russian (UTF-8), for a grid that cannot be exported (see
// BuildExportPuzzle) and for a failed write; the old file then stays as it was.
bool WriteIpuzFile(const std::string& path, const Grid& grid, const DefinitionList& definitions,
                   CodePage cp, const ExportInfo& info, std::string& error);

}  // namespace zg
