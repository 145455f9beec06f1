#include "app/editing_scenes.h"

#include "app/screen_scenes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "fill/grid_editing.h"
#include "fill/scanword_commands.h"
#include "fill/word_session.h"
#include "fill/workspace.h"
#include "generators/classic_generator.h"
#include "model/settings.h"
#include "ui/alternatives_window.h"
#include "ui/definitions_window.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace zg::scenes {

namespace {

constexpr int kFillWaitMs = 120000;

class Walk {
 public:
  Walk(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir)
      : app_(app), main_(main), ws_(ws), dir_(dir) {}

  bool run() {
    paintWithSymmetry();
    typeWords();
    cycleScanwordArrows();
    typeScanwordWord();
    toggleRings();
    alternatives();
    return ok_;
  }

 private:
  void settle(int ms = 0) {
    QElapsedTimer t;
    t.start();
    do {
      app_.processEvents(QEventLoop::AllEvents, 20);
    } while (t.elapsed() < ms);
    for (int i = 0; i < 3; ++i) app_.processEvents();
  }

  void save(QWidget* window, const char* name) {
    settle();
    const QString path = QDir(dir_).filePath(QString(name) + ".png");
    const bool written = window && window->grab().save(path);
    std::fprintf(written ? stdout : stderr, "%s %s\n", written ? "wrote" : "cannot write",
                 path.toLocal8Bit().constData());
    ok_ = written && ok_;
  }

  // A step that did not do what the user asked spoils the walk's result.
  void expect(bool done, const char* what) {
    if (!done) std::fprintf(stderr, "editing scene: %s\n", what);
    ok_ = done && ok_;
  }

  void command(const char* name) {
    std::printf("command %s\n", name);
    main_.runCommand(name);
    settle();
  }

  // A new grid of the type: its menu item, or "Новая" when the type is already chosen (its item
  // would change nothing then).
  void newGrid(const char* control, const char* type) {
    command(ws_.grid.GridType == type ? "N6" : control);
  }

  GridView* view() { return main_.gridView(); }
  // The cell size of the shown picture: the field's rows fill its height.
  int cellSize() { return view()->height() / std::max(1, static_cast<int>(ws_.grid.FieldSize)); }
  QPoint at(CellPos c) {
    const int u = cellSize();
    return {(c.x - 1) * u + u / 2, (c.y - 1) * u + u / 2};
  }

