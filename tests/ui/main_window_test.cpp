// The main window driven through its own menus, tool bar, timers and windows.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "base/codepage.h"
#include "generators/grid_types.h"
#include "model/commands.h"
#include "render/grid_renderer.h"
#include "ui/solve_control_window.h"
#include "ui/definitions_window.h"
#include "ui/letter_fixer_window.h"
#include "ui/proverbs_window.h"
#include "ui/desktop_fixture.h"
#include "ui/grid_view.h"
#include "ui/highlight_frame.h"
#include "ui/qt_text.h"

namespace zg::testing {
namespace {

// Binary mode hands back the bytes unchanged, which the "\r\n" count on limitword.txt depends on.
// A file that can't be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// QTableWidget::item() returns null for a cell that was never set and for one outside the table.
// Both read as an empty string here, so comparing with QString() can't tell a missing cell from a
// blank one.
QString CellText(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// The first letter cell of the field, scanning rows then columns.
CellPos FirstLetterCell(const Grid& g) {
  // Grid coordinates are 1-based and run up to and including FieldSize. Rows are the outer loop,
  // so the topmost letter cell wins, and the leftmost one within that row.
  for (int y = 1; y <= g.FieldSize; ++y)
    for (int x = 1; x <= g.FieldSize; ++x)
      if (g.CellKind(x, y) > 0) return {x, y};
  // No letter cell was found. The pixel and Ctrl-click tests assert x > 0 before they turn the
  // result into pixel positions.
  return {};
}

TEST_F(DesktopTest, CommandMapHasEveryControlWithItsStartState) {
  start();
  int bound = 0;
  for (const CommandInfo& c : CommandTable()) {
    // Entries with an empty caption are skipped, so no action is demanded for them.
    if (!*c.caption) continue;
    QAction* a = main().action(c.name);
    // An ASSERT rather than an EXPECT, because the next lines dereference the action. The test
    // stops at the first missing one and prints its name.
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->objectName().toStdString(), c.name);
    EXPECT_EQ(a->text().toStdString(), c.caption) << c.name;
    EXPECT_EQ(a->isEnabled(), ws().commands.enabled(c.name)) << c.name;
    ++bound;
  }
  // Without a lower bound the loop would also pass on an empty table, having checked nothing.
  EXPECT_GT(bound, 80);
  // The fill and the definitions wait for a pattern; opening and the type menu do not.
  EXPECT_FALSE(enabled("Solve_Btn"));
  EXPECT_FALSE(enabled("Opr_Btn"));
  EXPECT_FALSE(enabled("ToolButton12"));
  EXPECT_FALSE(enabled("ToolButton14"));
  EXPECT_TRUE(enabled("N63"));
  EXPECT_TRUE(enabled("N17"));

  QStringList titles;
  for (QAction* a : main().menuBar()->actions()) titles << a->text();
  // The extra parentheses around the QStringList keep the macro from splitting the braced list at
  // its commas. The order matters as well as the titles.
  EXPECT_EQ(titles, (QStringList{"Файл", "Сетка", "Стрелки", "Заполнение", "Определения", "Словарь",
                                 "Параметры", "    ?    "}));
  EXPECT_EQ(main().action("ToolButton1")->toolTip(), QString("Новая сетка"));
  EXPECT_EQ(main().windowTitle(), QString("Загадник"));
}

TEST_F(DesktopTest, StatusBarZoomAndTimersAsDefined) {
  start();
  // The names are listed in the expected left-to-right order, in which RzStatusPane4 comes before
  // RzStatusPane3.
  const char* panes[] = {"RzStatusPane", "RzStatusPane1", "RzStatusPane2", "RzStatusPane4",
                         "RzStatusPane3"};
  // Holds the x of the previous pane's left edge. Starting at -1 lets the first pane stand at x =
  // 0 and still pass the strict comparison.
  int lastRight = -1;
  for (const char* name : panes) {
    auto* pane = main().statusBar()->findChild<QWidget*>(name);
    ASSERT_NE(pane, nullptr) << name;
    EXPECT_GT(pane->x(), lastRight) << name << " stands left to right";
    lastRight = pane->x();
  }
  EXPECT_EQ(main().findChild<QLabel*>("RzStatusPane")->text(), QString("Проверено вариантов"));
  EXPECT_EQ(main().findChild<QWidget*>("RzStatusPane4")->width(), 200);
  EXPECT_EQ(main().findChild<QWidget*>("RzStatusPane3")->width(), 80);
  ASSERT_NE(main().findChild<QProgressBar*>("ProgressBar1"), nullptr);
  auto* zoom = main().findChild<QSlider*>("TrackBar1");
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->minimum(), 1);
  EXPECT_EQ(zoom->maximum(), 13);
  EXPECT_EQ(zoom->value(), 13);

