#pragma once
// "Ключевое слово": for each letter of the key word a cell of the grid that holds that letter,
// chosen at random among the candidates, never the same cell twice. The printed puzzle writes
// the letter's position number into its cell.
#include <array>
#include <string>

#include "base/rng.h"
#include "model/grid.h"
#include "model/grid_ops.h"

namespace zg {

inline constexpr int kMaxKeyWordCandidates = 200;
inline constexpr const char* kKeyWordNotPlaced = "Невозможно разместить ключевое слово";

// KeyWordCells: per letter position 1..15 of the key word, the candidate cells (x, y) and the
// index of the chosen one (1-based; 0 when none was chosen).
struct KeyWordCells {
  struct Candidates {
    std::array<CellPos, kMaxKeyWordCandidates + 1> cells{};  // 1..count
    int count = 0;
    int chosen = 0;
  };
  std::array<Candidates, kMaxWordLength + 1> letters{};  // 1..length
  int length = 0;                                        // letters of the key word placed
  bool placed = false;  // every letter has its cell; the picture prints nothing otherwise

  void clear() { *this = KeyWordCells{}; }
  // The cell chosen for letter position b (1-based), {0, 0} when none.
  CellPos cellOf(int b) const {
    if (!placed || b < 1 || b > length) return {0, 0};
    const Candidates& c = letters[b];
    return c.chosen >= 1 && c.chosen <= c.count ? c.cells[c.chosen] : CellPos{0, 0};
  }
};

// PlaceKeyWord: the key word is in the stored form of the grid (8-bit, small letters). Cells are
// visited column by column; a letter of more than kMaxKeyWordCandidates cells keeps the first
// ones. False, with `cells` left unplaced, when the word is empty, longer than 15 letters or some
// letter has no cell left.
bool PlaceKeyWord(const Grid& grid, const std::string& keyWord, Rng& rng, KeyWordCells& cells);

}  // namespace zg
