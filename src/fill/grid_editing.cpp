/*
 * Turns pointer and keyboard events into grid changes: cells painted on or off with their mirror
 * images, arrow codes of question cells, and typed letters. A press fixes the cell size, column
 * layout and paint value, and the painting done by move, click and release relies on them until
 * the next press. Pattern changes go through paint, which records the grid in the history before
 * touching it and keeps LetterCellCount in step, and then through afterPatternChange, which
 * refreshes commands, figures and picture. Edits are refused while a fill is running, and painting
 * or typing in a filled grid asks the user first.
 */
#include "fill/grid_editing.h"

#include <algorithm>
#include <cmath>

#include "fill/workspace.h"
#include "generators/classic_generator.h"
#include "generators/cyclo_generator.h"
#include "generators/grid_context.h"
#include "model/commands.h"
#include "model/settings.h"
#include "words/grid_history.h"

namespace zg {

namespace {

// The order in which repeated clicks step through the arrow codes. Each code from 0 to 14 stands
// here exactly once, so the cycle reaches them all; 0 is a cell without an arrow.
constexpr std::array<int, 15> kArrowCycle = {0, 1, 13, 2, 14, 3, 8, 4, 9, 10, 5, 11, 6, 7, 12};

constexpr const char* kFilledQuestion =
    "Вы начали редактировать сетку. Печать предыдущего задания будет невозможна. Продолжить?";
constexpr const char* kFixedLettersMessage =
    "Чтобы начать редактирование сетки, надо удалить все фиксированные значения";

bool IsOneOf(const std::string& type, std::initializer_list<const char*> types) {
  for (const char* t : types)
    if (type == t) return true;
  return false;
}

// The square types whose cells a click and a drag edit.
bool EditsSquares(const std::string& type) {
  using namespace gridtype;
  return IsOneOf(type, {kCross, kCrossTwo, kEstonian, kScan, kFillword});
}

bool Inside(CellPos c, int columns, int rows) {
  return c.x >= 1 && c.y >= 1 && c.x <= columns && c.y <= rows;
}

// The four positions whose kinds LetterCellCount is corrected for, whatever the symmetry.
EditMirrors AllMirrors(CellPos cell, int columns, int rows) {
  return MirrorsOf(cell, columns, rows, static_cast<int>(Symmetry::BothAxes));
}

}  // namespace

// The two-letter type has cells wider than they are high and a fixed 29 columns: a cell size of 30
// gives columns 50 wide. The other types have square cells and as many columns as rows.
EditColumns EditColumnsOf(const Grid& grid, int cellSize) {
  if (grid.GridType == gridtype::kCrossTwo) return {cellSize * 5 / 3, 29};
  return {cellSize, grid.FieldSize};
}

EditMirrors MirrorsOf(CellPos cell, int columns, int rows, int symmetry) {
  EditMirrors out;
  // Images that fall on a cell already listed are dropped, so a cell on an axis is not handled
  // twice. In a 15 by 15 field with both axes, (8, 3) yields only (8, 3) and (8, 13), while (3, 3)
  // yields four cells.
  auto add = [&](CellPos p) {
    for (int i = 0; i < out.count; ++i)
      if (out.cells[i] == p) return;
    out.cells[out.count++] = p;
  };
  add(cell);
  const CellPos acrossX{cell.x, rows + 1 - cell.y};     // mirrored about the horizontal axis
  const CellPos acrossY{columns + 1 - cell.x, cell.y};  // about the vertical axis
  switch (static_cast<Symmetry>(symmetry)) {
    case Symmetry::BothAxes:
      add(acrossY);
      add(acrossX);
      add({columns + 1 - cell.x, rows + 1 - cell.y});
      break;
    case Symmetry::AxisX:
      add(acrossX);
      break;
    case Symmetry::AxisY:
      add(acrossY);
      break;
    case Symmetry::None:
      break;
  }
  return out;
}

// Columns are 4/3 of the cell size apart and rows 3/2. Every second column is shifted by half a
// row, so a point in the lower half of a row there belongs to the next one. With size 30 the steps
// are 40 and 45: the point (50, 30) lies in column 2, 0.67 of a row down, and gives cell (2, 2),
// while (10, 30) gives (1, 1).
CellPos HexCellFromPoint(int px, int py, int cellSize) {
  const int b = 4 * cellSize / 3, e = 9 * cellSize / 6;
  if (b <= 0 || e <= 0 || px < 0 || py < 0) return {};
  const int c = px / b;
  const double q = static_cast<double>(py) / e;
  int y = static_cast<int>(std::trunc(q)) + 1;
  if (c % 2 == 1 && q - std::trunc(q) > 0.5) ++y;
  return {c + 1, y};
}

int NextArrowCode(int code) {
  const auto* at = std::find(kArrowCycle.begin(), kArrowCycle.end(), code);
  // A code outside the cycle restarts it at 1, and the last entry, 12, leads back to 0.
  if (at == kArrowCycle.end()) return kArrowCycle[1];
  ++at;
  return at == kArrowCycle.end() ? kArrowCycle[0] : *at;
}

// Tells which of the arrows 1 to 14 may be set in the cell; entry 0 stays false. An arrow must be
// switched on in the settings, have room for L letters, and not disturb an answer that already
// starts nearby.
std::array<bool, 15> ArrowItemsFor(const Grid& grid, const Settings& settings, CellPos cell) {
  std::array<bool, 15> on{};
  const int L = settings.number("TrackBar5");
  // Whether an answer of the direction ('G' or 'H') starts at p: a question cell whose arrow of
  // that direction points its start there.
  auto answerStartsAt = [&](int px, int py, char direction) {
    // Codes 1 to 7 are tried for across answers and 8 to 14 for down answers. The arrow's offset
    // is subtracted from the start to find the question cell that would carry it.
    const int first = direction == 'G' ? 1 : 8;
    for (int k = first; k < first + 7; ++k) {
      const int qx = px - kArrows[k].dx, qy = py - kArrows[k].dy;
      if (grid.ArrowCode.at(qx, qy, 0) == k) return true;
    }
    return false;
  };
  // With L = 3 and an across answer starting at (4, 2), the cells (4, 2) to (6, 2) are offered no
  // arrow, since a question cell there would cut the answer below its least length.
  for (int i = 0; i < L; ++i)
    if (answerStartsAt(cell.x - i, cell.y, 'G') || answerStartsAt(cell.x, cell.y - i, 'H'))
      return on;  // inside the first letters of an answer: no arrow at all
  for (int k = 1; k <= 14; ++k) {
    on[k] = settings.flag("CheckBox" + std::to_string(20 + k));
    if (!on[k]) continue;
    const ArrowInfo& a = kArrows[k];
    const int sx = cell.x + a.dx, sy = cell.y + a.dy;
    const bool across = a.direction == 'G';
    // The first L cells of the new answer must all be usable; one that reads 0 rules the arrow
    // out.
    for (int i = 0; i < L && on[k]; ++i) {
      const int x = across ? sx + i : sx, y = across ? sy : sy + i;
      if (grid.CellKind.at(x, y, 0) == 0) on[k] = false;
    }
    // Another answer in the same direction may not start within L cells before or after this
    // start, or the two would run into each other along the line.
    for (int j = -L; j <= L && on[k]; ++j) {
      const int x = across ? sx + j : sx, y = across ? sy : sy + j;
      if (answerStartsAt(x, y, a.direction)) on[k] = false;
    }
    // A letter cell just before the start would put the beginning of the answer in the middle of a
    // run of letters. Codes 1 and 8 are exempt from this test.
    if (k >= 2 && k <= 7 && grid.CellKind.at(sx - 1, sy, 0) > 0) on[k] = false;
    if (k >= 9 && k <= 14 && grid.CellKind.at(sx, sy - 1, 0) > 0) on[k] = false;
  }
  return on;
}

std::string CoordinateText(const Grid& grid, int px, int py, int cellSize, bool& keep) {
  using namespace gridtype;
  keep = false;
  const std::string& type = grid.GridType;
  if (type == kCircular) {
    // The empty text returned here is not meant for display: keep tells the caller to leave the
    // previous coordinates standing.
    keep = true;
    return {};
  }
  if (cellSize <= 0 || IsOneOf(type, {kCyclo4, kCyclo6, kLine})) return {};
  const EditColumns columns = EditColumnsOf(grid, cellSize);
  const int column = px / columns.width + 1;
  if (type == kLineClass) return "X:Y   " + std::to_string(column) + " : 1";
  const int row0 = py / cellSize;
  // Rows are numbered from the bottom up: in a field of 15 with cells of 30, py = 65 is the third
  // row from the top and is shown as 13.
  return "X:Y   " + std::to_string(column) + " : " + std::to_string(grid.FieldSize - row0);
}

void RefreshEditStatistics(Workspace& ws) {
  Grid& g = ws.grid;
  const std::string& type = g.GridType;
  if (type == gridtype::kEstonian || type == gridtype::kCircular) return;
  if (type == gridtype::kFillword) {
    // For a fillword the field for the word total carries the number of letter cells.
    ws.solveControl.totalWords = std::to_string(g.LetterCellCount);
    return;
  }
  if (type == gridtype::kCyclo4 || type == gridtype::kCyclo6) {
    ComputeRingStatistics(g, RingKindOf(g), ws.solveControl);
    ws.solveControl.gridParameter = FormatGridParameter(g.GridParameter);
    return;
  }
  ComputeGridStatistics(g, type == gridtype::kLine ? ws.settings.number("SpinEdit15") : 0,
                        ws.solveControl);
}

void RestoredGridCommands(Workspace& ws) {
  RefreshEditStatistics(ws);
  const Grid& g = ws.grid;
  // A grid marked as filled but without definition entries is treated as unfilled, so it can be
  // filled again and its definitions window is hidden.
  const bool filled = g.GridFilled && ws.definitions.EntryCount > 0;
  for (const char* name : {"Opr_Btn", "WMFPreview", "ToolButton13", "N9", "N10"})
    ws.commands.setEnabled(name, filled);
  EnableFill(ws.commands, !filled && g.LetterCellCount >= 5);
  if (!filled) ws.definitionsWindow.visible = false;
}

// The cheap fields come first, and their equality also makes one SlotCount a valid bound for the
// slots of both grids. Slots past that count are not compared, and a difference in letters alone
// is enough to make the grids differ.
bool SameGrid(const Grid& a, const Grid& b) {
  if (a.GridType != b.GridType || a.FieldSize != b.FieldSize || a.GridFilled != b.GridFilled ||
      a.SlotCount != b.SlotCount || a.LetterCellCount != b.LetterCellCount)
    return false;
  for (int x = kCellMin; x <= kCellMax; ++x)
    for (int y = kCellMin; y <= kCellMax; ++y)
      if (a.CellKind(x, y) != b.CellKind(x, y) || a.CellLetter(x, y) != b.CellLetter(x, y) ||
          a.CellLetter2(x, y) != b.CellLetter2(x, y) || a.ArrowCode(x, y) != b.ArrowCode(x, y))
        return false;
  for (int k = 1; k <= a.SlotCount; ++k) {
    const Slot &s = a.WordSlot[k], &t = b.WordSlot[k];
    if (s.x != t.x || s.y != t.y || s.direction != t.direction || s.length != t.length ||
        s.word != t.word)
      return false;
  }
  return true;
}

// --- Pointer events --------------------------------------------------------------------------

bool GridEditor::refused() const {
  return ws_.fill.running;
}

CellPos GridEditor::cellUnderPointer() const {
  if (ws_.grid.GridType == gridtype::kCyclo6)
    return HexCellFromPoint(pointerPosition_[0], pointerPosition_[1], cellSize_);
  return CellFromPoint(pointerPosition_[0], pointerPosition_[1], columns_.width, cellSize_);
}

void GridEditor::move(int px, int py, int cellSize) {
  pointerPosition_ = {px, py};
  bool keep = false;
  std::string text = CoordinateText(ws_.grid, px, py, cellSize, keep);
  if (!keep) coordinates_ = std::move(text);
  // Only a left-button press starts painting, and the question about a filled grid or the
  // fixed-letters message ends it, so later moves only update the coordinates.
  if (!painting_ || refused()) return;
  const std::string& type = ws_.grid.GridType;
  if (EditsSquares(type)) {
    editCell();
  } else if (type == gridtype::kCyclo4) {
    toggleCyclo4Cell();
  } else if (type == gridtype::kCyclo6) {
    toggleCyclo6Cell();
  }
}

void GridEditor::press(PointerButton button, int px, int py, int cellSize) {
  if (refused()) return;
  pointerPosition_ = {px, py};
  painting_ = button == PointerButton::Left;
  recorded_ = false;
  stopped_ = false;
  pressPosition_ = pointerPosition_;
  cellSize_ = cellSize;
  columns_ = EditColumnsOf(ws_.grid, cellSize);
  pressedCell_ = cellUnderPointer();
  // The opposite of the pressed cell, kept for the whole gesture: starting on a letter cell erases
  // along the drag, starting on any other cell paints letters. The clamp keeps the result at 0 or
  // 1 for any cell kind.
  paintValue_ = 1 - std::clamp(ws_.grid.CellKind.at(pressedCell_.x, pressedCell_.y, 0), 0, 1);
}

ClickOutcome GridEditor::click(const EditModifiers& held) {
  if (refused()) return ClickOutcome::None;
  using namespace gridtype;
  const std::string& type = ws_.grid.GridType;
  // With a modifier held the pattern is never painted. The state of Opr_Btn separates the cases:
  // Alt needs it enabled and Ctrl needs it disabled.
  if (held.any()) {
    if (held.alt && ws_.commands.enabled("Opr_Btn") && !ws_.settings.flag("CheckBox4") &&
        IsOneOf(type, {kCross, kLine, kEstonian, kScan}))
      return ClickOutcome::ReplaceWord;
    if (held.ctrl && !ws_.commands.enabled("Opr_Btn") && IsOneOf(type, {kCross, kEstonian, kScan}))
      return ClickOutcome::FixLetter;
    if (held.shift && type == kScan && ws_.grid.CellKind.at(pressedCell_.x, pressedCell_.y, 0) <= 0) {
      cycleArrow();
      return ClickOutcome::None;
    }
    // Shift on a letter cell selects it for typing without touching the pattern.
    if (held.shift) select(pressedCell_);
    return ClickOutcome::None;
  }
  if (EditsSquares(type)) {
    // If a move has already painted this cell, painting it again with the same value changes
    // nothing, so the click does not toggle it back.
    editCell();
  } else if (type == kCyclo4) {
    toggleCyclo4Cell();
  } else if (type == kCyclo6) {
    toggleCyclo6Cell();
  }
  // The clicked cell, when it is a letter cell now, takes the typed letters.
  select(pressedCell_);
  return ClickOutcome::None;
}

bool GridEditor::release(PointerButton button) {
  painting_ = false;
  if (refused()) return false;
  using namespace gridtype;
  const std::string& type = ws_.grid.GridType;
  // The press set the paint value but did not start painting for this button, so the cell changes
  // once, on release.
  if (button == PointerButton::Middle) {
    if (IsOneOf(type, {kCross, kCrossTwo, kLine, kScan, kFillword}))
      editCell();
    else if (type == kCyclo4)
      toggleCyclo4Cell();
    return false;
  }
  if (button == PointerButton::Right) {
    prepareArrowItems();
    return true;
  }
  return false;
}

// --- Pattern edits ---------------------------------------------------------------------------

void GridEditor::step(StepKind kind, CellPos at) {
  // An undo group goes on when a letter lands where the previous one left the cursor, or an
  // erasure starts where the last one ended, in the same direction both times.
  const bool continues = (kind == StepKind::Letters && wordGoesOn(at)) ||
                         (kind == StepKind::Erasing && stepKind_ == kind && at == groupNext_ &&
                          direction_ == groupDirection_);
  // After the question about a filled grid the next change keeps the group, so a single undo
  // brings back the filled grid. Callers must call step before they change anything, because the
  // grid is recorded as it stands now.
  if (stepKind_ != StepKind::Question && !continues) group_ = ++lastGroup_;
  // The history joins the change to the open step only while nothing else happened since.
  history_.record(ws_.grid, ws_.definitions, group_);
  stepKind_ = kind;
  groupDirection_ = direction_;
}

void GridEditor::endWord() {
  // The Question kind is left alone: a click selects a cell right after the question, and the
  // first change after it must still join that step.
  if (stepKind_ == StepKind::Letters || stepKind_ == StepKind::Erasing) stepKind_ = StepKind::Other;
}

void GridEditor::recordOnce() {
  // One gesture, one step: a drag over many cells is undone at once.
  if (recorded_) return;
  step(StepKind::Other);
  recorded_ = true;
}

bool GridEditor::hasFixedLetters() const {
  const Grid& g = ws_.grid;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y)
      if (g.CellKind(x, y) == kFixedLetter) return true;
  return false;
}

