/*
 * Clears the grid, finds the word runs in its cells and derives the statistics, crossing sums and
 * word numbers from them. FindWordRuns turns runs of letter cells into slots by way of ScanCell
 * and AppendSlot, and a reached limit comes back as a SlotStatus that SlotStatusMessage puts into
 * words. ComputeGridStatistics writes CrossMark, which IndexCrossings reads together with the
 * slots, so both the slots and the statistics must be up to date before the crossings are indexed.
 * No state is kept here between calls; it all lives in the Grid and the solve-control texts.
 */
#include "model/grid_ops.h"

#include <cmath>
#include <cstdio>

namespace zg {

// Starts at kCellMin so that the margin left of and above the field is cleared too. Cells beyond
// FieldSize and the slot table keep their content.
void ResetField(Grid& grid, FieldReset reset) {
  const int n = grid.FieldSize;
  for (int x = kCellMin; x <= n; ++x) {
    for (int y = kCellMin; y <= n; ++y) {
      grid.CellLetter(x, y) = ' ';
      grid.ArrowCode(x, y) = 0;
      if (reset == FieldReset::Full) {
        grid.CellKind(x, y) = kNoLetter;
        grid.CrossMark(x, y) = 0;
      }
    }
  }
}

// Covers the area up to kCellMax whatever FieldSize says, so no kinds or letters of a larger
// earlier field remain. SlotCount, ArrowCode and the crossing matrices are left as they are.
void ClearGrid(Grid& grid) {
  for (int x = 1; x <= kCellMax; ++x) {
    for (int y = 1; y <= kCellMax; ++y) {
      grid.CellKind(x, y) = kNoLetter;
      grid.CellLetter(x, y) = ' ';
    }
  }
  for (int k = 1; k <= kMaxSlots; ++k) grid.WordSlot[k] = Slot{};
}

// Dividing by 5.0 keeps the fraction: zoom 1 gives 12, zoom 2 gives 14.4 and so 14, zoom 13 gives
// 40.8 and so 41.
int CellSizeForZoom(int zoom) {
  return static_cast<int>(std::nearbyint(((zoom - 1) / 5.0 + 1.0) * 12.0));
}

// Multiplies before dividing, since 5 / 3 alone would be 1 in integers; a cell size of 14 gives 70
// / 3 = 23.
int ColumnWidth(const Grid& grid, int cellSize) {
  return grid.GridType == gridtype::kCrossTwo ? cellSize * 5 / 3 : cellSize;
}

// Cells count from 1: with a size of 12, pixels 0..11 fall in cell 1 and pixel 12 in cell 2. A
// size that is not positive gives {0, 0}, which is no cell of the field. The result is not limited
// to FieldSize.
CellPos CellFromPoint(int px, int py, int columnWidth, int cellSize) {
  if (columnWidth <= 0 || cellSize <= 0) return {};
  return {px / columnWidth + 1, py / cellSize + 1};
}

std::string WordTooLongMessage() {
  return "В данной версии Zagadnik длина слов ограничена пятнадцатью знаками";
}

std::string TooManySlotsMessage() {
  return "В данной версии Zagadnik  максимальное количество слов в сетке -" +
         std::to_string(kMaxSlots);
}

std::string SlotStatusMessage(SlotStatus status) {
  switch (status) {
    case SlotStatus::WordTooLong:
      return WordTooLongMessage();
    case SlotStatus::TooManySlots:
      return TooManySlotsMessage();
    case SlotStatus::Ok:
      break;
  }
  return {};
}

// Requiring a letter cell on the right means that a lone cell starts no run, so a run found this
// way has at least two cells.
bool StartsAcrossRun(const Grid& grid, int x, int y) {
  return grid.isLetter(x, y) && !grid.isLetter(x - 1, y) && grid.isLetter(x + 1, y);
}

bool StartsDownRun(const Grid& grid, int x, int y) {
  return grid.isLetter(x, y) && !grid.isLetter(x, y - 1) && grid.isLetter(x, y + 1);
}

// Counts from the given cell, not from the start of its run, and gives 0 if that cell is no letter
// cell. Any direction other than 'G' is taken as down.
int RunLength(const Grid& grid, int x, int y, char direction) {
  const int dx = direction == 'G' ? 1 : 0;
  const int dy = direction == 'G' ? 0 : 1;
  int length = 0;
  // isLetter reads the margin beyond 70 as no letter, so the walk always ends.
  while (grid.isLetter(x + dx * length, y + dy * length)) ++length;
  return length;
}

SlotStatus AppendSlot(Grid& grid, int x, int y, char direction, int length) {
  if (grid.SlotCount >= kMaxSlots) return SlotStatus::TooManySlots;
  // Incrementing before indexing leaves entry 0 unused. The entry may still hold a word from an
  // earlier layout, which is why the word is cleared below.
  Slot& slot = grid.WordSlot[++grid.SlotCount];
  slot.x = static_cast<uint8_t>(x);
  slot.y = static_cast<uint8_t>(y);
  slot.direction = direction;
  slot.length = static_cast<uint8_t>(length);
  slot.word.clear();
  return SlotStatus::Ok;
}

namespace {

// One cell of the scan: the across run first, then the down run.
SlotStatus ScanCell(Grid& grid, const RunScan& scan, int x, int y) {
  const struct {
    bool wanted;
    char direction;
    bool starts;
  } runs[2] = {{scan.across, 'G', StartsAcrossRun(grid, x, y)},
               {scan.down, 'H', StartsDownRun(grid, x, y)}};
  for (const auto& run : runs) {
    if (!run.wanted || !run.starts) continue;
    const int length = RunLength(grid, x, y, run.direction);
    // Tested before the length filter, so a run of 16 cells stops even a scan that only wants runs
    // of 5.
    if (length > kMaxWordLength) return SlotStatus::WordTooLong;
    if (scan.onlyLength != 0 && length != scan.onlyLength) continue;
    if (SlotStatus s = AppendSlot(grid, x, y, run.direction, length); s != SlotStatus::Ok) return s;
  }
  return SlotStatus::Ok;
}

}  // namespace

// Slots appended before a limit was hit stay in the table when an error is returned.
SlotStatus FindWordRuns(Grid& grid, const RunScan& scan) {
  const int n = grid.FieldSize;
  // The column limit applies to x, so it bounds the outer or the inner loop depending on the
  // order. It limits only where a run may start; RunLength still counts cells beyond it.
  const int lastColumn = scan.lastColumn > 0 ? scan.lastColumn : n;
  const int outerEnd = scan.columnsOuter ? lastColumn : n;
  const int innerEnd = scan.columnsOuter ? n : lastColumn;
  for (int outer = 1; outer <= outerEnd; ++outer) {
    for (int inner = 1; inner <= innerEnd; ++inner) {
      const int x = scan.columnsOuter ? outer : inner;
      const int y = scan.columnsOuter ? inner : outer;
      if (SlotStatus s = ScanCell(grid, scan, x, y); s != SlotStatus::Ok) return s;
    }
  }
  return SlotStatus::Ok;
}

int CountLetterCells(const Grid& grid) {
  int count = 0;
  for (int x = 1; x <= grid.FieldSize; ++x)
    for (int y = 1; y <= grid.FieldSize; ++y)
      if (grid.isLetter(x, y)) ++count;
  return count;
}

std::string FormatGridParameter(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%5.2f", value);
  return text;
}

namespace {

// Sum over one line of cells of the running crossing value: k neighbouring crossing cells add
// k * (k + 1), so long stretches of crossings weigh more than scattered ones.
template <typename CellAt>
double CrossingRunSum(int n, CellAt crossMark) {
  // With marks of 2, three neighbouring crossings add 2 + 4 + 6 = 12, while three separate ones
  // add 2 + 2 + 2 = 6.
  double sum = 0;
  for (int line = 1; line <= n; ++line) {
    double r = 0;
    for (int i = 1; i <= n; ++i) {
      const int mark = crossMark(line, i);
      if (mark != 0) {
        r += mark;
        sum += r;
      } else {
        r = 0;
      }
    }
  }
  return sum;
}

}  // namespace

// The order matters: the crossing marks feed the crossing sum, and the word count must be
// corrected for "crossLine" before the grid parameter divides by it.
void ComputeGridStatistics(Grid& grid, int lineCount, SolveControlState& solve) {
  const int n = grid.FieldSize;
  const bool doubleCells = grid.GridType == gridtype::kCrossTwo;
  grid.WordsByLength.fill(0);
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) grid.CrossMark(x, y) = 0;

  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (!grid.isLetter(x, y)) continue;
      const bool inRow = grid.isLetter(x - 1, y) || grid.isLetter(x + 1, y);
      const bool inColumn = grid.isLetter(x, y - 1) || grid.isLetter(x, y + 1);
      if (inRow && inColumn) grid.CrossMark(x, y) = 2;
    }
  }

  grid.WordCount = 0;
  // A cell of the double crossword counts as two letters: a run of 4 cells is a word of 8, and a
  // lone cell, with 2 letters, is not counted as a word.
  const int lettersPerCell = doubleCells ? 2 : 1;
  auto countRun = [&](int cells) {
    const int letters = cells * lettersPerCell;
    if (letters <= lettersPerCell) return;
    grid.WordCount += 1;
    // Runs beyond 15 letters (an unsplit frame, a long double row) count as words but have no
    // column in the length table.
    if (letters <= kMaxWordLength) ++grid.WordsByLength[letters];
  };
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      if (!grid.isLetter(x, y)) continue;
      // This test also holds for a lone cell, unlike StartsAcrossRun; countRun drops such runs by
      // their length.
      if (grid.CellKind.at(x - 1, y) == 0) countRun(RunLength(grid, x, y, 'G'));
      if (grid.CellKind.at(x, y - 1) == 0) countRun(RunLength(grid, x, y, 'H'));
    }
  }
  // Every line of the two-proverb grid is also an across run, but no word of its own.
  if (grid.GridType == gridtype::kLine) grid.WordCount -= lineCount;

  // Sums along columns and then along rows, so neighbouring crossings gain weight in both
  // directions. A 2 by 2 block of crossings gives 6 for each of its two columns and two rows, 24
  // in all.
  const double crossingSum =
      CrossingRunSum(n, [&](int col, int i) { return grid.CrossMark(col, i); }) +
      CrossingRunSum(n, [&](int row, int i) { return grid.CrossMark(i, row); });

  const int letters = CountLetterCells(grid);
  // Guards the division by the word count. Three square roots make the eighth root: 256 letters
  // give 16, 4, then 2, so a crossing sum of 10 per word yields 2 * 10 / 10 = 2.
  if (grid.WordCount > 0 && letters > 0) {
    const double eighthRoot = std::sqrt(std::sqrt(std::sqrt(static_cast<double>(letters))));
    grid.GridParameter = eighthRoot * (crossingSum / grid.WordCount) / 10.0;
  } else {
    grid.GridParameter = 0;
  }

  grid.RoundedWordCount = static_cast<int>(std::nearbyint(grid.WordCount));
  solve.totalWords = std::to_string(static_cast<long long>(std::trunc(grid.WordCount)));
  // Row 1 shows lengths 2 and 9, row 7 shows 8 and 15; a count of zero is shown as an empty text.
  for (int row = 1; row <= 7; ++row) {
    const int shortCount = grid.WordsByLength[row + 1];  // lengths 2..8
    const int longCount = grid.WordsByLength[row + 8];   // lengths 9..15
    solve.table[1][row] = shortCount == 0 ? std::string() : std::to_string(shortCount);
    solve.table[3][row] = longCount == 0 ? std::string() : std::to_string(longCount);
  }
  solve.gridParameter = FormatGridParameter(grid.GridParameter);
}

