#include "words/key_word.h"

namespace zg {

bool PlaceKeyWord(const Grid& grid, const std::string& keyWord, Rng& rng, KeyWordCells& cells) {
  cells.clear();
  const int n = static_cast<int>(keyWord.size());
  if (n == 0 || n > kMaxWordLength) return false;
  cells.length = n;
  for (int b = 1; b <= n; ++b) {
    KeyWordCells::Candidates& list = cells.letters[b];
    const char letter = keyWord[b - 1];
    for (int x = 1; x <= grid.FieldSize; ++x)
      for (int y = 1; y <= grid.FieldSize; ++y)
        // An empty cell is no candidate, even for a blank in the key word.
        if (grid.CellKind.at(x, y) != kNoLetter && grid.hasLetter(x, y) && grid.CellLetter.at(x, y) == letter &&
            list.count < kMaxKeyWordCandidates)
          list.cells[++list.count] = {x, y};
  }
  for (int b = 1; b <= n; ++b) {
    KeyWordCells::Candidates& list = cells.letters[b];
    if (list.count == 0) return false;
    // Random(count - 1) + 1: the last candidate is never drawn when there are two or more.
    const int c = list.count >= 2 ? static_cast<int>(rng.random(static_cast<uint32_t>(list.count - 1))) + 1 : 1;
    list.chosen = c;
    const CellPos taken = list.cells[c];
    // Later positions of the same letter hold the same list: the chosen cell leaves them.
    for (int later = b + 1; later <= n; ++later) {
      if (keyWord[later - 1] != keyWord[b - 1]) continue;
      KeyWordCells::Candidates& other = cells.letters[later];
      int kept = 0;
      for (int i = 1; i <= other.count; ++i)
        if (!(other.cells[i].x == taken.x && other.cells[i].y == taken.y)) other.cells[++kept] = other.cells[i];
      other.count = kept;
    }
  }
  cells.placed = true;
  return true;
}

}  // namespace zg