bool GridEditor::confirmEditOfFilledGrid() {
  // Asked once: whatever the answer, the drag that led here paints no further.
  painting_ = false;
  // Further painting in this gesture stays blocked until the next press clears the flag, even
  // after a yes. The click that raised the question therefore edits nothing itself.
  stopped_ = true;
  if (!ws_.shell->ask(kFilledQuestion)) return false;
  // Always a step of its own, which the first change after it joins.
  step(StepKind::Question);
  recorded_ = true;
  // Must follow step, so that the recorded grid still counts as filled.
  unlockFilledGrid();
  return true;
}

void GridEditor::unlockFilledGrid() {
  ws_.grid.GridFilled = false;
  EnableFill(ws_.commands, true);
  for (const char* name : {"N9", "N10", "WMFPreview", "ToolButton13", "Opr_Btn"})
    ws_.commands.setEnabled(name, false);
}

bool GridEditor::wordGoesOn(CellPos at) const {
  return stepKind_ == StepKind::Letters && at == groupNext_ && direction_ == groupDirection_;
}

bool GridEditor::paint(CellPos cell, int columns, int value, bool scanword) {
  Grid& g = ws_.grid;
  const int rows = g.FieldSize;
  if (!Inside(cell, columns, rows)) return false;
  const EditMirrors mirrors = MirrorsOf(cell, columns, rows, ws_.settings.number("ComboBox3"));
  bool changes = false;
  for (int i = 0; i < mirrors.count; ++i) {
    const CellPos p = mirrors.cells[i];
    changes = changes || g.CellKind(p.x, p.y) != value || (scanword && g.ArrowCode(p.x, p.y) != 0);
  }
  // Leaving before recordOnce avoids an undo step for a move that changes nothing, such as a drag
  // that stays within one cell.
  if (!changes) return false;
  recordOnce();
  const EditMirrors all = AllMirrors(cell, columns, rows);
  // The kinds of all four mirror positions are taken out of the count and put back after the
  // change, so positions the chosen symmetry leaves alone cancel out. Turning (3, 3) into a letter
  // cell under both axes in an empty 15 by 15 field takes off 0 and adds 4.
  for (int i = 0; i < all.count; ++i) g.LetterCellCount -= g.CellKind(all.cells[i].x, all.cells[i].y);
  for (int i = 0; i < mirrors.count; ++i) {
    const CellPos p = mirrors.cells[i];
    g.CellKind(p.x, p.y) = value;
    // A question cell that is painted over is a question cell no more, whichever way.
    if (scanword) g.ArrowCode(p.x, p.y) = 0;
    // A cell that stops being a letter cell must not keep its letter, or it would reappear when
    // the cell is painted back.
    if (value == kNoLetter) g.CellLetter(p.x, p.y) = ' ';
  }
  for (int i = 0; i < all.count; ++i) g.LetterCellCount += g.CellKind(all.cells[i].x, all.cells[i].y);
  return true;
}