// Adding slot numbers lets either word find the other: where slots 3 and 17 cross, the sum is 20,
// and 20 - 3 = 17. The matrix is zeroed first because the sums accumulate.
void IndexCrossings(Grid& grid) {
  grid.CrossSlotSum.fill(0);
  for (int k = 1; k <= grid.SlotCount; ++k) {
    const Slot& slot = grid.WordSlot[k];
    const int dx = slot.direction == 'G' ? 1 : 0;
    const int dy = slot.direction == 'H' ? 1 : 0;
    if (dx == 0 && dy == 0) continue;  // a cleared slot has no cells
    // Walks until the first cell that is no letter cell, without using the stored slot length.
    for (int x = slot.x, y = slot.y; grid.CellKind.at(x, y) > 0; x += dx, y += dy)
      if (grid.CrossMark(x, y) == 2) grid.CrossSlotSum(x, y) += k;
  }
}

// Finds the starts from the cells rather than from the slots. Rows are the outer loop, so numbers
// rise in reading order and need not equal slot numbers, which follow the order of the scan.
CellMatrix<int> NumberWords(const Grid& grid) {
  CellMatrix<int> numbers;
  const bool acrossNumbered = grid.GridType != gridtype::kLine;
  int next = 0;
  for (int y = 1; y <= grid.FieldSize; ++y) {
    for (int x = 1; x <= grid.FieldSize; ++x) {
      if ((acrossNumbered && StartsAcrossRun(grid, x, y)) || StartsDownRun(grid, x, y))
        numbers(x, y) = ++next;
    }
  }
  return numbers;
}

}  // namespace zg
