// Editing the grid by hand: painting with the symmetry, the type toggles, the scanword arrows,
// the pop-up's arrow items, the coordinate pane, typing letters, and the refusals.
#include "fill/grid_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "fill/workspace.h"
#include "fixtures/grid_pattern.h"
#include "generators/classic_generator.h"
#include "model/alphabet.h"
#include "model/commands.h"
#include "words/grid_history.h"

namespace zg {
namespace {

// Remembers the partial repaints, so a test can tell which cells the editor showed again.
struct RecordingPainter : GridPainter {
  // Full redraws are only counted, while the partial repaints keep their cells, so a test can tell
  // one kind from the other.
  void RedrawGrid() override { ++redraws; }
  void RepaintArrowNeighbours(int x, int y) override { arrowRepaints.push_back({x, y}); }
  void PaintCell(int x, int y) override { cells.push_back({x, y}); }
  int redraws = 0;
  std::vector<CellPos> arrowRepaints;
  std::vector<CellPos> cells;
};

// At this size cell 3 covers pixels 40 to 59, and mid(3) gives 50, well away from the borders.
constexpr int kU = 20;  // the cell size of every test picture

// Holds a 49 x 49 classic grid and drives the editor through the same press, move, click and
// release calls that a front end makes, so the tests see the effect of whole gestures and not of
// single internal steps.
class GridEditingTest : public ::testing::Test {
 protected:
  GridEditingTest() {
    ws.grid.GridType = gridtype::kCross;
    ws.grid.FieldSize = 49;
    // Row 0 of the language file is the Russian alphabet; the typing tests depend on it, since the
    // editor refuses characters outside the loaded alphabet.
    EXPECT_EQ(LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), 0, ws.alphabet),
              AlphabetLoad::Ok);
  }

  void symmetry(Symmetry s) { SetSymmetry(ws.settings, s); }
  // The middle of a cell in picture pixels.
  static int mid(int i) { return (i - 1) * kU + kU / 2; }
  // The press notes the cell and the click acts on it with the modifiers held, so the click must
  // come between press and release.
  void clickAt(int x, int y, EditModifiers held = {}) {
    editor.press(PointerButton::Left, mid(x), mid(y), kU);
    editor.click(held);
    editor.release(PointerButton::Left);
  }
  // A left drag through the cells, pressed on the first and released on the last.
  void drag(std::initializer_list<CellPos> path) {
    // The path must have at least one cell, because its first is read without a check.
    const CellPos first = *path.begin();
    editor.press(PointerButton::Left, mid(first.x), mid(first.y), kU);
    CellPos last = first;
    for (CellPos c : path) {
      editor.move(mid(c.x), mid(c.y), kU);
      last = c;
    }
    (void)last;
    // The click arrives after the moves, when the start cell is already painted. The editor must
    // not toggle that cell a second time for it, or a drag would end with its first cell
    // unpainted.
    editor.click({});
    editor.release(PointerButton::Left);
  }
  int kind(int x, int y) const { return ws.grid.CellKind(x, y); }

  // The order of these members matters: the workspace takes the shell, the clock and the painter,
  // and the editor takes the workspace and the history. Members are built in the order of
  // declaration, so each must stand after what it refers to.
  RecordingShell shell;
  FixedClock clock{0};
  RecordingPainter painter;
  Workspace ws{shell, clock, painter};
  GridHistory history;
  GridEditor editor{ws, history};
};

// --- Symmetry --------------------------------------------------------------------------------

TEST(EditMirrorsTest, MirrorCellsAtTheEdgesAndTheCentre) {
  struct Case {
    Symmetry symmetry;
    int columns;
    CellPos cell;
    std::vector<CellPos> expected;
  };
  // A column x mirrors to columns + 1 - x and a row y to 50 - y. AxisX changes the row and AxisY
  // the column; BothAxes gives the cell, its column mirror, its row mirror and the opposite
  // corner, in that order. Cells that fall on themselves are listed once: (25, 1) has two images,
  // not four, and (25, 25) just itself.
  const Case cases[] = {
      {Symmetry::BothAxes, 49, {25, 25}, {{25, 25}}},
      {Symmetry::BothAxes, 49, {1, 1}, {{1, 1}, {49, 1}, {1, 49}, {49, 49}}},
      {Symmetry::BothAxes, 49, {25, 1}, {{25, 1}, {25, 49}}},
      {Symmetry::BothAxes, 49, {1, 25}, {{1, 25}, {49, 25}}},
      {Symmetry::AxisX, 49, {3, 1}, {{3, 1}, {3, 49}}},
      {Symmetry::AxisX, 49, {3, 25}, {{3, 25}}},
      {Symmetry::AxisY, 49, {1, 7}, {{1, 7}, {49, 7}}},
      {Symmetry::AxisY, 49, {25, 7}, {{25, 7}}},
      {Symmetry::None, 49, {1, 1}, {{1, 1}}},
      // The double crossword has 29 columns on 49 rows: column x mirrors to 30 - x.
      {Symmetry::AxisY, 29, {1, 5}, {{1, 5}, {29, 5}}},
      {Symmetry::AxisY, 29, {15, 5}, {{15, 5}}},
      {Symmetry::BothAxes, 29, {2, 2}, {{2, 2}, {28, 2}, {2, 48}, {28, 48}}},
  };
  for (const Case& c : cases) {
    const EditMirrors m = MirrorsOf(c.cell, c.columns, 49, static_cast<int>(c.symmetry));
    // The result is a fixed array with a count; only the first count entries are meaningful.
    std::vector<CellPos> got(m.cells.begin(), m.cells.begin() + m.count);
    EXPECT_EQ(got, c.expected) << "cell " << c.cell.x << "," << c.cell.y << " symmetry "
                               << static_cast<int>(c.symmetry) << " columns " << c.columns;
  }
}

