#pragma once
// Editing the grid by hand. The mouse shapes the pattern in the grid picture: a click toggles a
// cell, a drag paints every cell it passes with the value of the first one, and the symmetry
// setting mirrors each change; Ctrl, Alt and Shift turn a click into fixing a letter, replacing
// a word and turning a scanword arrow. The keyboard writes letters into the selected cell and
// moves along its word. The desktop forwards its pointer and key events here; every change goes
// into the grid history as one step (a word typed in one go is one), and nothing changes while a
// fill runs.
#include <array>
#include <string>

#include "model/grid_ops.h"

namespace zg {

struct Workspace;
class GridHistory;
class Settings;

enum class PointerButton { Left, Middle, Right };

struct EditModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool any() const { return ctrl || alt || shift; }
};

// What the front end does after a left click, beyond what the editor did itself.
enum class ClickOutcome {
  None,         // nothing to do (also: refused, the cell was edited, an arrow turned)
  FixLetter,    // open the letter fixer on pressedCell()
  ReplaceWord,  // the word replacement at pressPosition()
};

// What typing a character did.
enum class TypeOutcome {
  Written,  // the letter is in the cell
  Refused,  // not a letter of the current alphabet: nothing stored (the desktop beeps)
  Ignored,  // no selected cell, a fill runs, or the user kept the filled grid
};

// The column width and count of a grid type: the cell size and FieldSize, or 5/3 of the cell and
// 29 columns for the double crossword.
struct EditColumns {
  int width = 0;
  int count = 0;
};
EditColumns EditColumnsOf(const Grid& grid, int cellSize);

// The positions mouse editing changes together with (x, y) on a field of C columns and N rows:
// the cell first, then its distinct mirror images under the symmetry (ComboBox3: 0 both axes,
// 1 axis X, 2 axis Y, 3 none). A mirror image equal to the cell, on an axis, is left out.
struct EditMirrors {
  std::array<CellPos, 4> cells{};
  int count = 0;
};
EditMirrors MirrorsOf(CellPos cell, int columns, int rows, int symmetry);

// The hexagon of the six-cell cyclocrossword under a picture point (odd columns low, even
// columns half a row higher).
CellPos HexCellFromPoint(int px, int py, int cellSize);

// The next arrow code of a Shift-click: 0, 1, 13, 2, 14, 3, 8, 4, 9, 10, 5, 11, 6, 7, 12 and
// back to 0; a code not in the cycle counts as 0.
int NextArrowCode(int code);

// Which of the pop-up menu's fourteen arrow items may be placed on a cell: the allowed arrow
// kinds (CheckBox21..CheckBox34) less those whose answer would not have the minimum length L
// (TrackBar5) in letter cells, would start within L cells of another answer of its direction on
// the same line, or would not start a word; none at all when the cell is among the first L
// letters of an existing answer. Index 1..14.
std::array<bool, 15> ArrowItemsFor(const Grid& grid, const Settings& settings, CellPos cell);

// The text of the status bar's coordinate pane for a pointer position: "X:Y   column : row"
// with the rows counted from the bottom, "X:Y   column : 1" for the linear classic grid, empty
// for the cyclocrosswords and the two-proverb grid; keep is set for the circular grid, whose
// pane keeps what it shows.
std::string CoordinateText(const Grid& grid, int px, int py, int cellSize, bool& keep);

// Statistics of the current pattern as mouse editing leaves them, with the grid parameter in
// the solve-control window: the ring statistics of the cyclocrosswords, the letter count of the
// fillword, none for the Estonian grid, the word statistics for every other type.
void RefreshEditStatistics(Workspace& ws);

// After undo or redo put back an earlier grid: its statistics, and the commands of a filled or
// an unfilled grid ("Заполнить" while it has at least five letter cells).
void RestoredGridCommands(Workspace& ws);

// Whether two grids hold the same puzzle: type, size, filled mark, every cell's kind, letters and
// arrow, and the slots with their words.
bool SameGrid(const Grid& a, const Grid& b);

class GridEditor {
 public:
  GridEditor(Workspace& ws, GridHistory& history) : ws_(ws), history_(history) {}

  // Pointer events in picture pixels; cellSize is the picture's current cell size. A move
  // always tracks the pointer; everything else is refused while a fill runs.
  void move(int px, int py, int cellSize);
  void press(PointerButton button, int px, int py, int cellSize);
  // The left button's click, which comes before its release.
  ClickOutcome click(const EditModifiers& held);
  // Returns true when the grid pop-up menu should open (the right button); its arrow items are
  // then prepared for the cell under the pointer.
  bool release(PointerButton button);