void GridEditor::afterPatternChange() {
  Grid& g = ws_.grid;
  CommandStates& c = ws_.commands;
  const bool enough = g.LetterCellCount >= 5;
  EnableFill(c, enough);
  // With fewer than 5 letter cells N29 and N39 go off in every type, but only a scanword switches
  // them on again here.
  if (!enough || g.GridType == gridtype::kScan) {
    c.setEnabled("N29", enough);
    c.setEnabled("N39", enough);
  }
  RefreshEditStatistics(ws_);
  ws_.painter->RedrawGrid();
}

bool GridEditor::editCell() {
  if (refused() || stopped_) return false;
  // Fixed letters are checked before the filled state, so the user is not asked to give up a
  // filled grid for an edit that would be refused anyway.
  if (hasFixedLetters()) {
    painting_ = false;
    stopped_ = true;
    ws_.shell->message(MessageKind::Information, kFixedLettersMessage);
    return false;
  }
  if (ws_.grid.GridFilled) {
    confirmEditOfFilledGrid();
    return false;
  }
  const CellPos cell = cellUnderPointer();
  if (!paint(cell, columns_.count, paintValue_, ws_.grid.GridType == gridtype::kScan)) return false;
  afterPatternChange();
  return true;
}

bool GridEditor::toggleCyclo4Cell() {
  if (refused() || stopped_) return false;
  if (ws_.grid.GridFilled) {
    confirmEditOfFilledGrid();
    return false;
  }
  // The paint value of the press: a click toggles the cell, a drag paints every cell it passes
  // the same way instead of toggling it again at each move.
  if (!paint(cellUnderPointer(), ws_.grid.FieldSize, paintValue_, false)) return false;
  afterPatternChange();
  return true;
}