TEST_F(GridEditingTest, ClickingTheCentreUnderBothAxesChangesOneCell) {
  symmetry(Symmetry::BothAxes);
  clickAt(25, 25);
  EXPECT_EQ(kind(25, 25), kLetterCell);
  // All four mirror images of the centre are the same cell. Toggling it once for each image would
  // leave it empty or count it four times.
  EXPECT_EQ(ws.grid.LetterCellCount, 1);
  EXPECT_EQ(CountLetterCells(ws.grid), 1);
  clickAt(25, 25);  // the press reads the new kind: the second click empties it again
  EXPECT_EQ(kind(25, 25), kNoLetter);
  EXPECT_EQ(ws.grid.LetterCellCount, 0);
}

TEST_F(GridEditingTest, EverySymmetryPaintsItsMirrorsAndKeepsTheLetterCount) {
  for (Symmetry s : {Symmetry::BothAxes, Symmetry::AxisX, Symmetry::AxisY, Symmetry::None}) {
    ws.grid.CellKind.fill(0);
    ws.grid.LetterCellCount = 0;
    // A letter cell already on a mirror position must not be counted twice.
    ws.grid.CellKind(49, 7) = kLetterCell;
    ws.grid.LetterCellCount = 1;
    symmetry(s);
    clickAt(1, 7);
    const EditMirrors m = MirrorsOf({1, 7}, 49, 49, static_cast<int>(s));
    for (int i = 0; i < m.count; ++i)
      EXPECT_EQ(kind(m.cells[i].x, m.cells[i].y), kLetterCell) << static_cast<int>(s);
    // The stored count must equal a fresh count of the grid. With (49, 7) already set, the four
    // symmetries end with 4, 3, 2 and 2 letter cells: under both axes the click adds three cells,
    // not four.
    EXPECT_EQ(ws.grid.LetterCellCount, CountLetterCells(ws.grid)) << static_cast<int>(s);
  }
  // "По оси Y": (1, 7) and (49, 7) end with the same kind, and (1, 43) is left alone.
  EXPECT_EQ(kind(1, 43), kNoLetter);
}

// --- Painting --------------------------------------------------------------------------------

TEST_F(GridEditingTest, ADragPaintsWithTheValueOfItsFirstCell) {
  symmetry(Symmetry::None);
  testing::DrawPattern(ws.grid, {"#..#"}, 1, 1);
  // The stored count is set by hand to match the drawn pattern, because the drags below are
  // checked against it.
  ws.grid.LetterCellCount = 2;
  // The first cell decides the value for the whole drag. Toggling each cell on its own would empty
  // the ends but fill (2, 1) and (3, 1).
  drag({{1, 1}, {2, 1}, {3, 1}, {4, 1}});  // starts on a letter cell: only removes
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(kind(x, 1), kNoLetter) << x;

  drag({{1, 3}, {2, 3}, {2, 4}});  // starts on an empty cell: only adds
  EXPECT_EQ(kind(1, 3), kLetterCell);
  EXPECT_EQ(kind(2, 3), kLetterCell);
  EXPECT_EQ(kind(2, 4), kLetterCell);
  EXPECT_EQ(ws.grid.LetterCellCount, 3);
}

TEST_F(GridEditingTest, ADragThatCrossesItsOwnStartLeavesItPaintedAndIsOneUndoStep) {
  symmetry(Symmetry::AxisY);
  ws.grid.CellKind(5, 5) = kLetterCell;  // passed over: stays, the drag only adds
  ws.grid.LetterCellCount = 1;
  const Grid before = ws.grid;
  // The path goes back over three of its cells, so a second visit must change nothing.
  drag({{3, 5}, {4, 5}, {5, 5}, {4, 5}, {3, 5}, {3, 4}});
  for (CellPos c : std::vector<CellPos>{{3, 5}, {4, 5}, {5, 5}, {3, 4}}) {
    EXPECT_EQ(kind(c.x, c.y), kLetterCell) << c.x << "," << c.y;
    EXPECT_EQ(kind(50 - c.x, c.y), kLetterCell) << "mirror of " << c.x << "," << c.y;
  }
  // Four different cells and their mirrors, (47, 5), (46, 5), (45, 5) and (47, 4), make eight; the
  // one that was there before is among them.
  EXPECT_EQ(ws.grid.LetterCellCount, 8);
  EXPECT_EQ(history.undoSteps(), 1);
  ASSERT_TRUE(history.undo(ws.grid, ws.definitions));
  // The whole field is compared, which also catches a mirror cell left behind, such as (45, 5),
  // whose partner (5, 5) was a letter cell from the start.
  for (int x = 1; x <= 49; ++x)
    for (int y = 1; y <= 49; ++y) ASSERT_EQ(kind(x, y), before.CellKind(x, y)) << x << "," << y;
  EXPECT_EQ(ws.grid.LetterCellCount, 1);
}

TEST_F(GridEditingTest, ToggleKeepsStatisticsAndFillCommandsCurrent) {
  symmetry(Symmetry::None);
  testing::DrawPattern(ws.grid, {"###", "#.#"}, 10, 10);  // 5 letters
  ws.grid.LetterCellCount = 5;
  clickAt(11, 11);  // the sixth letter closes the square: the words cross more
  // The statistics are computed again on a copy, so the values that the editor stored in the real
  // grid stay untouched for the comparison.
  Grid fresh = ws.grid;
  SolveControlState solve;
  ComputeGridStatistics(fresh, 0, solve);
  EXPECT_EQ(ws.solveControl.gridParameter, solve.gridParameter);
  EXPECT_DOUBLE_EQ(ws.grid.GridParameter, fresh.GridParameter);
  EXPECT_GT(ws.grid.GridParameter, 0);
  EXPECT_TRUE(ws.commands.enabled("Solve_Btn"));

  clickAt(10, 10);
  clickAt(11, 10);  // 4 letters left
  // Six letters less the two clicked away. The fill commands were on with six letters and must go
  // off with four.
  EXPECT_EQ(ws.grid.LetterCellCount, 4);
  EXPECT_FALSE(ws.commands.enabled("Solve_Btn"));
  EXPECT_FALSE(ws.commands.enabled("N44"));
  EXPECT_FALSE(ws.commands.enabled("N29"));
  EXPECT_GT(painter.redraws, 0);
}

