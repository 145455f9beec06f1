// What users of any desktop editor expect: shortcuts, "Сохранить" back to the file it came from,
// recent files, the title, tool windows that behave, nothing left over from the previous grid.
#include <sys/stat.h>

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <fstream>
#include <set>
#include <sstream>

#include "model/commands.h"
#include "model/settings.h"
#include "ui/about_box.h"
#include "ui/definitions_window.h"
#include "ui/desktop_fixture.h"
#include "ui/grid_view.h"
#include "ui/letter_fixer_window.h"
#include "ui/parameters_window.h"
#include "ui/qt_shell.h"
#include "ui/qt_text.h"
#include "ui/recent_files.h"
#include "ui/solve_control_window.h"
#include "ui/tool_window.h"

namespace zg::testing {
namespace {

// Binary mode gives the bytes as they are on disk. A file that cannot be opened yields an empty
// string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file renamed over another brings its own inode, while writing in place keeps the old one, so
// comparing two results tells how a save was done. A missing file gives 0.
ino_t InodeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class ConventionsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // The list is reached without the desktop object, so it is emptied before and after each test
    // to keep one test's files out of the next.
    RecentFiles().clear();
  }
  void TearDown() override {
    RecentFiles().clear();
    DesktopTest::TearDown();
  }

  // The open and save dialogs answer with `answer`; every question is counted.
  void answerDialogs(const QString& answer) {
    // The chooser captures the fixture for its counter and must not be called after the fixture is
    // gone. A second answerDialogs() changes the answer, but the count goes on from where it was.
    main().setFileChooser([this, answer](bool, const QString&, const QString&) {
      ++dialogs;
      return answer;
    });
  }

  // A failed ASSERT here leaves only this helper, not the calling test, which then goes on with an
  // unfilled grid.
  void fillClassic() {
    newClassicGrid();
    trigger("Solve_Btn");
    runFillToCompletion();
    ASSERT_TRUE(ws().grid.GridFilled);
  }

  QString variantPane() { return main().findChild<QLabel*>("RzStatusPane1")->text(); }
  QString foundWords() {
    return main().windows().solveControl->findChild<QLabel*>("StaticText3")->text();
  }
  // A QTableWidget returns null for a cell that was never given an item, so the pointer is checked
  // before the text.
  bool definitionsShowAnAnswer() {
    QTableWidget* rows = main().windows().definitions->grid();
    for (int r = 0; r < rows->rowCount(); ++r)
      for (int c = 0; c < rows->columnCount(); ++c)
        if (rows->item(r, c) && !rows->item(r, c)->text().isEmpty()) return true;
    return false;
  }

  int dialogs = 0;
};

// --- Nothing of the previous grid stays on screen ----------------------------------------------

TEST_F(ConventionsTest, NewGridClearsTheDefinitionsAndTheCounters) {
  start();
  fillClassic();
  // These four checks prove that there is something to clear. Without them the test would also
  // pass if the fill had shown nothing.
  ASSERT_TRUE(main().windows().definitions->isVisible());
  ASSERT_TRUE(definitionsShowAnAnswer());
  ASSERT_FALSE(variantPane().isEmpty());
  ASSERT_FALSE(foundWords().isEmpty());

  trigger("N6");
  EXPECT_FALSE(main().windows().definitions->isVisible());
  EXPECT_FALSE(definitionsShowAnAnswer()) << "the old grid's definitions are gone";
  EXPECT_TRUE(variantPane().isEmpty());
  EXPECT_TRUE(foundWords().isEmpty());
  EXPECT_EQ(ws().fill.VariantCount, 0u);
}

TEST_F(ConventionsTest, OpeningAPatternClearsTheDefinitionsOfTheFilledGrid) {
  start();
  newClassicGrid();
  const std::string pattern = (home / "pattern.cro").string();
  // Saved before the fill, so the file holds the bare pattern and opening it has no definitions to
  // put in place of the old ones.
  ASSERT_TRUE(main().saveGrid(pattern));
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(definitionsShowAnAnswer());

  ASSERT_TRUE(main().openGrid(pattern));
  EXPECT_FALSE(main().windows().definitions->isVisible());
  EXPECT_FALSE(definitionsShowAnAnswer());
  EXPECT_TRUE(variantPane().isEmpty());
  EXPECT_TRUE(foundWords().isEmpty());
}