  // The coordinate pane's text after the last move.
  const std::string& coordinates() const { return coordinates_; }
  CellPos pressedCell() const { return pressedCell_; }
  std::array<int, 2> pressPosition() const { return pressPosition_; }
  std::array<int, 2> pointerPosition() const { return pointerPosition_; }
  int paintValue() const { return paintValue_; }
  bool painting() const { return painting_; }

  // The square types' cell edit under the pointer (mode 1): the cell and its mirror images take
  // the paint value. Refused with a message while fixed letters are on the field; on a filled
  // grid it only asks whether to go on. True when the grid changed.
  bool editCell();
  bool toggleCyclo4Cell();
  bool toggleCyclo6Cell();
  // Shift-click on a scanword question cell (or an empty cell): the next arrow of the cycle.
  bool cycleArrow();
  // Enables the pop-up menu's arrow items for the cell under the pointer.
  void prepareArrowItems();

  // --- Typing ---------------------------------------------------------------------------------
  // The selected cell (x 0 when none) and the direction letters move in ('G' across, 'H' down).
  CellPos cursor() const { return cursor_; }
  char direction() const { return direction_; }
  // Selects a letter cell of a type that takes typed letters; false (selection dropped) else.
  // Letters typed one after another along a word, each where the one before left the cursor,
  // are one undo step; selecting a cell, the arrow keys and Tab end the word. The first change
  // after the filled-grid question joins the question's step, so that one undo gives back the
  // filled grid.
  bool select(CellPos cell);
  void clearSelection() {
    endWord();
    cursor_ = {};
  }
  // A character of the code page: a letter of the current alphabet (either case) is written in
  // its small form and the selection moves to the next letter cell of the word.
  TypeOutcome type(char c);
  // Empties the selected cell; when it is already empty, first steps back one letter cell.
  bool backspace();
  // Moves the selection to the nearest letter cell in the direction (dx, dy).
  bool moveCursor(int dx, int dy);
  void switchDirection() {
    endWord();
    direction_ = direction_ == 'G' ? 'H' : 'G';
  }

 private:
  // What a step of the history was made by, for the steps that later changes may join.
  enum class StepKind { Other, Question, Letters, Erasing };
  // Records the state before a change. A change joins the open step when that is the filled-grid
  // question's, or when letters (or erasures) continue at `at`, where the last one left the
  // cursor, in the same direction.
  void step(StepKind kind, CellPos at = {});
  void endWord();
  // Puts the cursor on a cell that takes typed letters; drops it otherwise.
  bool place(CellPos cell);
  bool refused() const;
  // The filled-grid question; true when the user goes on (the grid is then no longer filled).
  bool confirmEditOfFilledGrid();
  // The grid is no longer filled: "Заполнить" again, the definitions and the picture not.
  void unlockFilledGrid();
  // The letter at `at` continues the word of the open step.
  bool wordGoesOn(CellPos at) const;
  bool hasFixedLetters() const;
  // Sets the cell and its mirror images to `value`, keeping LetterCellCount; records the step
  // first. False when nothing would change.
  bool paint(CellPos cell, int columns, int value, bool scanword);
  void afterPatternChange();
  void recordOnce();
  bool typeable() const;
  // Shows a cell whose letter was typed or erased.
  void showCell(CellPos cell);
  CellPos cellUnderPointer() const;

  Workspace& ws_;
  GridHistory& history_;
  std::array<int, 2> pointerPosition_{};
  std::array<int, 2> pressPosition_{};
  CellPos pressedCell_;
  int paintValue_ = 1;
  bool painting_ = false;
  int cellSize_ = 0;      // recorded at the press (and the last move)
  EditColumns columns_;   // recorded at the press
  bool recorded_ = false; // the press's step is already in the history
  bool stopped_ = false;  // the press met a refusal or a question: it edits no further
  std::string coordinates_;
  CellPos cursor_;
  char direction_ = 'G';
  // The open step: what made it, its group for the history, where typing continues it.
  StepKind stepKind_ = StepKind::Other;
  long group_ = 0;
  long lastGroup_ = 0;
  CellPos groupNext_;
  char groupDirection_ = 'G';
};

}  // namespace zg