  // Intervals in milliseconds. The timers must exist with these values but stand idle after
  // start-up, since the commands start them later.
  const std::pair<const char*, int> timers[] = {
      {"Timer1", 1}, {"Timer2", 10}, {"Timer3", 10}, {"Timer4", 100}};
  for (const auto& [name, interval] : timers) {
    auto* t = main().findChild<QTimer*>(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->interval(), interval) << name;
    EXPECT_FALSE(t->isActive()) << name;
  }
}

TEST_F(DesktopTest, MissingDictionaryIsReportedOnceOnFirstActivation) {
  // The list must be set before start(). It leaves out wordswin.dct, which the proverbs test
  // includes.
  homeFiles = {"cross.cfg", "language.dat"};
  start();
  main().onActivated();
  main().onActivated();
  int count = 0;
  // The comparison adds 1 or 0, so other messages don't disturb the count. The total covers
  // start() and both activations, so a second report at either step would fail the test.
  for (const auto& m : shell.messages) count += m.text == "Основной словарь не найден";
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(main().firstTime());
}

TEST_F(DesktopTest, FillFromTheMenuRunsOnTimer1ToTheDefinitions) {
  start();
  newClassicGrid();
  // Makes sure there is a real pattern to fill, so that a failure further down points at the fill
  // and not at an empty field.
  ASSERT_GE(ws().grid.LetterCellCount, 135);
  ASSERT_TRUE(enabled("Solve_Btn"));

  trigger("Solve_Btn");
  // The trigger only starts the work. The fill itself advances on timer ticks, so the command
  // states checked next are those of a running fill.
  EXPECT_TRUE(main().findChild<QTimer*>("Timer1")->isActive());
  EXPECT_FALSE(enabled("N6")) << "no new grid while the fill runs";
  EXPECT_FALSE(enabled("N63"));
  EXPECT_TRUE(enabled("N25"));
  runFillToCompletion();

  // When the fill fails, the first message shown to the user, if there is one, goes into the test
  // output as the likely reason.
  ASSERT_TRUE(ws().grid.GridFilled) << (shell.messages.empty() ? "" : shell.messages[0].text);
  EXPECT_FALSE(main().findChild<QTimer*>("Timer1")->isActive());
  EXPECT_TRUE(enabled("Opr_Btn"));
  EXPECT_FALSE(enabled("Solve_Btn"));
  EXPECT_FALSE(enabled("N25"));
  EXPECT_TRUE(enabled("N6"));
  EXPECT_TRUE(enabled("N9"));
  EXPECT_TRUE(main().windows().solveControl->isVisible());
  auto* found = main().windows().solveControl->findChild<QLabel*>("StaticText3");
  EXPECT_TRUE(found->text().contains("(")) << found->text().toStdString();
  EXPECT_FALSE(main().findChild<QLabel*>("RzStatusPane1")->text().isEmpty());

  // The completion opens the definitions without "Определения".
  DefinitionsWindow* definitions = main().windows().definitions;
  ASSERT_TRUE(definitions->isVisible());
  QTableWidget* rows = definitions->grid();
  EXPECT_EQ(rows->columnCount(), 2);
  EXPECT_EQ(rows->columnWidth(1), 500);
  EXPECT_EQ(CellText(rows, 1, 1), QString("По горизонтали"));
  int across = ws().definitions.AcrossCount;
  // With no across words the loop below would check nothing and still pass.
  ASSERT_GT(across, 0);
  // Each across answer in its row: the word, and its number before the definition.
  for (int i = 1; i <= across; ++i) {
    // Entries are 1-based and row 1 is the across heading, so entry i stands in row 1 + i: the
    // first answer is in row 2.
    const DefinitionEntry& e = ws().definitions.entries[i];
    EXPECT_EQ(CellText(rows, 1 + i, 0), Qs(ToUtf8(e.answer)));
    EXPECT_TRUE(CellText(rows, 1 + i, 1).startsWith(QString::number(e.number) + ". "));
  }
  // One row lies between the last across answer and the down heading. With 30 across words the
  // answers take rows 2 to 31, row 32 is skipped here and the heading is in row 33.
  EXPECT_EQ(CellText(rows, across + 3, 1), QString("По вертикали"));
}

TEST_F(DesktopTest, EveryCompletedFillOpensTheDefinitionsAgain) {
  start();
  newClassicGrid();
  trigger("Solve_Btn");
  runFillToCompletion();
  DefinitionsWindow* definitions = main().windows().definitions;
  ASSERT_TRUE(definitions->isVisible());
  // Row 2 holds the first across answer, just below the heading in row 1. The copy is kept because
  // the second fill rewrites the table.
  const QString firstAnswer = CellText(definitions->grid(), 2, 0);

  definitions->close();
  EXPECT_FALSE(definitions->isVisible());
  // N3 clears the filled grid, which enables Solve_Btn again; a completed fill leaves it disabled.
  trigger("N3");
  trigger("Solve_Btn");
  EXPECT_FALSE(definitions->isVisible()) << "not while the fill runs";
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);
  EXPECT_TRUE(definitions->isVisible());
  EXPECT_FALSE(CellText(definitions->grid(), 2, 0).isEmpty());
  // Checks only that the first fill had shown an answer. The two fills may well choose the same
  // word, so they aren't compared with each other.
  EXPECT_NE(firstAnswer, QString());
}