bool GridEditor::toggleCyclo6Cell() {
  return toggleCyclo4Cell();  // the cell under the pointer is the hexagon's
}

bool GridEditor::cycleArrow() {
  if (refused()) return false;
  Grid& g = ws_.grid;
  const CellPos cell = CellFromPoint(pointerPosition_[0], pointerPosition_[1], cellSize_, cellSize_);
  // Only a cell inside the field that holds no letter can carry an arrow.
  if (!Inside(cell, g.FieldSize, g.FieldSize) || g.CellKind(cell.x, cell.y) > 0) return false;
  recordOnce();
  g.ArrowCode(cell.x, cell.y) = NextArrowCode(g.ArrowCode(cell.x, cell.y));
  ws_.painter->RepaintArrowNeighbours(cell.x, cell.y);
  return true;
}

void GridEditor::prepareArrowItems() {
  const CellPos cell = CellFromPoint(pointerPosition_[0], pointerPosition_[1], cellSize_, cellSize_);
  const std::array<bool, 15> on = ArrowItemsFor(ws_.grid, ws_.settings, cell);
  // All 14 items are set each time, so none keeps its state from the cell clicked before.
  for (int k = 1; k <= 14; ++k) ws_.commands.setEnabled(ArrowItemName(k), on[k]);
}