  void mouse(QWidget* target, QEvent::Type type, QPoint p, Qt::MouseButton button,
             Qt::MouseButtons held, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, held, mods);
    QApplication::sendEvent(target, &e);
  }
  void click(CellPos c, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    mouse(view(), QEvent::MouseButtonPress, at(c), Qt::LeftButton, Qt::LeftButton, mods);
    mouse(view(), QEvent::MouseButtonRelease, at(c), Qt::LeftButton, Qt::NoButton, mods);
    settle();
  }
  // A left drag from the first cell to the last, through every cell between (one row or one
  // column).
  void drag(CellPos from, CellPos to) {
    mouse(view(), QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton);
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 0; i <= steps; ++i) {
      const CellPos c{from.x + (to.x - from.x) * i / std::max(1, steps),
                      from.y + (to.y - from.y) * i / std::max(1, steps)};
      mouse(view(), QEvent::MouseMove, at(c), Qt::NoButton, Qt::LeftButton);
    }
    mouse(view(), QEvent::MouseButtonRelease, at(to), Qt::LeftButton, Qt::NoButton);
    settle();
  }
  void key(int code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, mods, text);
    QApplication::sendEvent(view(), &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(view(), &release);
  }
  void type(const QString& text) {
    for (QChar ch : text) key(0, Qt::NoModifier, QString(ch));
    settle();
  }
  int kind(int x, int y) const { return ws_.grid.CellKind(x, y); }

  // The zoom made smaller until the cells from (x1, y1) to (x2, y2) fit the view, and the view
  // scrolled onto them.
  void showCells(CellPos from, CellPos to) {
    auto* zoom = main_.findChild<QSlider*>("TrackBar1");
    QScrollArea* box = main_.scrollBox();
    const int rows = to.y - from.y + 3, columns = to.x - from.x + 3;
    if (zoom) {
      zoom->setValue(zoom->maximum());
      settle();
      while (zoom->value() > zoom->minimum() &&
             (cellSize() * rows > box->viewport()->height() ||
              cellSize() * columns > box->viewport()->width())) {
        zoom->setValue(zoom->value() - 1);
        settle();
      }
    }
    const QPoint a = at(from), b = at(to);
    box->ensureVisible((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, (b.x() - a.x()) / 2 + cellSize(),
                       (b.y() - a.y()) / 2 + cellSize());
    settle();
  }

  // An empty classic field painted by dragging, mirrored about both axes.
  void paintWithSymmetry() {
    std::printf("scene: painting with the symmetry\n");
    ws_.settings.setFlag("CheckBox8", false);  // "Создавать автоматически" off: an empty field
    newGrid("N17", gridtype::kCross);
    ws_.settings.setFlag("CheckBox8", true);
    SetSymmetry(ws_.settings, Symmetry::BothAxes);
    expect(ws_.grid.LetterCellCount == 0, "the new field is not empty");
    showCells({14, 14}, {36, 36});
    drag({18, 18}, {24, 18});
    drag({18, 24}, {18, 19});  // ends next to the across word
    drag({22, 15}, {22, 22});  // passes over a letter cell, which stays
    drag({16, 22}, {21, 22});
    drag({14, 25}, {18, 25});
    expect(kind(32, 32) == kLetterCell && kind(32, 18) == kLetterCell && kind(18, 32) == kLetterCell,
           "a drag was not mirrored about both axes");
    expect(kind(25, 25) == 0 && kind(22, 18) == kLetterCell, "a drag painted the wrong cells");
    // The pointer over a cell of the pattern, so the status bar shows its coordinates.
    mouse(view(), QEvent::MouseMove, at({22, 22}), Qt::NoButton, Qt::NoButton);
    save(&main_, "edit-symmetry");

    // Two strokes taken back with Ctrl+Z: the fourth and the fifth.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    settle();
    expect(kind(14, 25) == 0 && kind(16, 22) == 0 && kind(22, 22) == kLetterCell,
           "undo did not take back the last two strokes");
    save(&main_, "edit-undo");
    key(Qt::Key_Y, Qt::ControlModifier);  // the fourth stroke again
    settle();
    expect(kind(16, 22) == kLetterCell && kind(14, 25) == 0, "redo did not bring one stroke back");
  }

  // Words typed into the painted pattern: a Shift + click selects a cell without painting it,
  // Tab turns the typing downwards, a character outside the alphabet is refused.
  void typeWords() {
    std::printf("scene: typing letters\n");
    click({18, 18}, Qt::ShiftModifier);
    type(Qs("загадка"));
    click({18, 18}, Qt::ShiftModifier);
    key(Qt::Key_Tab);
    type(Qs("завтрак"));
    click({22, 15}, Qt::ShiftModifier);
    if (main_.editor().direction() != 'H') key(Qt::Key_Tab);
    type(Qs("поединок"));
    click({16, 22}, Qt::ShiftModifier);
    if (main_.editor().direction() != 'G') key(Qt::Key_Tab);
    type(Qs("пароqвик"));  // the Latin q beeps and is not stored
    const Grid& g = ws_.grid;
    std::string across;
    for (int x = 16; x <= 22; ++x) across.push_back(g.CellLetter(x, 22));
    expect(across == Cp("паровик"), "the typed word is not in its cells");
    expect(g.CellLetter(22, 18) == Cp("д")[0] && g.CellLetter(18, 24) == Cp("к")[0],
           "the crossing words were not typed");
    save(&main_, "edit-typed");
  }

  // A scanword frame: clicks turn cells into question cells, Shift + clicks walk their arrows.
  void cycleScanwordArrows() {
    std::printf("scene: scanword arrows by Shift + click\n");
    newGrid("N28", gridtype::kScan);
    SetSymmetry(ws_.settings, Symmetry::None);
    const Grid& g = ws_.grid;
    CellPos f{};
    for (int y = 1; y <= g.FieldSize && !f.x; ++y)
      for (int x = 1; x <= g.FieldSize && !f.x; ++x)
        if (g.CellKind(x, y) > 0) f = {x, y};
    expect(f.x > 0, "the scanword frame has no cells");
    if (!f.x) return;
    CellPos last = f;
    for (int y = 1; y <= g.FieldSize; ++y)
      for (int x = 1; x <= g.FieldSize; ++x)
        if (g.CellKind(x, y) > 0) last = {std::max(last.x, x), std::max(last.y, y)};
    showCells(f, last);
    // The question cells and how many Shift + clicks each gets (the cycle 0, 1, 13, 2, 14, ...).
    struct Question {
      CellPos cell;
      int turns;
    };
    const Question questions[] = {
        {{f.x, f.y}, 2},         {{f.x + 2, f.y}, 6},     {{f.x + 4, f.y}, 6},
        {{f.x + 6, f.y}, 3},     {{f.x, f.y + 2}, 1},     {{f.x, f.y + 4}, 2},
        {{f.x + 3, f.y + 3}, 5}, {{f.x + 6, f.y + 5}, 8},
    };
    for (const Question& q : questions) {
      click(q.cell);  // a letter cell becomes a question cell
      for (int i = 0; i < q.turns; ++i) click(q.cell, Qt::ShiftModifier);
    }
    expect(g.ArrowCode(f.x, f.y) == 13 && g.ArrowCode(f.x + 2, f.y) == 8 &&
               g.ArrowCode(f.x, f.y + 2) == 1,
           "the Shift + clicks did not walk the arrows in their order");
    save(&main_, "edit-scan-arrows");
  }

  // A filled scanword whose longest across word is erased with Backspace (after "Да" to the
  // question) and typed in again: the last letter finishes the scanword by itself, with its
  // definitions, and one undo takes the typed word back.
  void typeScanwordWord() {
    std::printf("scene: a scanword word erased and typed again\n");
    ws_.settings.setNumber("SpinEdit5", 11);
    ws_.settings.setNumber("SpinEdit6", 11);
    // A layout of a good rating fills quickly; one that will not fill gives way to a new one.
    ws_.settings.setText("Edit7", "4.5");
    newGrid("N28", gridtype::kScan);
    for (int attempt = 0; attempt < 3 && !ws_.grid.GridFilled; ++attempt) {
      command("N29");
      QElapsedTimer waited;
      waited.start();
      while (LayoutRunning(ws_) && waited.elapsed() < kFillWaitMs) app_.processEvents(QEventLoop::AllEvents, 50);
      settle();
      command("Solve_Btn");
      waitForFill();
      if (ws_.fill.running || main_.action("N25")->isEnabled()) command("N25");
    }
    expect(ws_.grid.GridFilled, "the scanword was not filled");
    if (!ws_.grid.GridFilled) return;
    const Grid& g = ws_.grid;
    int slot = 0;
    for (int k = 1; k <= g.SlotCount; ++k)
      if (g.WordSlot[k].direction == 'G' && (!slot || g.WordSlot[k].length > g.WordSlot[slot].length)) slot = k;
    expect(slot > 0, "the scanword has no across word");
    if (!slot) return;
    const Slot s = g.WordSlot[slot];
    const QString word = FromCore(s.word, CodePageOfLanguage(ws_.alphabet.language));
    CellPos first{kCellMax, kCellMax}, last{1, 1};
    for (int y = 1; y <= g.FieldSize; ++y)
      for (int x = 1; x <= g.FieldSize; ++x)
        if (g.CellKind(x, y) > 0 || g.ArrowCode(x, y) != 0) {
          first = {std::min(first.x, x), std::min(first.y, y)};
          last = {std::max(last.x, x), std::max(last.y, y)};
        }
    showCells(first, last);
    // The walk's shell answers No; here the question whether to edit the filled grid gets "Да".
    struct Yes final : Shell {
      explicit Yes(Shell& other) : other(other) {}
      void message(MessageKind kind, std::string_view text) override { other.message(kind, text); }
      bool ask(std::string_view text) override {
        std::printf("  question (answered Yes): %.*s\n", static_cast<int>(text.size()), text.data());
        ++asked;
        return true;
      }
      void playSound(std::string_view name) override { other.playSound(name); }
      Shell& other;
      int asked = 0;
    } yes(*ws_.shell);
    Shell* walkShell = ws_.shell;
    ws_.shell = &yes;
    click({s.x + s.length - 1, s.y}, Qt::ShiftModifier);
    if (main_.editor().direction() != 'G') key(Qt::Key_Tab);
    for (int i = 0; i < s.length; ++i) key(Qt::Key_Backspace);
    ws_.shell = walkShell;
    expect(yes.asked == 1 && !g.GridFilled, "Backspace in the filled scanword did not ask once");
    settle();
    expect(!g.hasLetter(s.x, s.y), "Backspace did not erase the word");
    save(&main_, "edit-scan-erased");
    click({s.x, s.y}, Qt::ShiftModifier);
    type(word);
    settle(300);
    expect(g.GridFilled && ws_.definitions.EntryCount > 0, "the typed scanword was not finished");
    save(&main_, "edit-scan-typed");
    ok_ = ShootScreen(dir_, "edit-scan-typed-screen") && ok_;
    key(Qt::Key_Z, Qt::ControlModifier);
    settle();
    expect(!g.GridFilled && !g.hasLetter(s.x, s.y) && !g.hasLetter(s.x + s.length - 1, s.y),
           "one undo did not take the typed word back");
  }

  // An empty "Циклокроссворд - 4" field: two drags toggle a band of cells, whose 2 x 2 blocks
  // become rings, mirrored about both axes.
  void toggleRings() {
    std::printf("scene: cyclocrossword cells toggled\n");
    ws_.settings.setFlag("CheckBox9", false);
    newGrid("N18", gridtype::kCyclo4);
    ws_.settings.setFlag("CheckBox9", true);
    SetSymmetry(ws_.settings, Symmetry::BothAxes);
    expect(ws_.grid.LetterCellCount == 0, "the new cyclocrossword field is not empty");
    showCells({16, 16}, {34, 34});
    drag({18, 20}, {25, 20});
    drag({18, 21}, {25, 21});
    expect(kind(18, 20) == kLetterCell && kind(32, 29) == kLetterCell && kind(25, 21) == kLetterCell,
           "the drags did not toggle the band and its mirror images");
    expect(ws_.grid.WordCount >= 4, "the band makes no rings");
    save(&main_, "edit-cyclo4");
  }

  void waitForFill() {
    QElapsedTimer waited;
    waited.start();
    while (ws_.fill.running && waited.elapsed() < kFillWaitMs)
      app_.processEvents(QEventLoop::AllEvents, 50);
    settle();
  }

  // A filled crossword: a right click on a word, "Замена слов" from the pop-up menu, the
  // alternative choice window, another line chosen with the mouse and "ОК".
  void alternatives() {
    std::printf("scene: the alternative choice window\n");
    ws_.settings.setNumber("SpinEdit1", 15);
    ws_.settings.setNumber("SpinEdit2", 15);
    newGrid("N17", gridtype::kCross);
    // A pattern the dictionary cannot fill is replaced by a new one, as the message advises.
    for (int attempt = 0; attempt < 3 && !ws_.grid.GridFilled; ++attempt) {
      if (attempt > 0) command("N6");
      command("Solve_Btn");
      waitForFill();
      if (ws_.fill.running || main_.action("N25")->isEnabled()) command("N25");
    }
    expect(ws_.grid.GridFilled, "the crossword was not filled");
    if (!ws_.grid.GridFilled) return;
    auto& w = main_.windows();
    w.definitions->resize(620, 460);
    // The across word the dictionary offers the most other lines for, clicked on a letter no
    // down word crosses, so that no question comes.
    const Grid& g = ws_.grid;
    int slot = 0;
    size_t best = 1;
    CellPos cell{};
    for (int k = 1; k <= g.SlotCount; ++k) {
      const Slot& s = g.WordSlot[k];
      if (s.direction != 'G') continue;
      CellPos own{};
      for (int i = 0; i < s.length && !own.x; ++i)
        if (g.CrossMark(s.x + i, s.y) != 2) own = {s.x + i, s.y};
      const auto target = TargetOfSlot(g, k);
      Alternatives lines;
      std::string error;
      if (!own.x || !target || !BuildWorkspaceAlternatives(ws_, *target, lines, error)) continue;
      if (lines.lines.size() > best) {
        best = lines.lines.size();
        slot = k;
        cell = own;
      }
    }
    expect(slot > 0, "no across word has other lines to choose");
    if (!slot) return;
    CellPos first{kCellMax, kCellMax}, last{1, 1};
    for (int y = 1; y <= g.FieldSize; ++y)
      for (int x = 1; x <= g.FieldSize; ++x)
        if (g.CellKind(x, y) > 0) {
          first = {std::min(first.x, x), std::min(first.y, y)};
          last = {std::max(last.x, x), std::max(last.y, y)};
        }
    showCells(first, last);
    const std::string before = g.WordSlot[slot].word;
    mouse(view(), QEvent::MouseButtonPress, at(cell), Qt::RightButton, Qt::RightButton);
    mouse(view(), QEvent::MouseButtonRelease, at(cell), Qt::RightButton, Qt::NoButton);
    settle(200);
    QMenu* popup = main_.popupMenu();
    QAction* replace = main_.action("N42");
    expect(popup->isVisible() && replace && replace->isEnabled(), "the pop-up offers no Замена слов");
    if (!popup->isVisible() || !replace) return;
    const QPoint item = popup->actionGeometry(replace).center();
    mouse(popup, QEvent::MouseMove, item, Qt::NoButton, Qt::NoButton);
    mouse(popup, QEvent::MouseButtonPress, item, Qt::LeftButton, Qt::LeftButton);
    mouse(popup, QEvent::MouseButtonRelease, item, Qt::LeftButton, Qt::NoButton);
    settle(400);
    AlternativesWindow* choice = w.choice;
    expect(choice->isVisible() && choice->lineCount() > 1, "the alternative choice window shows no lines");
    if (!choice->isVisible() || choice->lineCount() < 2) return;
    save(choice, "edit-alternatives");
    ok_ = ShootScreen(dir_, "edit-alternatives-screen") && ok_;

    // Another line than the word in the grid, clicked in the list, then "ОК".
    QListWidget* list = choice->words();
    int row = 0;
    for (int r = 0; r < list->count(); ++r) {
      const std::string word = FromUtf8(list->item(r)->text().toLower().remove('"').toStdString(),
                                        CodePage::Cp1251);
      if (word != before) {
        row = r;
        break;
      }
    }
    list->scrollToItem(list->item(row));
    const QPoint line = list->visualItemRect(list->item(row)).center();
    mouse(list->viewport(), QEvent::MouseButtonPress, line, Qt::LeftButton, Qt::LeftButton);
    mouse(list->viewport(), QEvent::MouseButtonRelease, line, Qt::LeftButton, Qt::NoButton);
    settle();
    QPushButton* ok = choice->okButton();
    const QPoint middle = ok->rect().center();
    mouse(ok, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    mouse(ok, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    settle(300);
    expect(g.WordSlot[slot].word != before, "the chosen line did not replace the word");
    save(&main_, "edit-replaced");
    editDefinition();
  }

  // The new word's definition written by hand in the definitions window: a double click on it,
  // the text typed, Enter.
  void editDefinition() {
    auto& w = main_.windows();
    QTableWidget* table = w.definitions->grid();
    const DefinitionRows& rows = ws_.definitionsWindow;
    int row = 0;
    for (int r = 1; r < static_cast<int>(rows.entryOfRow.size()) && !row; ++r) {
      const int e = rows.entryOfRow[r];
      if (e > 0 && ws_.definitions.entries[e].definition.empty()) row = r;
    }
    expect(row > 0, "every definition is already written");
    if (!row) return;
    const int column = rows.textColumn();
    table->scrollToItem(table->item(row, column));
    const QPoint p = table->visualRect(table->model()->index(row, column)).center();
    QWidget* port = table->viewport();
    mouse(port, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    mouse(port, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    mouse(port, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    mouse(port, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    settle();
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(row, column)));
    expect(editor != nullptr, "a double click on a definition opened no editor");
    if (!editor) return;
    const int entry = rows.entryOfRow[row];
    for (QChar ch : Qs("Написано от руки")) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(editor, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    settle(100);
    expect(ws_.definitions.entries[entry].definition == Cp("Написано от руки"),
           "the typed definition was not kept");
    save(w.definitions, "edit-definition");
  }

  QApplication& app_;
  MainWindow& main_;
  Workspace& ws_;
  QString dir_;
  bool ok_ = true;
};

}  // namespace

bool GridEditing(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir) {
  return Walk(app, main, ws, dir).run();
}

}  // namespace zg::scenes
