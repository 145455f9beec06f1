#pragma once
// The classic crossword pattern: word bars placed at random in the upper-left quarter of an
// H x W pattern centred in the 49-cell field, mirrored about both axes. Also the grid commands
// that go with it: rotation, the symmetry of mouse editing, fixing letters.
#include <array>

#include "generators/grid_context.h"
#include "model/alphabet.h"
#include "model/grid_ops.h"

namespace zg {

// The centre column and row of the 49-cell field, the corner of the generator's quadrant.
inline constexpr int kClassicCentre = 25;

struct ClassicOutcome {
  GenerateResult result = GenerateResult::Generated;
  int passes = 0;  // passes started, the accepted one included
};

// Reads SpinEdit1 (height), SpinEdit2 (width), CheckBox8 (build automatically) and SpinEdit23
// (time limit, minutes); writes CellKind, CellLetter, LetterCellCount, GridFilled and the
// statistics, and redraws the grid.
ClassicOutcome GenerateClassicGrid(GridContext& ctx);

// Bar length for a uniform r in [0, 1): 3..15, mostly 5..10.
int ClassicBarLength(double r);

// "Поворот на 90°": exchanges rows and columns of "cross" and "scancross" while no cell holds a
// letter, translating the arrows; false (and nothing changed) otherwise.
bool RotateGrid(Grid& grid, GridPainter& painter);
// The arrow code a question cell takes when the grid is turned.
int RotatedArrowCode(int code);

// ComboBox3 items.
enum class Symmetry { BothAxes = 0, AxisX = 1, AxisY = 2, None = 3 };
// The tool buttons "Симметрия" (both axes) and "Нет симметрии".
void SetSymmetry(Settings& settings, Symmetry symmetry);

// The cells mouse editing changes together with (x, y): the cell itself first, then its mirror
// images under the symmetry. count is 1, 2 or 4.
struct SymmetricCells {
  std::array<CellPos, 4> cells{};
  int count = 0;
};
SymmetricCells MirrorCells(int fieldSize, Symmetry symmetry, CellPos cell);

// Fixing a letter, before the fixer window opens: a non-letter cell gives false and stays as it
// is; a letter cell becomes fixed (CellKind 11) and `shown` receives the letter the fixer's box
// starts with (0 when none).
bool BeginFixLetter(Grid& grid, CellPos cell, char& shown);
// What the fixer's box keeps of a typed character: a capital of the alphabet's first row becomes
// its small letter, a small letter stays, anything else empties the box (0).
char FilterFixerCharacter(const Alphabet& alphabet, char typed);
// Applies the box once the fixer closed: 0 makes the cell an ordinary letter cell again (and
// empties its letter unless the grid is filled); a letter is written unless the grid is filled.
void ApplyFixedLetter(Grid& grid, CellPos cell, char letter, GridPainter& painter);

// "Убрать фиксированные" for "cross", "escross" and "scancross": fixed cells become ordinary
// letter cells, losing their letters while "Заполнить" is enabled. False for other types.
bool RemoveFixedLetters(Grid& grid, const CommandStates& commands, GridPainter& painter);

}  // namespace zg