TEST_F(GridEditingTest, PaintingOverAQuestionCellTakesItsArrow) {
  ws.grid.GridType = gridtype::kScan;
  symmetry(Symmetry::None);
  // An empty cell with an arrow code holds a question. Painted over, it must lose the code, or it
  // would be a letter and a question at once.
  ws.grid.ArrowCode(4, 4) = 3;
  clickAt(4, 4);  // kind 0 with an arrow: becomes a plain letter cell
  EXPECT_EQ(kind(4, 4), kLetterCell);
  EXPECT_EQ(ws.grid.ArrowCode(4, 4), 0);
}

TEST_F(GridEditingTest, FixedLettersAndAFilledGridStopTheEdit) {
  symmetry(Symmetry::None);
  // The fixed letter lies away from the dragged cells: one anywhere in the grid blocks the edit.
  ws.grid.CellKind(2, 2) = kFixedLetter;
  ws.grid.LetterCellCount = 1;
  drag({{5, 5}, {6, 5}, {7, 5}});
  EXPECT_EQ(kind(5, 5), kNoLetter);
  EXPECT_EQ(kind(6, 5), kNoLetter);
  ASSERT_EQ(shell.messages.size(), 1u) << "one message per drag, not one per move";
  EXPECT_EQ(shell.messages[0].text,
            "Чтобы начать редактирование сетки, надо удалить все фиксированные значения");

  // With the fixed letter gone the first refusal no longer applies, and the click reaches the
  // question about the filled grid.
  ws.grid.CellKind(2, 2) = kLetterCell;
  ws.grid.GridFilled = true;
  ws.commands.setEnabled("Opr_Btn", true);
  ws.commands.setEnabled("Solve_Btn", false);
  shell.answers = {false};
  clickAt(5, 5);
  EXPECT_EQ(kind(5, 5), kNoLetter);
  EXPECT_TRUE(ws.grid.GridFilled) << "No keeps the filled grid";
  EXPECT_EQ(history.undoSteps(), 0);

  // Yes clears GridFilled and exchanges the commands, output off and fill on, but paints nothing.
  // The next click then finds an unfilled grid and paints.
  shell.answers = {true};
  clickAt(5, 5);
  EXPECT_EQ(kind(5, 5), kNoLetter) << "the answer only unlocks the next click";
  EXPECT_FALSE(ws.grid.GridFilled);
  EXPECT_FALSE(ws.commands.enabled("Opr_Btn"));
  EXPECT_TRUE(ws.commands.enabled("Solve_Btn"));
  ASSERT_EQ(shell.questions.size(), 2u);
  EXPECT_EQ(shell.questions[1],
            "Вы начали редактировать сетку. Печать предыдущего задания будет невозможна. Продолжить?");
  clickAt(5, 5);
  EXPECT_EQ(kind(5, 5), kLetterCell);
}

TEST_F(GridEditingTest, EveryEditIsRefusedWhileAFillRunsButThePointerIsTracked) {
  ws.grid.GridType = gridtype::kScan;
  symmetry(Symmetry::None);
  ws.grid.CellKind(3, 3) = kLetterCell;
  ws.grid.LetterCellCount = 1;
  editor.select({3, 3});
  ws.fill.running = true;
  const Grid before = ws.grid;
  drag({{5, 5}, {6, 5}});
  clickAt(7, 7, {.shift = true});  // an arrow turn
  editor.press(PointerButton::Middle, mid(8), mid(8), kU);
  editor.release(PointerButton::Middle);
  editor.press(PointerButton::Right, mid(3), mid(3), kU);
  EXPECT_FALSE(editor.release(PointerButton::Right)) << "no pop-up while the fill runs";
  // Ignored, not Refused: the letter belongs to the alphabet, but the running fill takes no typing
  // at all.
  EXPECT_EQ(editor.type(Cp("а")[0]), TypeOutcome::Ignored);
  EXPECT_FALSE(editor.backspace());
  EXPECT_EQ(kind(5, 5), kNoLetter);
  EXPECT_EQ(kind(6, 5), kNoLetter);
  EXPECT_EQ(ws.grid.ArrowCode(7, 7), 0);
  EXPECT_EQ(kind(8, 8), kNoLetter);
  EXPECT_FALSE(ws.grid.hasLetter(3, 3));
  EXPECT_EQ(ws.grid.LetterCellCount, before.LetterCellCount);
  EXPECT_EQ(history.undoSteps(), 0);
  // The text comes from move(), last called for (6, 5) by the drag; row 5 of 49 counted from the
  // bottom is 45. The presses at (8, 8) and (3, 3) did not change it.
  EXPECT_EQ(editor.coordinates(), "X:Y   6 : 45") << "the pointer is still followed";

  ws.fill.running = false;
  clickAt(5, 5);
  EXPECT_EQ(kind(5, 5), kLetterCell);
}