TEST_F(DesktopTest, InterruptedFillLeavesTheDefinitionsShut) {
  // The argument holds the engine to one step per tick, so the fill is still unfinished when N25
  // interrupts it.
  start(166.0 / 40);
  newClassicGrid();
  trigger("Solve_Btn");
  QApplication::processEvents();
  trigger("N25");
  // Pending events are processed once more, so a completion that was still queued would get its
  // chance to open the window before the checks.
  QApplication::processEvents();
  EXPECT_FALSE(ws().grid.GridFilled);
  EXPECT_FALSE(main().windows().definitions->isVisible());
}

// Where the middle of the picture stands in the view, relative to the view's middle.
QPoint PictureCentreOffset(MainWindow& form, const QImage& picture) {
  // The grid view lies inside the scroll area's viewport, so mapping its middle there takes the
  // scroll position into account. A positive x in the result means the picture's middle is to the
  // right of the view's middle.
  QWidget* viewport = form.scrollBox()->viewport();
  QPoint middle =
      form.gridView()->mapTo(viewport, QPoint(picture.width() / 2, picture.height() / 2));
  return middle - QPoint(viewport->width() / 2, viewport->height() / 2);
}

TEST_F(DesktopTest, PictureStaysCentredWhenTheWindowIsShownAndResized) {
  start();
  const QImage& picture = desktop->renderer().image();
  QPoint off = PictureCentreOffset(main(), picture);
  // Halving odd sizes in integers loses up to a pixel at several places, hence a small tolerance
  // instead of an exact zero.
  EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();

  main().resize(1200, 860);
  QApplication::processEvents();
  off = PictureCentreOffset(main(), picture);
  EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();

  // A view the user scrolled keeps the cells it shows in its middle.
  QScrollBar* h = main().scrollBox()->horizontalScrollBar();
  // Moving the bar back by 200 shifts the picture 200 pixels to the right, so the offset goes from
  // about (0, 0) to about (200, 0). The later resize must keep that offset and not centre the
  // picture afresh.
  h->setValue(h->value() - 200);
  main().resize(900, 640);
  QApplication::processEvents();
  off = PictureCentreOffset(main(), picture);
  EXPECT_LE((off - QPoint(200, 0)).manhattanLength(), 2) << off.x() << "," << off.y();
}