// --- Typing ----------------------------------------------------------------------------------

bool GridEditor::typeable() const {
  using namespace gridtype;
  return IsOneOf(ws_.grid.GridType, {kCross, kScan, kLine, kLineClass, kFillword});
}

void GridEditor::showCell(CellPos cell) {
  // A scanword's arrows reach from the question cells into the letter cells, where a repaint of
  // the cell alone would cut them off: the whole picture is drawn again.
  if (ws_.grid.GridType == gridtype::kScan)
    ws_.painter->RedrawGrid();
  else
    ws_.painter->PaintCell(cell.x, cell.y);
}

bool GridEditor::select(CellPos cell) {
  // Choosing a cell closes the current word, so letters typed from here form a new undo step.
  // Typing and erasing call place instead, which checks the cursor without closing anything.
  endWord();
  return place(cell);
}

bool GridEditor::place(CellPos cell) {
  const Grid& g = ws_.grid;
  if (!typeable() || !Inside(cell, g.FieldSize, g.FieldSize) || g.CellKind(cell.x, cell.y) <= 0) {
    // An x of 0 means no cursor, and typing, erasing and cursor keys are ignored until a letter
    // cell is selected.
    cursor_ = {};
    return false;
  }
  cursor_ = cell;
  return true;
}

TypeOutcome GridEditor::type(char c) {
  // The cursor cell is checked again because the pattern may have changed since it was chosen.
  if (refused() || cursor_.x == 0 || !place(cursor_)) return TypeOutcome::Ignored;
  const char letter = FilterFixerCharacter(ws_.alphabet, c);
  if (letter == 0) return TypeOutcome::Refused;
  Grid& g = ws_.grid;
  const CellPos at = cursor_;
  // Taken before the step below, which overwrites the kind and direction this test compares.
  const bool goesOn = wordGoesOn(at);
  // A word corrected in a filled grid is finished again after each letter; the question came
  // before its first letter and is not asked again while the word goes on.
  if (g.GridFilled) {
    if (goesOn && history_.continues(group_))
      unlockFilledGrid();
    else if (!confirmEditOfFilledGrid())
      return TypeOutcome::Ignored;
  }
  // A letter the cell already holds changes nothing, but the word typed over it goes on.
  const bool changes = g.CellLetter(at.x, at.y) != letter;
  if (changes) {
    step(StepKind::Letters, at);
    g.CellLetter(at.x, at.y) = letter;
    showCell(at);
  }
  const int dx = direction_ == 'G' ? 1 : 0, dy = direction_ == 'H' ? 1 : 0;
  // At the end of a run the cursor stays on the last cell, so the next letter typed replaces the
  // one just written.
  if (g.CellKind.at(at.x + dx, at.y + dy, 0) > 0) cursor_ = {at.x + dx, at.y + dy};
  // A letter that changes nothing and continues no word leaves the mark alone, since no step was
  // opened for it.
  if (changes || goesOn) groupNext_ = cursor_;
  return TypeOutcome::Written;
}