TEST_F(ConventionsTest, OpeningAFilledGridShowsItsOwnDefinitions) {
  start();
  fillClassic();
  const std::string first = (home / "first.cro").string();
  ASSERT_TRUE(main().saveGrid(first));
  // Kept as a copy, because the next fill writes its own answers into the same entries.
  const std::string firstAnswer = ws().definitions.entries[1].answer;
  ws().settings.setNumber("SpinEdit1", 11);  // another puzzle, other words
  ws().settings.setNumber("SpinEdit2", 11);
  trigger("N6");
  trigger("Solve_Btn");
  runFillToCompletion();
  // If both puzzles had the same first answer, the last check could not tell whose definitions are
  // shown.
  ASSERT_NE(ws().definitions.entries[1].answer, firstAnswer);

  ASSERT_TRUE(main().openGrid(first));
  ASSERT_TRUE(main().windows().definitions->isVisible()) << "the open window stays open";
  QTableWidget* rows = main().windows().definitions->grid();
  // The first entry's answer is expected in table row 2, column 0. It is turned into UTF-8 before
  // it becomes a QString to compare.
  EXPECT_EQ(rows->item(2, 0)->text(), Qs(ToUtf8(firstAnswer)));
}

// The field is empty at start: the type chosen then shows its pattern; later the same choice
// keeps the pattern that is there.
TEST_F(ConventionsTest, ClassicTypeChosenAtStartShowsAGrid) {
  start();
  ASSERT_EQ(ws().grid.GridType, "cross");
  ASSERT_EQ(ws().grid.LetterCellCount, 0);
  trigger("N17");
  EXPECT_GT(ws().grid.LetterCellCount, 0);
  EXPECT_TRUE(enabled("Solve_Btn"));
  // Plain auto takes a copy. A reference would follow the grid and the comparison below would find
  // no change whatever the command did.
  const auto cells = ws().grid.CellKind;
  trigger("N17");
  // Differences are counted and checked once, so a replaced pattern gives one failure and not one
  // for each cell.
  int changed = 0;
  for (int x = 1; x <= kCellMax; ++x)
    for (int y = 1; y <= kCellMax; ++y) changed += ws().grid.CellKind(x, y) != cells(x, y);
  EXPECT_EQ(changed, 0) << "a pattern that is there stays";
}

// A fill that cannot start says why and leaves the menus usable, not waiting for "Прервать".
TEST_F(ConventionsTest, FillThatCannotStartLeavesTheIdleMenus) {
  start();
  trigger("N6");
  // One row of 17 letter cells: a word over the limit of 15.
  Grid& g = ws().grid;
  for (int x = 1; x <= kCellMax; ++x)
    for (int y = 1; y <= kCellMax; ++y) g.CellKind(x, y) = 0;
  // Columns 10 to 26 make the 17 cells, two more than the longest word allowed.
  for (int x = 10; x < 27; ++x) g.CellKind(x, 20) = kLetterCell;
  g.LetterCellCount = 17;
  // The cells were changed directly and not through a command, so the fill command is enabled by
  // hand and the window is brought in line before the trigger.
  ws().commands.setEnabled("Solve_Btn", true);
  main().syncAll();
  trigger("Solve_Btn");
  ASSERT_TRUE(shell.saw("пятнадцатью")) << (shell.messages.empty() ? "" : shell.messages[0].text);
  EXPECT_FALSE(ws().fill.running);
  for (const char* name : {"N6", "ToolButton1", "N63", "N17", "N3", "Solve_Btn"})
    EXPECT_TRUE(enabled(name)) << name;
  // Neither interrupting nor continuing makes sense for a fill that never ran.
  for (const char* name : {"N25", "N52"}) EXPECT_FALSE(enabled(name)) << name;
}

// --- Shortcuts ---------------------------------------------------------------------------------

TEST_F(ConventionsTest, EveryShortcutOfTheCommandTableIsOnItsActionAndShown) {
  start();
  std::set<QString> seen;
  int bound = 0;
  for (const CommandInfo& c : CommandTable()) {
    QAction* a = main().action(c.name);
    // Table entries for which the main window has no action are passed over.
    if (!a) continue;
    const QKeySequence expected(QString::fromLatin1(c.keys));
    // Compared for commands without keys too: their expected sequence is empty, so a shortcut
    // given to them elsewhere shows up here.
    EXPECT_EQ(a->shortcut(), expected) << c.name;
    if (!*c.keys) continue;
    ++bound;
    // insert() reports false when the sequence is already in the set, which is how a key shared by
    // two commands is found.
    EXPECT_TRUE(seen.insert(expected.toString()).second) << c.keys << " is on two commands";
    EXPECT_TRUE(a->isShortcutVisibleInContextMenu()) << c.name;
  }
  // The lower limit keeps the test from passing when the loop has skipped nearly everything.
  EXPECT_GE(bound, 8);
}