TEST_F(DesktopTest, ZoomDuringAFillWaitsForTheNextRedraw) {
  start(166.0 / 40);
  newClassicGrid();
  trigger("Solve_Btn");
  ASSERT_TRUE(ws().fill.running);
  auto* zoom = main().findChild<QSlider*>("TrackBar1");
  // Taken before the slider moves, to show that neither the cell size nor the widget changes while
  // the fill is running.
  const QSize before = main().gridView()->size();
  zoom->setValue(1);
  EXPECT_EQ(desktop->renderer().geometry().CellSize, 41);
  EXPECT_EQ(main().gridView()->size(), before);

  trigger("N25");
  zoom->setValue(2);
  // With the fill interrupted, the slider takes effect at once. Position 2 gives cells of 14
  // pixels, so the 49-cell field becomes 49 * 14 = 686 pixels wide.
  EXPECT_EQ(desktop->renderer().geometry().CellSize, 14);
  EXPECT_EQ(main().gridView()->width(), 49 * 14);
}

TEST_F(DesktopTest, NoGridTypeLeavesTheUserSilentlyAtAnEmptyField) {
  start();
  // The program starts on the classic type, whose item then changes nothing; come from another.
  trigger("N47");
  for (const GridTypeInfo& type : GridTypes()) {
    SCOPED_TRACE(type.caption);
    // Messages from the previous type must go first, or an old explanation could be counted for
    // this one.
    shell.clear();
    trigger(type.control);
    ASSERT_EQ(ws().grid.GridType, type.id);
    const bool told = shell.saw(std::string("«") + type.caption + "»");
    // Together with the next check this demands exactly one of the two: letter cells, or a message
    // naming the type. A type with 0 cells and no message fails here; one with 120 cells and a
    // message fails on the next line.
    EXPECT_TRUE(ws().grid.LetterCellCount > 0 || told) << "an empty field needs a word why";
    EXPECT_FALSE(ws().grid.LetterCellCount > 0 && told);
    // "Новая" on the same type says the same.
    shell.clear();
    trigger("N6");
    EXPECT_EQ(shell.saw(std::string("«") + type.caption + "»"), told);
  }
}

TEST_F(DesktopTest, ShownGridHasWhiteLetterCellsRedOutlinesAndGreenField) {
  start();
  newClassicGrid();
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);

  // grab() renders the whole widget, including what is scrolled out of sight, so the pixel
  // positions below count from the picture's corner and not from the visible part.
  QImage shown = main().gridView()->grab().toImage();
  const int u = desktop->renderer().geometry().CellSize;
  // The small pixel offsets below are chosen for cells of this size.
  ASSERT_EQ(u, 41);
  CellPos c = FirstLetterCell(ws().grid);
  ASSERT_GT(c.x, 0);
  // Bottom-left inside the cell: below the word number, left of the letter.
  EXPECT_EQ(shown.pixelColor((c.x - 1) * u + 3, c.y * u - 3), QColor(255, 255, 255));
  // The outline runs along the cell's left edge. Probing it halfway down, at (82, 143) for cell
  // (3, 4), keeps clear of the corners.
  EXPECT_EQ(shown.pixelColor((c.x - 1) * u, (c.y - 1) * u + u / 2), QColor(255, 0, 0));
  // The field's corner holds no pattern: the classic area colour.
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 128, 0));
  // The area around the picture has the same colour as the empty field, so the two blend when the
  // window is larger than the grid.
  EXPECT_EQ(main().scrollBox()->viewport()->palette().color(QPalette::Window), QColor(0, 128, 0));
}

