#pragma once
// Operations on the grid model shared by the generators, the fills, rendering and the word
// operations: field resets, the word-run rule, statistics, crossing index and word numbering.
#include <string>

#include "model/cell_matrix.h"
#include "model/grid.h"
#include "model/ui_state.h"

namespace zg {

// What a type set-up clears: everything, or only the letters and the arrows (the generators of
// "cicross4" and "crucross" write the cell kinds themselves).
enum class FieldReset { Full, LettersAndArrows };

// For x and y from -5 to FieldSize: the letter becomes " "; a full reset also clears CellKind,
// CrossMark and ArrowCode, the other one only ArrowCode.
void ResetField(Grid& grid, FieldReset reset);

// The grid part of New: CellKind 0 and CellLetter " " for x and y from 1 to 70 and all 800 slots
// cleared. Emptying the definitions list is the caller's, a layer up.
void ClearGrid(Grid& grid);

// Cell size in pixels for the zoom slider 1..13: ((zoom - 1) / 5 + 1) * 12, rounded.
int CellSizeForZoom(int zoom);
// The width of a grid column: the cell size, or 5/3 of it for the double crossword.
int ColumnWidth(const Grid& grid, int cellSize);

struct CellPos {
  int x = 0;
  int y = 0;
  bool operator==(const CellPos&) const = default;
};
// The cell under a point of the grid picture.
CellPos CellFromPoint(int px, int py, int columnWidth, int cellSize);

// --- Word runs -------------------------------------------------------------------------------

// Why building the slot table stopped.
enum class SlotStatus { Ok, WordTooLong, TooManySlots };

// The texts of the two slot-limit error boxes (UTF-8). The second one keeps the product's two
// blanks and ends with the limit, "-800".
std::string WordTooLongMessage();
std::string TooManySlotsMessage();
// The message for a status, empty for Ok.
std::string SlotStatusMessage(SlotStatus status);

// A letter cell whose left neighbour is no letter cell and whose right neighbour is one.
bool StartsAcrossRun(const Grid& grid, int x, int y);
// Likewise with the upper and lower neighbours.
bool StartsDownRun(const Grid& grid, int x, int y);
// Number of letter cells from (x, y) on, to the right ('G') or downwards ('H').
int RunLength(const Grid& grid, int x, int y, char direction);

// Appends one slot; TooManySlots (and nothing appended) when the table already holds 800.
SlotStatus AppendSlot(Grid& grid, int x, int y, char direction, int length);

// How one fill walks the field while it finds its slots.
struct RunScan {
  bool columnsOuter = true;  // x outer, y inner; false: rows outer
  int lastColumn = 0;        // 0: FieldSize (the double crossword uses columns 1..29)
  int onlyLength = 0;        // 0: every run; otherwise only runs of this many cells
  bool across = true;
  bool down = true;
};

// Appends every run the scan meets to the WordSlot table (across before down at one cell) and
// stops at the first run longer than 15 cells or at the 801st slot. SlotCount is not reset, so a
// fill that scans once per length calls it once per length.
SlotStatus FindWordRuns(Grid& grid, const RunScan& scan = {});

// --- Statistics ------------------------------------------------------------------------------

// CrossMark, WordCount, WordsByLength, GridParameter and RoundedWordCount of a rectangular type,
// and the solve-control texts: the total words, the word-length table (columns 1 and 3) and the
// grid parameter. lineCount is the number of lines of "crossLine" (its SpinEdit15), each of
// which the run count takes for a word.
void ComputeGridStatistics(Grid& grid, int lineCount, SolveControlState& solve);

// "%5.2f": two decimals, at least five characters.
std::string FormatGridParameter(double value);

// Number of cells with CellKind above 0 in 1..FieldSize.
int CountLetterCells(const Grid& grid);

// CrossSlotSum from the slot table: at every crossing cell the sum of the two slots through it.
void IndexCrossings(Grid& grid);

// The numbers of the word starts (row by row, one number for an across and a down start in the
// same cell; "crossLine" numbers down starts only); 0 at every other cell.
CellMatrix<int> NumberWords(const Grid& grid);

}  // namespace zg