TEST_F(GridEditingTest, MiddleButtonEditsAndModifiedClicksAskTheFrontEnd) {
  symmetry(Symmetry::None);
  // The middle button paints without a click() call, and its release returns false because only
  // the right button asks for the pop-up.
  editor.press(PointerButton::Middle, mid(4), mid(4), kU);
  EXPECT_FALSE(editor.release(PointerButton::Middle));
  EXPECT_EQ(kind(4, 4), kLetterCell);

  ws.commands.setEnabled("Opr_Btn", false);
  editor.press(PointerButton::Left, mid(4), mid(4), kU);
  // The editor changes nothing itself here: it returns what is wanted, and the caller finds the
  // cell through pressedCell(). Opr_Btn decides between the two: while it is off Ctrl may fix a
  // letter, while it is on Alt may replace a word. The later clicks reuse the same press.
  EXPECT_EQ(editor.click({.ctrl = true}), ClickOutcome::FixLetter);
  EXPECT_EQ(editor.pressedCell(), (CellPos{4, 4}));
  EXPECT_EQ(editor.click({.alt = true}), ClickOutcome::None) << "no definitions, no replacement";
  ws.commands.setEnabled("Opr_Btn", true);
  EXPECT_EQ(editor.click({.alt = true}), ClickOutcome::ReplaceWord);
  EXPECT_EQ(editor.click({.ctrl = true}), ClickOutcome::None) << "a filled puzzle is not fixed";
  ws.settings.setFlag("CheckBox4", true);
  EXPECT_EQ(editor.click({.alt = true}), ClickOutcome::None) << "anagram mode";
  EXPECT_EQ(kind(4, 4), kLetterCell) << "a modified click leaves the pattern";
}

// --- Cyclocrosswords -------------------------------------------------------------------------

TEST_F(GridEditingTest, CycloTogglesMirrorAndKeepRingStatistics) {
  ws.grid.GridType = gridtype::kCyclo4;
  symmetry(Symmetry::BothAxes);
  // One ring at (3, 3): three cells, the click adds the fourth and its mirror images.
  testing::DrawPattern(ws.grid, {"##", "#."}, 3, 3);
  testing::DrawPattern(ws.grid, {"##", ".#"}, 46, 3);
  testing::DrawPattern(ws.grid, {"#.", "##"}, 3, 46);
  testing::DrawPattern(ws.grid, {".#", "##"}, 46, 46);
  ws.grid.LetterCellCount = 12;
  drag({{4, 4}, {4, 5}, {4, 4}});  // the drag goes back over its start: toggled once only
  EXPECT_EQ(kind(4, 4), kLetterCell);
  EXPECT_EQ(kind(46, 4), kLetterCell);
  EXPECT_EQ(kind(4, 46), kLetterCell);
  EXPECT_EQ(kind(46, 46), kLetterCell);
  EXPECT_EQ(kind(4, 5), kLetterCell);
  // The 12 drawn cells, four images of (4, 4) and four of (4, 5) give 20.
  EXPECT_EQ(ws.grid.LetterCellCount, CountLetterCells(ws.grid));
  // The other two rings start at (46, 3) and (3, 46), where x + y is 49 and so odd; they are drawn
  // but not counted as words.
  EXPECT_EQ(ws.grid.WordCount, 2) << "rings anchor where x + y is even: (3, 3) and (46, 46)";
  EXPECT_EQ(ws.solveControl.gridParameter, FormatGridParameter(ws.grid.GridParameter));

  ws.grid.GridType = gridtype::kCyclo6;
  ws.grid.FieldSize = 35;
  // The hexagon part starts from an empty field, and the stored count must be reset together with
  // the cells.
  ws.grid.CellKind.fill(0);
  ws.grid.LetterCellCount = 0;
  symmetry(Symmetry::None);
  // Hexagons: b = 26, e = 30 at u = 20; column 2 (c = 1) stands half a row higher.
  struct HexCase {
    int px, py;
    CellPos cell;
  };
  // A row is 26 pixels high, so the first row of the raised column 2 ends near y = 13: at x = 30,
  // y = 10 is still row 1 and y = 20 already row 2. In column 3, which is not raised, y = 40 lies
  // in row 2.
  for (const HexCase& h : {HexCase{10, 10, {1, 1}}, HexCase{30, 10, {2, 1}},
                           HexCase{30, 20, {2, 2}}, HexCase{60, 40, {3, 2}}}) {
    EXPECT_EQ(HexCellFromPoint(h.px, h.py, kU), h.cell) << h.px << "," << h.py;
  }
  editor.press(PointerButton::Left, 30, 20, kU);
  editor.click({});
  EXPECT_EQ(kind(2, 2), kLetterCell);
  EXPECT_EQ(ws.grid.LetterCellCount, 1);
}

// --- Scanword arrows -------------------------------------------------------------------------

TEST_F(GridEditingTest, ShiftClicksWalkTheArrowsRoundTheCell) {
  ws.grid.GridType = gridtype::kScan;
  // Each of the 14 codes comes up once and the fifteenth click returns to 0, no arrow. The codes
  // do not follow in numeric order, so the next one cannot be found by adding 1.
  const std::vector<int> order = {1, 13, 2, 14, 3, 8, 4, 9, 10, 5, 11, 6, 7, 12, 0};
  std::vector<int> seen;
  for (int i = 0; i < 15; ++i) {
    clickAt(6, 6, {.shift = true});
    seen.push_back(ws.grid.ArrowCode(6, 6));
  }
  EXPECT_EQ(seen, order);
  EXPECT_EQ(kind(6, 6), kNoLetter);
  // Unlike the cells of a drag, each arrow click is an undo step of its own.
  EXPECT_EQ(history.undoSteps(), 15);
  ASSERT_EQ(painter.arrowRepaints.size(), 15u);
  EXPECT_EQ(painter.arrowRepaints[0], (CellPos{6, 6}));
  EXPECT_EQ(NextArrowCode(99), 1) << "a code out of the cycle counts as 0";

  ws.grid.CellKind(7, 6) = kLetterCell;
  clickAt(7, 6, {.shift = true});
  EXPECT_EQ(ws.grid.ArrowCode(7, 6), 0) << "a letter cell takes no arrow";
  EXPECT_EQ(kind(7, 6), kLetterCell);
  EXPECT_EQ(editor.cursor(), (CellPos{7, 6})) << "but is selected for typing";
}