TEST_F(DesktopTest, InterruptAndContinueFromTheMenu) {
  // One engine step per tick, so the fill is still running after the first tick.
  start(166.0 / 40);
  newClassicGrid();
  trigger("Solve_Btn");
  ASSERT_TRUE(ws().fill.running);
  QApplication::processEvents();

  trigger("N25");
  EXPECT_FALSE(main().findChild<QTimer*>("Timer1")->isActive());
  EXPECT_TRUE(enabled("N52"));
  EXPECT_TRUE(enabled("N6"));
  EXPECT_TRUE(enabled("Solve_Btn"));
  EXPECT_FALSE(enabled("N25"));
  // Read after the interrupt, so that the next round of events can be checked against it. A tick
  // still getting through would move the position.
  const int position = ws().fill.FillPosition;
  QApplication::processEvents();
  EXPECT_EQ(ws().fill.FillPosition, position) << "nothing moves while interrupted";

  trigger("N52");
  EXPECT_TRUE(main().findChild<QTimer*>("Timer1")->isActive());
  // Interrupting and continuing exclude each other: N52 is enabled only while the fill is paused,
  // N25 only while it runs.
  EXPECT_FALSE(enabled("N52"));
  EXPECT_TRUE(enabled("N25"));
  EXPECT_FALSE(enabled("N6"));
  runFillToCompletion();
  EXPECT_TRUE(ws().grid.GridFilled);
}

TEST_F(DesktopTest, ClearGridKeepsFixedLettersAndRestoresTheFillCommands) {
  start();
  newClassicGrid();
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);
  CellPos fixed = FirstLetterCell(ws().grid);
  // Marks the cell as fixed directly in the model and leaves its letter in place, which is the
  // state the clear has to respect.
  ws().grid.CellKind(fixed.x, fixed.y) = kFixedLetter;
  const char kept = ws().grid.CellLetter(fixed.x, fixed.y);
  trigger("Opr_Btn");

  main().setMouseCell({1, 1});
  trigger("N3");
  // A reference to the live grid, so the checks below read it as the clear left it.
  const Grid& g = ws().grid;
  EXPECT_FALSE(g.GridFilled);
  EXPECT_EQ(g.CellLetter(fixed.x, fixed.y), kept);
  // Counts letters in ordinary letter cells only. The fixed cell has another kind, so the letter
  // it keeps doesn't spoil the expected zero.
  int letters = 0;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y)
      letters += g.CellKind(x, y) == kLetterCell && g.hasLetter(x, y);
  EXPECT_EQ(letters, 0);
  EXPECT_FALSE(main().windows().definitions->isVisible());
  EXPECT_FALSE(enabled("Opr_Btn"));
  EXPECT_FALSE(enabled("WMFPreview"));
  // The clear command disables itself, since there is nothing left to clear.
  EXPECT_FALSE(enabled("N3"));
  EXPECT_TRUE(enabled("Solve_Btn"));
  EXPECT_TRUE(enabled("N44"));
}

TEST_F(DesktopTest, ClosingWritesTheUsedWordsWithThePuzzleAdded) {
  start();
  // The home folder must start without the file, so that what is read at the end can only have
  // been written during this test.
  ASSERT_FALSE(std::filesystem::exists(home / "limitword.txt"));
  newClassicGrid();
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);
  trigger("N59");
  trigger("N59");  // a second time adds nothing
  const size_t entries = ws().usedWords.entries.size();
  // Both triggers have run by now, so a second adding would show up as twice the number of
  // definitions.
  EXPECT_EQ(entries, static_cast<size_t>(ws().definitions.EntryCount));

  main().close();
  std::string file = ReadAll(home / "limitword.txt");
  size_t lines = 0;
  // Counts the line ends and steps two bytes past each pair. A file "\ta\r\n\tb\r\n" gives 2, so
  // each entry must end its own line, the last one included.
  for (size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, entries);
  // The first line begins with its tab separator, so the field before the tab is empty.
  EXPECT_EQ(file.substr(0, 1), "\t");
}