// The commands users reach by the platform's standard keys.
TEST_F(ConventionsTest, StandardKeysReachTheirCommands) {
  start();
  const std::pair<QKeySequence::StandardKey, const char*> standard[] = {
      {QKeySequence::New, "N6"},     {QKeySequence::Open, "N63"},
      {QKeySequence::Save, "N64"},   {QKeySequence::SaveAs, "SaveAs"},
      {QKeySequence::Quit, "N5"},    {QKeySequence::HelpContents, "N32"},
      {QKeySequence::Cancel, "N25"},
  };
  int checked = 0;
  for (const auto& [key, name] : standard) {
    // A platform without a binding for a key (the test platform has none for some) is skipped.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty()) continue;
    ++checked;
    // The platform may bind several sequences to one standard key; it is enough that the command
    // has one of them.
    EXPECT_TRUE(keys.contains(main().action(name)->shortcut()))
        << name << " has " << main().action(name)->shortcut().toString().toStdString();
  }
  // At least five of the seven keys must have been compared, so skipping cannot hollow out the
  // test.
  EXPECT_GE(checked, 5);
  EXPECT_FALSE(main().action("Solve_Btn")->shortcut().isEmpty()) << "a key starts the fill";
  EXPECT_FALSE(main().action("N52")->shortcut().isEmpty()) << "and one continues it";
}

TEST_F(ConventionsTest, EscapeInterruptsTheFill) {
  start(1.0);  // a slow pace: the fill is still running when the key comes
  newClassicGrid();
  main().activateWindow();
  // Qt delivers shortcuts only in the active window, so the key press would be lost if it came
  // before activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  trigger("Solve_Btn");
  ASSERT_TRUE(ws().fill.running);
  QTest::keyClick(&main(), Qt::Key_Escape);
  EXPECT_FALSE(ws().fill.running);
  EXPECT_TRUE(enabled("N52")) << "interrupted, not stopped: it can continue";

  // A new fill instead: nothing is left to continue while it runs.
  trigger("Solve_Btn");
  ASSERT_TRUE(ws().fill.running);
  EXPECT_TRUE(enabled("N25"));
  EXPECT_FALSE(enabled("N52"));
}

// --- Zoom --------------------------------------------------------------------------------------

TEST_F(ConventionsTest, CtrlWheelAndCtrlPlusMinusZoom) {
  start();
  auto* zoom = main().findChild<QSlider*>("TrackBar1");
  GridView* view = main().gridView();
  auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
    // The angle delta counts eighths of a degree, and 120 is one notch of a common wheel. The
    // pixel delta stays empty, so only the angle can drive the zoom.
    QWheelEvent e(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, mods, Qt::NoScrollPhase, false);
    // sendEvent() handles the event before it returns, so the event can live on the stack and the
    // slider can be read at once.
    QApplication::sendEvent(view, &e);
  };
  ASSERT_EQ(zoom->value(), 13);
  wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(zoom->value(), 12);
  wheel(-60, Qt::ControlModifier);
  EXPECT_EQ(zoom->value(), 12) << "half a notch waits for the other half";
  // The second -60 completes -120 and makes one step, from 12 to 11. Handling each event alone
  // would give either no step or two.
  wheel(-60, Qt::ControlModifier);
  EXPECT_EQ(zoom->value(), 11);
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(zoom->value(), 11) << "the plain wheel scrolls";

  main().findChild<QAction*>("ZoomIn")->trigger();
  EXPECT_EQ(zoom->value(), 12);
  EXPECT_TRUE(main().findChild<QAction*>("ZoomIn")->shortcuts().contains(QKeySequence::ZoomIn));
  EXPECT_TRUE(main().findChild<QAction*>("ZoomOut")->shortcuts().contains(QKeySequence::ZoomOut));
  // 1 is the slider's lowest position, so a further step down must change nothing.
  zoom->setValue(1);
  main().findChild<QAction*>("ZoomOut")->trigger();
  EXPECT_EQ(zoom->value(), 1) << "the smallest step stays";
}

