#pragma once
// The one puzzle the program works on: its type, the cell matrices, the word slots and the
// statistics that rate the pattern. Fixed capacities only; nothing is allocated per grid.
#include <array>
#include <cstdint>
#include <string>

#include "model/cell_matrix.h"

namespace zg {

inline constexpr int kMaxSlots = 800;
inline constexpr int kMaxWordLength = 15;
inline constexpr int kDefaultFieldSize = 49;

// Kinds of cell.
inline constexpr int kNoLetter = 0;
inline constexpr int kLetterCell = 1;
inline constexpr int kFixedLetter = 11;

// The ten grid type ids.
namespace gridtype {
inline constexpr const char* kCross = "cross";
inline constexpr const char* kCrossTwo = "crossTwo";
inline constexpr const char* kScan = "scancross";
inline constexpr const char* kCyclo4 = "cicross4";
inline constexpr const char* kCyclo6 = "cicross6";
inline constexpr const char* kCircular = "crucross";
inline constexpr const char* kEstonian = "escross";
inline constexpr const char* kLine = "crossLine";
inline constexpr const char* kLineClass = "crossLineClass";
inline constexpr const char* kFillword = "filcross";
}  // namespace gridtype

// Where the answer of a scanword question cell starts and in which direction it runs.
struct ArrowInfo {
  char direction;  // 'G' across, 'H' down
  int dx, dy;
};
// Index 1..14; entry 0 is unused.
inline constexpr std::array<ArrowInfo, 15> kArrows = {{{' ', 0, 0},
                                                       {'G', 1, 0},
                                                       {'G', 1, 1},
                                                       {'G', 0, 1},
                                                       {'G', -1, 1},
                                                       {'G', -1, -1},
                                                       {'G', 0, -1},
                                                       {'G', 1, -1},
                                                       {'H', 0, 1},
                                                       {'H', -1, 1},
                                                       {'H', -1, 0},
                                                       {'H', -1, -1},
                                                       {'H', 1, -1},
                                                       {'H', 1, 0},
                                                       {'H', 1, 1}}};

// The eight neighbours, clockwise from the upper left.
inline constexpr std::array<std::array<int, 2>, 8> kNeighbours = {
    {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};

struct Slot {
  uint8_t x = 0;
  uint8_t y = 0;
  char direction = ' ';  // 'G' across, 'H' down, ' ' cleared
  uint8_t length = 0;
  std::string word;      // at most 15 letters, 8-bit code page; empty when none
};

struct Grid {
  std::string GridType = gridtype::kCross;
  std::string PreviousGridType = gridtype::kCross;
  uint8_t FieldSize = kDefaultFieldSize;

  CellMatrix<int32_t> CellKind;
  // One character each: ' ' (or empty after removing a fixed letter) means no letter.
  CellMatrix<char> CellLetter;
  CellMatrix<char> CellLetter2;
  CellMatrix<int32_t> CrossMark;
  CellMatrix<int32_t> CrossSlotSum;
  CellMatrix<int32_t> ArrowCode;

  // Slots 1..800; index 0 is unused so that slot numbers read as in the algorithms.
  std::array<Slot, kMaxSlots + 1> WordSlot{};  // the `WordSlot` table
  std::array<uint8_t, kMaxSlots + 1> SlotRotation{};
  int SlotCount = 0;

  bool GridFilled = false;
  int LetterCellCount = 0;

  double WordCount = 0;
  std::array<int, kMaxWordLength + 1> WordsByLength{};  // index 1..15
  double GridParameter = 0;
  int RoundedWordCount = 0;  // WordCount rounded, the slots the word operations search

  // The circular type's layout as last laid out (0 rays: none yet), so that a redraw or a saved
  // grid keeps the disc its letters were placed in whatever the settings say now.
  uint8_t RayCount = 0;
  uint8_t RayLength = 0;
  uint8_t BandOffset = 0;
  // The number the disc shows at the start of the word whose first cell is in row i (ray s:
  // row 2s - 1, ring s: row 2s); index 1..48.
  std::array<uint8_t, 49> CircularNumber{};

  Grid() {
    CellLetter.fill(' ');
    CellLetter2.fill(' ');
    SlotRotation.fill(1);
  }

  bool isLetter(int x, int y) const { return CellKind.at(x, y) > 0; }
  bool hasLetter(int x, int y) const {
    char c = CellLetter.at(x, y, ' ');
    return c != ' ' && c != '\0';
  }
};

}  // namespace zg