TEST_F(DesktopTest, SavedGridOpensWithItsWordsAndDefinitions) {
  start();
  newClassicGrid();
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);
  const std::string path = (home / "puzzle.cro").string();
  ASSERT_TRUE(main().saveGrid(path));
  // A copy and not a reference, because the new pattern below and the reopened file both overwrite
  // the workspace grid.
  const Grid saved = ws().grid;
  const int entries = ws().definitions.EntryCount;

  // Without this the comparison would hold even if openGrid() left the grid untouched.
  trigger("N6");  // a different pattern replaces it
  ASSERT_TRUE(main().openGrid(path));
  const Grid& g = ws().grid;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) {
      ASSERT_EQ(g.CellKind(x, y), saved.CellKind(x, y)) << x << "," << y;
      ASSERT_EQ(g.CellLetter(x, y), saved.CellLetter(x, y)) << x << "," << y;
    }
  EXPECT_EQ(ws().definitions.EntryCount, entries);
  EXPECT_TRUE(enabled("Opr_Btn"));
  // The file brings back a filled grid, so the commands stand as they do after a completed fill:
  // definitions on, solving off.
  EXPECT_FALSE(enabled("Solve_Btn"));
  trigger("Opr_Btn");
  EXPECT_EQ(CellText(main().windows().definitions->grid(), 1, 1), QString("По горизонтали"));

  EXPECT_FALSE(main().openGrid((home / "absent.cro").string()));
  EXPECT_FALSE(shell.messages.empty());
  // The count is still that of the puzzle opened before, so the failure must be noticed before the
  // definitions are replaced.
  EXPECT_EQ(ws().definitions.EntryCount, entries) << "a failed open changes nothing";
}

TEST_F(DesktopTest, GridTypeMenuSetsUpTheTypeAndItsAreaColour) {
  start();
  trigger("N61");
  // This type differs from the classic one in field size and area colour, so the test can tell
  // that the switch reached both the model and the view.
  EXPECT_EQ(ws().grid.GridType, "cicross6");
  EXPECT_EQ(ws().grid.FieldSize, 35);
  EXPECT_EQ(main().scrollBox()->viewport()->palette().color(QPalette::Window),
            QColor(152, 125, 46));
  trigger("N17");
  EXPECT_EQ(ws().grid.GridType, "cross");
  EXPECT_EQ(ws().grid.FieldSize, 49);
}

// A key event as the platform delivers it (QTest would add events for the modifier keys).
void SendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers held,
             const QString& text = {}) {
  // The modifiers are the caller's to state, because nothing here tracks which keys are down.
  // sendEvent() delivers synchronously and doesn't take ownership, so an event on the stack will
  // do.
  QKeyEvent event(type, key, held, text);
  QApplication::sendEvent(to, &event);
}