TEST_F(ConventionsTest, PictureSmallerThanTheViewStandsInItsMiddle) {
  start();
  main().findChild<QSlider*>("TrackBar1")->setValue(1);  // 49 x 12 pixels: smaller than the view
  QApplication::processEvents();
  GridView* view = main().gridView();
  const QSize client = main().scrollBox()->viewport()->size();
  // Centring shows only while the picture is smaller than the view in both directions, so this is
  // made sure of first.
  ASSERT_LT(view->width(), client.width());
  ASSERT_LT(view->height(), client.height());
  // One pixel of tolerance covers an odd margin: with 351 pixels to share, one side gets 175 and
  // the other 176.
  EXPECT_NEAR(view->x(), (client.width() - view->width()) / 2, 1);
  EXPECT_NEAR(view->y(), (client.height() - view->height()) / 2, 1);
  // The centre lines go on across the margins.
  const QImage shown = main().scrollBox()->viewport()->grab().toImage();
  const int middle = view->y() + view->height() / 2;
  const int centre = view->x() + view->width() / 2;
  // Two pixels from the edge lies in the margin outside the grid view, so the line found there is
  // not part of the picture itself.
  EXPECT_EQ(shown.pixelColor(2, middle), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(client.width() - 3, middle), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(centre, 2), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(2, middle - 5), QColor(0, 128, 0)) << "elsewhere the green field";
}

// --- Files -------------------------------------------------------------------------------------

TEST_F(ConventionsTest, SaveAfterOpenWritesBackToThatFileAtomically) {
  start();
  fillClassic();
  const std::filesystem::path file = home / "puzzle.cro";
  answerDialogs(QString::fromStdString(file.string()));
  trigger("N64");  // a new grid: "Сохранить" asks where
  ASSERT_EQ(dialogs, 1);
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(main().openGrid(file.string()));
  EXPECT_EQ(main().windowTitle(), Qs("puzzle.cro — Загадник"));

  // Gives the saves below something new to write; the check for "filled":false relies on it.
  trigger("N3");  // the letters go
  // All three commands must save to the known file without a question, so the dialog count stays
  // at 1.
  for (const char* save : {"N64", "N7", "ToolButton3"}) {
    // Compared save by save: an inode freed by one save may come back in the next.
    const ino_t before = InodeOf(file);
    trigger(save);
    EXPECT_EQ(dialogs, 1) << save << " asked again";
    EXPECT_NE(InodeOf(file), before) << save << ": written beside and renamed over, not in place";
  }
  EXPECT_NE(ReadAll(file).find("\"filled\":false"), std::string::npos) << "the change is written";
  int files = 0;
  // Counts grid files together with names that contain "tmp". A leftover temporary file would
  // raise the count to 2.
  for (const auto& entry : std::filesystem::directory_iterator(home))
    files += entry.path().extension() == ".cro" ||
             entry.path().filename().string().find("tmp") != std::string::npos;
  EXPECT_EQ(files, 1) << "no temporary file is left";

  // "Сохранить как…" always asks; "Новая" makes a grid of no file.
  answerDialogs(QString::fromStdString((home / "copy").string()));
  trigger("SaveAs");
  EXPECT_EQ(dialogs, 2);
  // The dialog answered "copy" without an extension, so the save has to add ".cro" itself.
  EXPECT_TRUE(std::filesystem::exists(home / "copy.cro"));
  EXPECT_EQ(main().windowTitle(), Qs("copy.cro — Загадник"));
  trigger("N6");
  EXPECT_EQ(main().windowTitle(), Qs("Загадник"));
  // The new grid has no file although the one before had, so this save asks again and makes the
  // third dialog.
  trigger("N64");
  EXPECT_EQ(dialogs, 3);
}