TEST_F(GridEditingTest, ArrowItemsFollowTheAllowedKindsAndThePlacementRules) {
  ws.grid.GridType = gridtype::kScan;
  // The number 3 is the length that the placement rules below work with: an answer needs three
  // letter cells in a row, and its first three cells are kept free of other arrows.
  ws.settings.setNumber("TrackBar5", 3);
  // CheckBox21 to CheckBox34 allow the arrow kinds 1 to 14. All are switched on, so the first
  // results depend on the pattern alone.
  for (int k = 1; k <= 14; ++k) ws.settings.setFlag("CheckBox" + std::to_string(20 + k), true);
  // The clicked cell (2, 2) has three letters to its right and a column below (3, 2).
  testing::DrawPattern(ws.grid, {"......",
                                 "..###.",
                                 "..###.",
                                 "..#...",
                                 "..#..."}, 1, 1);
  struct Case {
    int code;
    bool on;
    const char* why;
  };
  const Case open[] = {
      {1, true, "(3..5, 2) across"},
      {2, true, "(3..5, 3) across, (2, 3) left of it is empty"},
      {13, true, "(3, 2..4) down, (3, 1) above it is empty"},
      {14, false, "(3, 3..5) down, but (3, 2) above is a letter: it starts no word"},
      {3, false, "(2, 3) is no letter cell"},
      {8, false, "(2, 3) is no letter cell"},
      {6, false, "(2, 1) is no letter cell"},
      {10, false, "(1, 2..4) are no letter cells"},
  };
  // The array is indexed by arrow code, so the items are entries 1 to 14.
  std::array<bool, 15> on = ArrowItemsFor(ws.grid, ws.settings, {2, 2});
  for (const Case& c : open) EXPECT_EQ(on[c.code], c.on) << c.code << ": " << c.why;

  ws.settings.setFlag("CheckBox22", false);
  EXPECT_FALSE(ArrowItemsFor(ws.grid, ws.settings, {2, 2})[2]) << "arrow kind 2 is not allowed";
  ws.settings.setFlag("CheckBox22", true);

  // An across answer from (2, 3) (the question at (1, 2), arrow 2): no second across answer may
  // start within three cells of it on row 3, while row 2 stays free.
  ws.grid.ArrowCode(1, 2) = 2;
  on = ArrowItemsFor(ws.grid, ws.settings, {2, 2});
  EXPECT_FALSE(on[2]);
  EXPECT_TRUE(on[1]);
  EXPECT_TRUE(on[13]) << "a down answer is not hindered by an across one";

  // Inside the first three letters of an answer no arrow at all may be placed.
  ws.grid.ArrowCode(2, 2) = 1;  // across from (3, 2)
  // The first three cells belong to the answer from (2, 2). (3, 3) belongs to the one that the
  // arrow still standing at (1, 2) starts at (2, 3).
  for (CellPos c : std::vector<CellPos>{{3, 2}, {4, 2}, {5, 2}, {3, 3}}) {
    on = ArrowItemsFor(ws.grid, ws.settings, c);
    for (int k = 1; k <= 14; ++k) EXPECT_FALSE(on[k]) << c.x << "," << c.y << " item " << k;
  }

  // The right button prepares the pop-up's items for the cell under the pointer.
  ws.grid.ArrowCode(2, 2) = 0;
  // The expected items are computed again after the arrow at (2, 2) is taken out, while the one at
  // (1, 2) stays and still counts.
  on = ArrowItemsFor(ws.grid, ws.settings, {2, 2});
  editor.press(PointerButton::Right, mid(2), mid(2), kU);
  // True tells the caller to show the pop-up; the enabled state of its items must be up to date by
  // then.
  EXPECT_TRUE(editor.release(PointerButton::Right));
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(ws.commands.enabled(ArrowItemName(k)), on[k]) << k;
}

// --- Coordinates -----------------------------------------------------------------------------

TEST_F(GridEditingTest, CoordinatePaneCountsRowsFromTheBottom) {
  struct Case {
    const char* type;
    int px, py;
    std::string text;
    bool keep;
  };
  // The column is the pixel divided by the cell width, plus 1, and the row is turned over: pixel
  // 961 lies in column 49 and row 49, shown as 49 : 1. In the double crossword a column is 33.3
  // pixels wide, so pixel 34 is already in column 2. For kLineClass pixel 400 lies in row 21,
  // which is shown as 1.
  const Case cases[] = {
      {gridtype::kCross, 5, 5, "X:Y   1 : 49", false},
      {gridtype::kCross, 48 * kU + 1, 48 * kU + 1, "X:Y   49 : 1", false},
      {gridtype::kScan, 2 * kU, 0, "X:Y   3 : 49", false},
      {gridtype::kCrossTwo, 34, 0, "X:Y   2 : 49", false},  // columns 5/3 of a cell wide
      {gridtype::kLineClass, 3 * kU, 20 * kU, "X:Y   4 : 1", false},
      {gridtype::kCyclo4, 5, 5, "", false},
      {gridtype::kCyclo6, 5, 5, "", false},
      {gridtype::kLine, 5, 5, "", false},
      {gridtype::kCircular, 5, 5, "", true},
  };
  for (const Case& c : cases) {
    ws.grid.GridType = c.type;
    bool keep = false;
    // An empty text alone would clear the pane; keep tells the caller to leave the old text
    // standing.
    EXPECT_EQ(CoordinateText(ws.grid, c.px, c.py, kU, keep), c.text) << c.type;
    EXPECT_EQ(keep, c.keep) << c.type;
  }
  ws.grid.GridType = gridtype::kCross;
  editor.move(5, 5, kU);
  ws.grid.GridType = gridtype::kCircular;
  editor.move(100, 100, kU);
  EXPECT_EQ(editor.coordinates(), "X:Y   1 : 49") << "the circular grid keeps the pane's text";
}

// --- Typing ----------------------------------------------------------------------------------