TEST_F(DesktopTest, ModifierFlagsFollowTheKeys) {
  start();
  QWidget* grid = main().gridView();  // the window sees keys meant for its controls
  SendKey(grid, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(main().modifiers().ctrl);
  EXPECT_FALSE(main().modifiers().shift);
  SendKey(grid, QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
  // A release carries the modifiers that remain held, so letting go of Shift reports Control
  // alone. Clearing every flag on a release would lose Ctrl here.
  SendKey(grid, QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
  EXPECT_TRUE(main().modifiers().ctrl) << "Ctrl is still held";
  SendKey(grid, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  EXPECT_FALSE(main().modifiers().ctrl);
  EXPECT_FALSE(main().modifiers().shift);
  EXPECT_FALSE(main().modifiers().alt);
}

TEST_F(DesktopTest, CtrlClickFixesALetterThroughTheFixerAndTimer3) {
  start();
  newClassicGrid();
  CellPos c = FirstLetterCell(ws().grid);
  ASSERT_GT(c.x, 0);
  const int u = desktop->renderer().geometry().CellSize;
  // The middle of the cell: for cell (3, 4) with u = 41 that is (82 + 20, 123 + 20) = (102, 143),
  // well away from the neighbours.
  QPoint inside((c.x - 1) * u + u / 2, (c.y - 1) * u + u / 2);
  QTest::mouseClick(main().gridView(), Qt::LeftButton, Qt::ControlModifier, inside);

  LetterFixerWindow* fixer = main().windows().fixer;
  ASSERT_TRUE(fixer->isVisible());
  // The cell is marked as fixed as soon as the fixer opens, before a letter has been typed.
  EXPECT_EQ(ws().grid.CellKind(c.x, c.y), kFixedLetter);
  // Key code 0 leaves the text as the only carrier of the letter, so the edit box must work from
  // the event's text.
  SendKey(fixer->edit(), QEvent::KeyPress, 0, Qt::NoModifier, "Б");
  EXPECT_EQ(fixer->edit()->text(), QString("б")) << "a capital becomes its small letter";
  QTest::mouseClick(fixer->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  EXPECT_FALSE(fixer->isVisible());
  auto* timer3 = main().findChild<QTimer*>("Timer3");
  // Closing the fixer only starts Timer3. The letter reaches the grid on a tick, so the grid isn't
  // read until the timer has stopped.
  EXPECT_TRUE(timer3->isActive());
  while (timer3->isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // The grid stores letters as single bytes in the program's code page, so the expected letter is
  // converted with Cp() before comparing.
  EXPECT_EQ(ws().grid.CellLetter(c.x, c.y), Cp("б")[0]);
  EXPECT_EQ(ws().grid.CellKind(c.x, c.y), kFixedLetter);

  // Fixing again with the box emptied gives back an ordinary, empty letter cell.
  main().setMouseCell(c);
  // N40 opens the fixer for the current mouse cell, which is why that cell is set first. The box
  // then starts with the letter already in the cell.
  trigger("N40");
  EXPECT_EQ(fixer->edit()->text(), QString("б"));
  fixer->edit()->clear();
  // Closing the window directly must apply the box just as BitBtn1 did, again through Timer3.
  fixer->close();
  while (timer3->isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(ws().grid.CellKind(c.x, c.y), kLetterCell);
  EXPECT_FALSE(ws().grid.hasLetter(c.x, c.y));
}

TEST_F(DesktopTest, ProverbsWindowAppendsTheFileOnEveryUse) {
  homeFiles = {"cross.cfg", "language.dat", "wordswin.dct"};
  // Each line holds a number, a word and a proverb, separated by tabs and ended by "\r\n", with
  // the Russian text in the code page. The file is written before start() so that it is there when
  // N45 reads it.
  std::ofstream(home / "proverbs.voc", std::ios::binary)
      << "20\t" << Cp("раз") << "\t" << Cp("Первая") << "\r\n"
      << "20\t" << Cp("два") << "\t" << Cp("Вторая") << "\r\n"
      << "21\t" << Cp("три") << "\t" << Cp("Третья") << "\r\n";
  start();
  trigger("N45");
  QTableWidget* rows = main().windows().proverbs->grid();
  ASSERT_TRUE(main().windows().proverbs->isVisible());
  // A number gets a row of its own once, ahead of its proverbs, and the word in the second field
  // isn't shown. Three lines with the numbers 20, 20 and 21 therefore make 2 + 3 = 5 rows.
  const QStringList expected{"20", "Первая", "Вторая", "21", "Третья"};
  ASSERT_EQ(rows->rowCount(), expected.size());
  for (int r = 0; r < expected.size(); ++r) EXPECT_EQ(CellText(rows, r, 0), expected[r]);
  EXPECT_EQ(rows->columnWidth(0), 900);
  trigger("N45");
  // The second use adds the same five rows after the first ones instead of replacing them, which
  // makes 10.
  EXPECT_EQ(rows->rowCount(), 2 * expected.size());
}

TEST_F(DesktopTest, SolveControlHeightsAndTheParametersWindow) {
  start();
  trigger("N13");
  SolveControlWindow* solve = main().windows().solveControl;
  ASSERT_TRUE(solve->isVisible());
  EXPECT_EQ(solve->windowTitle(), QString("контроль решения"));
  EXPECT_EQ(solve->height(), SolveControlWindow::kShortHeight);
  QTest::mouseClick(solve->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  EXPECT_EQ(solve->height(), SolveControlWindow::kTallHeight);
  // In the tall state the button that unfolds the window is hidden and the table is shown; BitBtn2
  // folds it again.
  EXPECT_FALSE(solve->findChild<QPushButton*>("BitBtn1")->isVisible());
  EXPECT_TRUE(solve->findChild<QTableWidget*>("StringGrid1")->isVisible());
  QTest::mouseClick(solve->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
  EXPECT_EQ(solve->height(), SolveControlWindow::kShortHeight);

  trigger("N12");
  EXPECT_FALSE(solve->isVisible());
  QWidget* parameters = main().windows().parameters;
  ASSERT_NE(parameters, nullptr);
  EXPECT_TRUE(parameters->isVisible());
  EXPECT_EQ(parameters->objectName(), QString("TParaForm"));
  // Coming back to the main window puts the parameters and the viewer away.
  trigger("N4");
  // Called directly, so the result doesn't depend on the platform delivering a window activation.
  main().onActivated();
  EXPECT_FALSE(parameters->isVisible());
  EXPECT_FALSE(main().windows().viewer->isVisible());
}

}  // namespace
}  // namespace zg::testing

namespace zg::testing {
namespace {

TEST_F(DesktopTest, ScanwordDefinitionRowsMarkTheAnswerAndTogglePictures) {
  start();
  Workspace& w = ws();
  // The state is written straight into the workspace without running a fill, which fixes the row,
  // the cell and the word that the checks rely on.
  w.grid.GridType = gridtype::kScan;
  w.grid.WordSlot[1].x = 3;
  w.grid.WordSlot[1].y = 4;
  w.grid.WordSlot[1].word = Cp("арбуз");
  w.definitions.EntryCount = 1;
  w.definitionsWindow.columnCount = 4;
  w.definitionsWindow.columnWidths = {20, 20, 100, 500};
  // Row 0 is left blank and row 1 belongs to entry 1, the word in slot 1. Column 0 starts empty,
  // because it is the one the double click toggles.
  w.definitionsWindow.rows = {{"", "", "", ""}, {"", "*", "Арбуз", "Ягода"}};
  w.definitionsWindow.visible = true;
  // Carries the hand-made state over to the windows; the table is read only after this.
  main().syncAll();

  QTableWidget* rows = main().windows().definitions->grid();
  ASSERT_EQ(rows->columnCount(), 4);
  const int u = desktop->renderer().geometry().CellSize;
  QWidget* frame = main().highlightFrame();
  EXPECT_FALSE(frame->isVisible());
  // The signal is emitted directly, so the test covers the main window's answer to it and not the
  // table's mouse handling.
  emit main().windows().definitions->rowClicked(1);
  EXPECT_TRUE(frame->isVisible());
  // Slot 1 starts at cell (3, 4), so with u = 41 the frame is at (82, 123) and 42 pixels square.
  // The extra pixel takes in the outline at the start of the next cell.
  EXPECT_EQ(frame->geometry(), QRect(2 * u, 3 * u, u + 1, u + 1));
  QTest::mouseClick(frame, Qt::LeftButton);
  EXPECT_FALSE(frame->isVisible()) << "a click on the frame puts it away";

  emit main().windows().definitions->rowDoubleClicked(1);
  EXPECT_EQ(CellText(rows, 1, 0), QString("*"));
  emit main().windows().definitions->rowDoubleClicked(1);
  // The second double click undoes the first, so the mark is a toggle and the row ends as it
  // began.
  EXPECT_EQ(CellText(rows, 1, 0), QString());
}

}  // namespace
}  // namespace zg::testing
