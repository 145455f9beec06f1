/*
 * Turns an ExportPuzzle into ipuz text by building a JSON tree and dumping it at the end. The
 * puzzle and solution arrays are filled in the same pass over the cells, so they have the same
 * shape, row by row from y = 0. The file writer converts the grid first and writes only if that
 * worked.
 */
#include "words/ipuz_export.h"

#include <nlohmann/json.hpp>

#include "base/textfile.h"

namespace zg {

std::string PuzzleToIpuz(const ExportPuzzle& p, const ExportInfo& info) {
  using nlohmann::ordered_json;
  // ordered_json keeps the keys in the order they are added; plain json would sort them.
  ordered_json root;
  root["version"] = kIpuzVersion;
  root["kind"] = ordered_json::array({kIpuzCrosswordKind});
  root["origin"] = "Загадник";
  if (!info.title.empty()) root["title"] = info.title;
  if (!info.author.empty()) root["author"] = info.author;
  // Declares the markers used in the rows below: "#" for a block, 0 for an open cell without a
  // number, so p.number() goes in unchanged.
  root["block"] = "#";
  root["empty"] = 0;
  root["dimensions"] = {{"width", p.width}, {"height", p.height}};
  ordered_json puzzle = ordered_json::array();
  ordered_json solution = ordered_json::array();
  for (int y = 0; y < p.height; ++y) {
    ordered_json puzzleRow = ordered_json::array();
    ordered_json solutionRow = ordered_json::array();
    for (int x = 0; x < p.width; ++x) {
      if (p.isBlock(x, y)) {
        puzzleRow.push_back("#");
        solutionRow.push_back("#");
      } else {
        puzzleRow.push_back(p.number(x, y));
        solutionRow.push_back(p.letters(x, y));
      }
    }
    puzzle.push_back(std::move(puzzleRow));
    solution.push_back(std::move(solutionRow));
  }
  root["puzzle"] = std::move(puzzle);
  root["solution"] = std::move(solution);
  auto clues = [](const std::vector<ExportClue>& list) {
    ordered_json out = ordered_json::array();
    // A clue is a pair, number first.
    for (const ExportClue& c : list) out.push_back(ordered_json::array({c.number, c.text}));
    return out;
  };
  // Braced pairs that start with a string become a JSON object.
  root["clues"] = {{"Across", clues(p.across)}, {"Down", clues(p.down)}};
  // A text that is not valid UTF-8 (a damaged definition) is replaced, never a throw.
  return root.dump(1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

bool WriteIpuzFile(const std::string& path, const Grid& grid, const DefinitionList& definitions,
                   CodePage cp, const ExportInfo& info, std::string& error) {
  ExportPuzzle puzzle;
  if (!BuildExportPuzzle(grid, definitions, cp, puzzle, error)) return false;
  return WriteFileAtomic(path, PuzzleToIpuz(puzzle, info), &error);
}

}  // namespace zg