class TypingTest : public GridEditingTest {
 protected:
  TypingTest() {
    // An across word of four letters at (2, 2) crossed by a down word of three at (3, 2).
    testing::DrawPattern(ws.grid, {"####", ".#..", ".#.."}, 2, 2);
    ws.grid.LetterCellCount = CountLetterCells(ws.grid);
  }
  // Cells without a letter come out as spaces, so the expected strings show empty cells too.
  std::string row(int y, int x0, int x1) const {
    std::string s;
    for (int x = x0; x <= x1; ++x) s += ws.grid.CellLetter(x, y);
    return s;
  }
};

TEST_F(TypingTest, LettersGoAlongTheWordAndStopAtItsEnd) {
  ASSERT_TRUE(editor.select({2, 2}));
  // Capitals are stored as small letters. The cursor stops on the last cell, so the fifth letter
  // replaces the «ы» that was written there.
  for (const char* letter : {"К", "о", "Т", "ы", "Ж"}) EXPECT_EQ(editor.type(Cp(letter)[0]), TypeOutcome::Written);
  EXPECT_EQ(row(2, 2, 5), Cp("котж")) << "the last letter overwrites the word's end";
  EXPECT_EQ(editor.cursor(), (CellPos{5, 2}));

  ASSERT_TRUE(editor.select({3, 2}));
  // Words start out across; the switch turns the typing downwards, which the direction code 'H'
  // stands for.
  editor.switchDirection();
  EXPECT_EQ(editor.direction(), 'H');
  // This «о» is already in the crossing cell: the cursor moves on, but nothing changes and no undo
  // step is made.
  editor.type(Cp("о")[0]);
  editor.type(Cp("с")[0]);
  editor.type(Cp("а")[0]);
  EXPECT_EQ(ws.grid.CellLetter(3, 3), Cp("с")[0]);
  EXPECT_EQ(ws.grid.CellLetter(3, 4), Cp("а")[0]);

  // Backspace: the cell under the cursor first, then back along the word.
  EXPECT_TRUE(editor.backspace());
  EXPECT_FALSE(ws.grid.hasLetter(3, 4));
  EXPECT_TRUE(editor.backspace());
  EXPECT_FALSE(ws.grid.hasLetter(3, 3));
  EXPECT_EQ(editor.cursor(), (CellPos{3, 3}));

  // Each word typed in one go is a step, the two erasures another; undone, the word is empty.
  const int steps = history.undoSteps();
  EXPECT_EQ(steps, 3) << "котж, са (the second «о» changed nothing), the erasures";
  for (int i = 0; i < steps; ++i) history.undo(ws.grid, ws.definitions);
  EXPECT_EQ(row(2, 2, 5), "    ");
}

TEST_F(TypingTest, AWordTypedInOneGoIsOneUndoStepUntilSomethingComesBetween) {
  // "ко" typed at (2, 2), then something, then "т" where the cursor stands.
  struct Case {
    const char* between;
    std::function<void()> act;
    int steps;  // in the history afterwards
  };
  // Consecutive letters share one step only while nothing comes between them. Even a detour that
  // ends on the same cell and in the same direction starts a new step, so comparing cursor
  // positions would not be enough. The recorded change adds a step of its own, which makes three.
  const std::vector<Case> cases = {
      {"nothing", [] {}, 1},
      {"the arrow keys away and back", [this] {
         editor.moveCursor(1, 0);
         editor.moveCursor(-1, 0);
       }, 2},
      {"Tab twice", [this] {
         editor.switchDirection();
         editor.switchDirection();
       }, 2},
      {"the cell selected again", [this] { editor.select({4, 2}); }, 2},
      {"another change recorded", [this] { history.record(ws.grid, ws.definitions); }, 3},
      {"an undone and redone letter", [this] {
         history.undo(ws.grid, ws.definitions);
         history.redo(ws.grid, ws.definitions);
       }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    // The cases share one fixture, so grid and history are emptied before each, or the step counts
    // would add up.
    ClearGrid(ws.grid);
    history.clear();
    testing::DrawPattern(ws.grid, {"####"}, 2, 2);
    ASSERT_TRUE(editor.select({2, 2}));
    editor.type(Cp("к")[0]);
    editor.type(Cp("о")[0]);
    const long typed = history.revision();
    c.act();
    // Each interruption has to bring the cursor back to the cell after «ко»; otherwise the last
    // letter would land elsewhere and the rows could not be compared.
    ASSERT_EQ(editor.cursor(), (CellPos{4, 2}));
    editor.type(Cp("т")[0]);
    EXPECT_EQ(row(2, 2, 5), Cp("кот "));
    // The revision must move even when the letter joins an open step and the number of steps stays
    // the same.
    EXPECT_NE(history.revision(), typed) << "the grid changed: the dirty mark shows it";
    EXPECT_EQ(history.undoSteps(), c.steps);
    history.undo(ws.grid, ws.definitions);
    // When all three letters share a step, one undo empties the word; otherwise it takes back the
    // «т» alone.
    EXPECT_EQ(row(2, 2, 5), c.steps == 1 ? "    " : Cp("ко  "));
  }
}

TEST_F(TypingTest, ErasingAlongTheWordIsOneStep) {
  ASSERT_TRUE(editor.select({2, 2}));
  for (const char* letter : {"к", "о", "т", "ы"}) editor.type(Cp(letter)[0]);
  // The cursor rests on the «ы» after typing, so three erasures remove «ы», «т» and «о» and leave
  // the «к».
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(editor.backspace());
  EXPECT_EQ(row(2, 2, 5), Cp("к   "));
  // Typing and erasing do not join: one step for the word, one for the erasures. A single undo
  // therefore brings the full word back.
  EXPECT_EQ(history.undoSteps(), 2);
  history.undo(ws.grid, ws.definitions);
  EXPECT_EQ(row(2, 2, 5), Cp("коты"));
}

TEST_F(TypingTest, AScanwordLetterIsShownWithTheArrowsThatReachIntoItsCell) {
  ws.grid.GridType = gridtype::kScan;
  ws.grid.ArrowCode(1, 2) = 1;  // its arrow's head lies in (2, 2)
  ASSERT_TRUE(editor.select({2, 2}));
  editor.type(Cp("к")[0]);
  editor.backspace();
  // One full redraw for the letter and one for its erasure.
  EXPECT_EQ(painter.redraws, 2) << "a cell alone would be repainted over the arrow";
  EXPECT_TRUE(painter.cells.empty());
  ws.grid.GridType = gridtype::kCross;
  editor.type(Cp("к")[0]);
  EXPECT_EQ(painter.cells.size(), 1u) << "the classic grid repaints the one cell";
}

TEST_F(TypingTest, CharactersOutsideTheAlphabetAreRefusedAndNotStored) {
  ASSERT_TRUE(editor.select({2, 2}));
  for (char c : {'a', 'Z', '1', ' ', '-', '\t'})
    EXPECT_EQ(editor.type(c), TypeOutcome::Refused) << static_cast<int>(c);
  // In the usual Cyrillic code pages ё lies apart from the run а to я, so a check by range would
  // refuse it.
  EXPECT_EQ(editor.type(Cp("ё")[0]), TypeOutcome::Written);  // a letter of the Russian row
  EXPECT_EQ(row(2, 2, 3), Cp("ё") + " ");
  // The six refused characters left no step behind; only the written letter did.
  EXPECT_EQ(history.undoSteps(), 1);

  // Another language: the Russian letter is now outside the alphabet.
  Alphabet latin;
  ASSERT_EQ(LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), 1, latin), AlphabetLoad::Ok);
  // The alphabet is replaced in the workspace while the editor goes on living, so the editor must
  // look it up for each letter and not keep an earlier copy.
  ws.alphabet = latin;
  ASSERT_TRUE(editor.select({3, 2}));
  EXPECT_EQ(editor.type(Cp("ж")[0]), TypeOutcome::Refused);
  EXPECT_EQ(editor.type('b'), TypeOutcome::Written);
  EXPECT_EQ(ws.grid.CellLetter(3, 2), 'b');
}