TEST_F(ConventionsTest, RecentFilesDropMissingOnesWithANote) {
  start();
  newClassicGrid();
  const std::string kept = (home / "kept.cro").string();
  const std::string gone = (home / "gone.cro").string();
  ASSERT_TRUE(main().saveGrid(gone));
  ASSERT_TRUE(main().saveGrid(kept));
  std::filesystem::remove(gone);
  // "kept" was saved last and stands first. The removed file is still listed, because nothing has
  // checked the list since it went.
  EXPECT_EQ(RecentFiles().list(), QStringList({Qs(kept), Qs(gone)})) << "newest first";

  main().refreshRecentFiles();  // as the menu does when it opens
  QMenu* menu = main().recentFilesMenu();
  auto* first = menu->findChild<QAction*>("RecentFile1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->data().toString(), Qs(kept));
  // The entries are numbered after the missing file is dropped, so only RecentFile1 is left.
  EXPECT_EQ(menu->findChild<QAction*>("RecentFile2"), nullptr);
  auto* note = menu->findChild<QAction*>("RecentFilesNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().contains("gone.cro"));
  EXPECT_EQ(RecentFiles().list(), QStringList({Qs(kept)}));

  // Found missing by a save, the file is still told at the next opening of the menu, once.
  const std::string later = (home / "later.cro").string();
  ASSERT_TRUE(main().saveGrid(later));
  std::filesystem::remove(later);
  ASSERT_TRUE(main().saveGrid(kept));  // the list is checked again here
  // The signals are sent by hand, which runs the menu's preparation without opening a real pop-up.
  emit menu->aboutToShow();
  note = menu->findChild<QAction*>("RecentFilesNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().contains("later.cro"));
  // Closing and opening again plays a second visit to the menu, where the note must be gone.
  emit menu->aboutToHide();
  emit menu->aboutToShow();
  EXPECT_EQ(menu->findChild<QAction*>("RecentFilesNote"), nullptr) << "told once";

  // A new grid belongs to no file, so the path checked at the end can only come from the recent
  // entry.
  trigger("N6");
  // Looked up afresh, since the menu was refilled in between and the earlier pointer may no longer
  // be good.
  first = menu->findChild<QAction*>("RecentFile1");
  ASSERT_NE(first, nullptr);
  first->trigger();
  EXPECT_EQ(main().gridFile(), kept) << "a recent file opens";
}

TEST_F(ConventionsTest, RecentFilesKeepTheLastTen) {
  start();
  newClassicGrid();
  for (int i = 1; i <= 12; ++i)
    ASSERT_TRUE(main().saveGrid((home / ("g" + std::to_string(i) + ".cro")).string()));
  // After twelve saves the list runs from g12 down to g3. Saving g5 again moves it to the front,
  // so the order becomes g5, g12, g11 and the length stays ten.
  ASSERT_TRUE(main().saveGrid((home / "g5.cro").string()));  // again: moves up, not twice
  const QStringList files = RecentFiles().list();
  ASSERT_EQ(files.size(), RecentFiles::kMax);
  EXPECT_TRUE(files[0].endsWith("g5.cro"));
  EXPECT_TRUE(files[1].endsWith("g12.cro"));
  EXPECT_EQ(files.filter("g5.cro").size(), 1);
  // The filter looks for a substring, but "g11.cro" does not contain "g1.cro", so the longer names
  // cannot match by accident.
  EXPECT_TRUE(files.filter("g1.cro").isEmpty()) << "the oldest went";
}

// --- Tool windows ------------------------------------------------------------------------------

TEST_F(ConventionsTest, ToolWindowsBelongToTheMainWindowAndNeverStayOnTop) {
  start();
  const QList<ToolWindow*> tools = main().findChildren<ToolWindow*>();
  std::set<QString> names;
  for (ToolWindow* w : tools) names.insert(w->objectName());
  // Naming three windows that must be there keeps the loop below from passing on an empty list.
  for (const char* expected : {"TForm4", "TForm6", "TParaForm"}) EXPECT_TRUE(names.count(expected));
  for (ToolWindow* w : tools) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w->parentWidget(), &main());
    EXPECT_GE(w->width(), w->captionWidth()) << "the caption is not cut";
  }
  // The dialogs keep to their captions too.
  for (QWidget* dialog : {static_cast<QWidget*>(main().windows().fixer.data()),
                          static_cast<QWidget*>(main().windows().about.data())}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    EXPECT_GE(dialog->width(), CaptionWidth(*dialog));
  }
}

TEST_F(ConventionsTest, EscapeClosesAToolWindow) {
  start();
  trigger("N12");
  QWidget* parameters = main().windows().parameters;
  ASSERT_TRUE(parameters->isVisible());
  QTest::keyClick(parameters, Qt::Key_Escape);
  EXPECT_FALSE(parameters->isVisible());

  trigger("N13");
  SolveControlWindow* solve = main().windows().solveControl;
  ASSERT_TRUE(solve->isVisible());
  QTest::keyClick(solve, Qt::Key_Escape);
  EXPECT_FALSE(solve->isVisible());
  // Lets waiting events run. If the key had hidden only the widget and left the state saying
  // visible, a later sync would show the window again.
  QApplication::processEvents();
  EXPECT_FALSE(solve->isVisible()) << "the next mirror of the state keeps it shut";

  // Also from a control inside the window that has the focus.
  DefinitionsWindow* definitions = main().windows().definitions;
  // The window follows the state: the flag is set first and syncAll() then shows it. The last
  // check covers the way back, where closing the window clears the flag.
  ws().definitionsWindow.visible = true;
  main().syncAll();
  ASSERT_TRUE(definitions->isVisible());
  // The key goes to the table and not to the window, so the table must not swallow it.
  QTest::keyClick(definitions->grid(), Qt::Key_Escape);
  EXPECT_FALSE(definitions->isVisible());
  EXPECT_FALSE(ws().definitionsWindow.visible);
}

TEST_F(ConventionsTest, ToolWindowComesBackWhereTheUserLeftIt) {
  start();
  DefinitionsWindow* definitions = main().windows().definitions;
  definitions->show();
  const QPoint first = definitions->pos();
  const QPoint moved = first + QPoint(-37, 23);
  definitions->move(moved);
  definitions->resize(500, 300);
  definitions->hide();

  // The next run of the program.
  desktop.reset();
  start();
  definitions = main().windows().definitions;
  definitions->show();
  EXPECT_EQ(definitions->pos(), moved);
  EXPECT_EQ(definitions->size(), QSize(500, 300));
}

TEST_F(ConventionsTest, FirstPlaceOfTheSolveControlIsClearOfTheMenus) {
  start();
  main().move(40, 30);
  QApplication::processEvents();
  trigger("N13");
  SolveControlWindow* solve = main().windows().solveControl;
  // The scroll box's corner is mapped to screen coordinates, because the geometry of a separate
  // window is given in those.
  const QRect picture(main().scrollBox()->mapToGlobal(QPoint(0, 0)), main().scrollBox()->size());
  EXPECT_TRUE(picture.contains(solve->geometry().topLeft())) << "not over the menus";
  // The main window may reach past the screen, so the nearer of the two edges counts. With the
  // picture ending at 900 and the screen at 799, the window's right side must be at 779 or beyond.
  const int rightEdge = std::min(picture.right(), main().screen()->availableGeometry().right());
  EXPECT_GE(solve->geometry().right(), rightEdge - 20)
      << "at the right, away from the grid's middle";
}

// --- Parameters, messages ----------------------------------------------------------------------

TEST_F(ConventionsTest, SavingTheParametersSaysSoUntilTheNextChange) {
  start();
  trigger("N12");
  auto* parameters = static_cast<ParametersWindow*>(main().windows().parameters.data());
  auto* note = parameters->findChild<QLabel*>("SavedNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().isEmpty());
  // Removed first, so that finding the file afterwards proves the button wrote it.
  std::filesystem::remove(home / "cross.cfg");
  QTest::mouseClick(parameters->findChild<QPushButton*>("Button3"), Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::exists(home / "cross.cfg"));
  EXPECT_TRUE(note->text().contains("cross.cfg"));
  // The signal alone stands for a change by the user; no setting has to be altered to clear the
  // note.
  emit parameters->settingChanged("SpinEdit1");
  EXPECT_TRUE(note->text().isEmpty());
}

TEST_F(ConventionsTest, MissingAlphabetFileIsToldOnceAtStart) {
  // Must be set before start(). The list leaves out language.dat, which is the file the message
  // has to name.
  homeFiles = {"cross.cfg", "wordswin.dct"};
  start();
  int told = 0;
  // Every message is searched, so a second report of the same file would give 2 and fail.
  for (const auto& m : shell.messages) told += m.text.find("language.dat") != std::string::npos;
  EXPECT_EQ(told, 1);
}

// A message during start-up is not hidden behind the splash window.
TEST(SplashTest, MessageBoxPutsTheSplashAway) {
  QWidget splash(nullptr, Qt::SplashScreen);
  splash.show();
  Settings settings;
  QtShell shell(settings, ".");
  // Starts as true, so the test also fails if the timer never gets to look at the splash.
  bool splashShownWithBox = true;
  // The message box blocks in its own event loop until it is closed, so the timer is set before
  // the call. It fires inside that loop, notes the splash's state and accepts the box; without it
  // the test would hang.
  QTimer::singleShot(50, [&] {
    splashShownWithBox = splash.isVisible();
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  shell.message(MessageKind::Error, "Основной словарь не найден");
  EXPECT_FALSE(splashShownWithBox);
}

}  // namespace
}  // namespace zg::testing