bool GridEditor::backspace() {
  if (refused() || cursor_.x == 0 || !place(cursor_)) return false;
  Grid& g = ws_.grid;
  const CellPos at = cursor_;
  const int dx = direction_ == 'G' ? 1 : 0, dy = direction_ == 'H' ? 1 : 0;
  // An empty cell passes the erasure to the cell before it, while a filled one is cleared in
  // place. After letters at (2, 4) and (3, 4) the cursor waits at (4, 4): the first backspace
  // clears (3, 4), the second (2, 4).
  if (!g.hasLetter(cursor_.x, cursor_.y) && g.CellKind.at(cursor_.x - dx, cursor_.y - dy, 0) > 0)
    cursor_ = {cursor_.x - dx, cursor_.y - dy};
  if (!g.hasLetter(cursor_.x, cursor_.y)) return false;
  if (g.GridFilled && !confirmEditOfFilledGrid()) return false;
  // Takes the cursor as it was before moving back, because that is where the previous erasure
  // ended; with the new position each erased letter would become an undo step of its own.
  step(StepKind::Erasing, at);
  g.CellLetter(cursor_.x, cursor_.y) = ' ';
  showCell(cursor_);
  groupNext_ = cursor_;
  return true;
}

bool GridEditor::moveCursor(int dx, int dy) {
  const Grid& g = ws_.grid;
  if (cursor_.x == 0 || !typeable()) return false;
  endWord();
  // Cells without letters are skipped, so the cursor jumps over gaps; if no letter cell follows
  // before the edge, it stays where it is.
  for (int x = cursor_.x + dx, y = cursor_.y + dy; Inside({x, y}, g.FieldSize, g.FieldSize);
       x += dx, y += dy) {
    if (g.CellKind(x, y) > 0) {
      cursor_ = {x, y};
      return true;
    }
  }
  return false;
}

}  // namespace zg