TEST_F(TypingTest, SelectionAndArrowKeysKeepToLetterCells) {
  EXPECT_FALSE(editor.select({1, 1})) << "no letter cell";
  // Without a selected cell there is nowhere to write, so even a valid letter is ignored and not
  // refused.
  EXPECT_EQ(editor.type(Cp("а")[0]), TypeOutcome::Ignored);
  clickAt(3, 3, {.shift = true});
  EXPECT_EQ(editor.cursor(), (CellPos{3, 3}));
  EXPECT_EQ(kind(3, 3), kLetterCell) << "Shift selects without painting";
  EXPECT_TRUE(editor.moveCursor(0, -1));
  EXPECT_EQ(editor.cursor(), (CellPos{3, 2}));
  EXPECT_TRUE(editor.moveCursor(1, 0));
  EXPECT_TRUE(editor.moveCursor(1, 0));
  // A move onto a cell that is not a letter cell fails and leaves the cursor where it was.
  EXPECT_FALSE(editor.moveCursor(1, 0)) << "nothing beyond (5, 2)";
  EXPECT_EQ(editor.cursor(), (CellPos{5, 2}));
  EXPECT_TRUE(editor.moveCursor(-1, 0));
  EXPECT_EQ(editor.cursor(), (CellPos{4, 2}));

  // A click that makes a letter cell selects it; one that empties it drops the selection.
  symmetry(Symmetry::None);
  clickAt(10, 10);
  EXPECT_EQ(editor.cursor(), (CellPos{10, 10}));
  clickAt(10, 10);
  // A cursor with x = 0 means that nothing is selected, as real cells count from 1.
  EXPECT_EQ(editor.cursor().x, 0);

  // Types without square letter cells take no typing.
  ws.grid.GridType = gridtype::kCyclo6;
  // (3, 2) is still a letter cell, so it is the grid type that makes the selection fail.
  EXPECT_FALSE(editor.select({3, 2}));
}

TEST_F(TypingTest, TypingIntoAFilledGridAsksFirst) {
  ws.grid.GridFilled = true;
  // Selecting changes nothing and so asks no question; the question waits for the first letter.
  ASSERT_TRUE(editor.select({2, 2}));
  shell.answers = {false};
  EXPECT_EQ(editor.type(Cp("а")[0]), TypeOutcome::Ignored);
  EXPECT_FALSE(ws.grid.hasLetter(2, 2));
  EXPECT_TRUE(ws.grid.GridFilled);
  shell.answers = {true};
  EXPECT_EQ(editor.type(Cp("а")[0]), TypeOutcome::Written);
  EXPECT_EQ(ws.grid.CellLetter(2, 2), Cp("а")[0]);
  EXPECT_FALSE(ws.grid.GridFilled);
  EXPECT_EQ(history.undoSteps(), 1) << "the letter joins the question's step";
  // The step holds the grid as it was before the answer, so one undo removes the letter and also
  // brings back the filled state.
  ASSERT_TRUE(history.undo(ws.grid, ws.definitions));
  EXPECT_TRUE(ws.grid.GridFilled);
  EXPECT_FALSE(ws.grid.hasLetter(2, 2));
}

TEST_F(TypingTest, AWordCorrectedInAFilledGridAsksOnceAndIsOneStep) {
  for (int x = 2; x <= 5; ++x) ws.grid.CellLetter(x, 2) = Cp("коты")[x - 2];
  ws.grid.GridFilled = true;
  const Grid filled = ws.grid;
  ASSERT_TRUE(editor.select({3, 2}));
  // No answer is scripted here; the test relies on the shell saying Yes when it has none in store.
  for (const char* letter : {"и", "т", "ь"}) {
    ASSERT_EQ(editor.type(Cp(letter)[0]), TypeOutcome::Written) << letter;
    EXPECT_FALSE(ws.grid.GridFilled);
    ws.grid.GridFilled = true;  // as the desktop finishes the complete grid after each letter
  }
  EXPECT_EQ(row(2, 2, 5), Cp("кить"));
  // GridFilled is set again after each letter, so the flag alone cannot decide whether to ask. The
  // letters belong to one uninterrupted run of typing, and the question is put once for that run.
  EXPECT_EQ(shell.questions.size(), 1u) << "asked before the first letter only";
  EXPECT_EQ(history.undoSteps(), 1);
  history.undo(ws.grid, ws.definitions);
  EXPECT_TRUE(SameGrid(ws.grid, filled));

  // Another word is another edit of the filled grid: the question again.
  ws.grid.GridFilled = true;
  ASSERT_TRUE(editor.select({3, 2}));
  editor.type(Cp("у")[0]);
  EXPECT_EQ(shell.questions.size(), 2u);
}

TEST_F(TypingTest, TheFirstChangeAfterTheQuestionIsUndoneWithIt) {
  // The question comes from a click on the filled grid, from a letter or from Backspace; what
  // the user changes next goes back with it in one step. The filled word is "кот" at (2, 2).
  struct Case {
    const char* how;
    std::function<void()> edit;
  };
  // A click on the filled grid gets the question answered and selects the cell without painting
  // it, which is why a letter can follow at once. Moving the cursor in between must not split the
  // step here, although it does split ordinary typing.
  const std::vector<Case> cases = {
      {"a click, then a letter", [this] {
         clickAt(3, 2);
         editor.type(Cp("и")[0]);
       }},
      {"a click, the arrow keys, then a letter", [this] {
         clickAt(3, 2);
         editor.moveCursor(1, 0);
         editor.type(Cp("к")[0]);
       }},
      {"a letter after Shift + click", [this] {
         clickAt(3, 2, {.shift = true});
         editor.type(Cp("и")[0]);
       }},
      {"Backspace", [this] {
         editor.select({4, 2});
         editor.backspace();
       }},
      {"a click, then a painted cell", [this] {
         clickAt(3, 2);
         clickAt(20, 20);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    for (int x = 2; x <= 4; ++x) ws.grid.CellLetter(x, 2) = Cp("кот")[x - 2];
    ws.grid.GridFilled = true;
    // The question's step must be the first in the history, so the steps of the case before are
    // dropped.
    history.clear();
    const Grid filled = ws.grid;
    shell.answers = {true};
    c.edit();
    ASSERT_FALSE(ws.grid.GridFilled);
    Grid edited = ws.grid;
    // The flag is put back in the copy because it differs after any edit; the comparison must find
    // a changed cell, not just the flag.
    edited.GridFilled = true;
    EXPECT_FALSE(SameGrid(edited, filled)) << "the edit changed a cell";
    EXPECT_EQ(history.undoSteps(), 1);
    ASSERT_TRUE(history.undo(ws.grid, ws.definitions));
    EXPECT_TRUE(SameGrid(ws.grid, filled));
  }
}

TEST(GridHistoryGroupTest, ChangesOfAGroupJoinOneStepUntilAnythingElseHappens) {
  Grid grid;
  DefinitionList list;
  GridHistory history;
  // The state is recorded before the change, since an undo returns to what was recorded. The
  // cell's kind serves as a plain counter of the changes made.
  auto change = [&](long group) {
    history.record(grid, list, group);
    ++grid.CellKind(1, 1);
  };
  change(7);
  const long first = history.revision();
  change(7);
  change(7);
  EXPECT_EQ(history.undoSteps(), 1);
  EXPECT_NE(history.revision(), first) << "a joined change is still a change to save";
  EXPECT_EQ(grid.CellKind(1, 1), 3);
  change(8);  // another group
  change(0);  // no group: a step of its own, and the next 0 too
  change(0);
  // One step for the three changes of group 7, one for group 8 and one for each change without a
  // group.
  EXPECT_EQ(history.undoSteps(), 4);
  change(9);
  history.record(grid, list);  // a plain record ends the group
  change(9);
  // Three more: the first 9, the plain record, and a second 9 that can no longer join the first.
  EXPECT_EQ(history.undoSteps(), 7);
  change(10);
  history.undo(grid, list);  // so does an undo
  change(10);
  // The first 10 made eight steps, the undo took one away, and the second 10 adds a new one where
  // it might have reopened an older step.
  EXPECT_EQ(history.undoSteps(), 8);
  for (int i = 0; i < 8; ++i) history.undo(grid, list);
  // Undoing all eight steps brings the counter back to 0, so the joined changes were taken back as
  // well.
  EXPECT_EQ(grid.CellKind(1, 1), 0);
  EXPECT_FALSE(history.canUndo());
}

TEST(GridHistoryRevisionTest, UndoAndRedoReturnTheRevisionOfTheirState) {
  Grid grid;
  DefinitionList list;
  GridHistory history;
  // A revision names a state of the grid and not a number of edits: whoever saves can keep this
  // value and later compare it to see whether anything is unsaved.
  const long saved = history.revision();
  history.record(grid, list);
  grid.CellKind(1, 1) = kLetterCell;
  const long edited = history.revision();
  EXPECT_NE(edited, saved);
  history.undo(grid, list);
  EXPECT_EQ(history.revision(), saved);
  history.redo(grid, list);
  EXPECT_EQ(history.revision(), edited);
  history.undo(grid, list);
  // This record starts from the saved state just as the first did. Its revision must still be a
  // fresh one, or the new state would pass for the undone one.
  history.record(grid, list);  // another change from the saved state
  EXPECT_NE(history.revision(), saved);
  EXPECT_NE(history.revision(), edited);
  const long before = history.revision();
  history.clear();
  // Clearing also gives a new revision, so a value kept from before no longer matches.
  EXPECT_NE(history.revision(), before);
}

}  // namespace
}  // namespace zg
