// Editing the grid in the main window with real mouse and key events: painting with symmetry,
// the coordinate pane, undo, the letter fixer's cancel, typing, the dirty mark and its question.
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "base/textfile.h"
#include "fill/grid_editing.h"
#include "generators/classic_generator.h"
#include "render/grid_renderer.h"
#include "ui/desktop_fixture.h"
#include "ui/grid_view.h"
#include "ui/definitions_window.h"
#include "ui/letter_fixer_window.h"
#include "ui/qt_text.h"
#include "words/clue_editing.h"
#include "words/grid_file.h"

namespace zg::testing {
namespace {

class GridEditingWindowTest : public DesktopTest {
 protected:
  int u() { return desktop->renderer().geometry().CellSize; }
  QPoint at(CellPos c) { return {(c.x - 1) * u() + u() / 2, (c.y - 1) * u() + u() / 2}; }
  QWidget* view() { return main().gridView(); }
  void click(CellPos c, Qt::KeyboardModifiers held = Qt::NoModifier) {
    QTest::mouseClick(view(), Qt::LeftButton, held, at(c));
  }
  // A new classic grid filled through the fill button, as the user gets one.
  void startWithAFilledClassicGrid() {
    start();
    newClassicGrid();
    trigger("Solve_Btn");
    runFillToCompletion();
  }
  // Ctrl+Z in the picture, as the user presses it.
  void undoByKey() {
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
  }
  // "Отменить" in the menu, when it can be chosen.
  void undo() {
    QAction* a = main().findChild<QAction*>("UndoAction");
    if (a->isEnabled()) a->trigger();
  }
  // The pointer over a cell with no button held, delivered to the picture wherever it scrolled.
  void hover(CellPos c) {
    const QPointF p = at(c);
    QMouseEvent move(QEvent::MouseMove, p, view()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view(), &move);
  }
  // Typed text as the platform delivers it, one key event per character (QTest takes only
  // Latin keys).
  void typeText(const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(view(), &press);
    }
  }
  std::string file() { return GridToJson(ws().grid, ws().definitions, CodePage::Cp1251); }
  QString coordinates() { return main().findChild<QLabel*>("CoordinatePane")->text(); }
};

TEST_F(GridEditingWindowTest, ADragPaintsWithSymmetryAndOneUndoTakesItBack) {
  start();
  SetSymmetry(ws().settings, Symmetry::BothAxes);
  const std::string empty = file();
  ASSERT_EQ(ws().grid.LetterCellCount, 0);
  QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, at({3, 2}));
  for (int x = 3; x <= 7; ++x) QTest::mouseMove(view(), at({x, 2}));
  QTest::mouseMove(view(), at({7, 3}));
  QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, at({7, 3}));
  for (CellPos c : {CellPos{3, 2}, CellPos{7, 2}, CellPos{7, 3}}) {
    EXPECT_EQ(ws().grid.CellKind(c.x, c.y), kLetterCell);
    EXPECT_EQ(ws().grid.CellKind(50 - c.x, 50 - c.y), kLetterCell) << "mirrored about both axes";
  }
  EXPECT_EQ(ws().grid.LetterCellCount, 4 * 6);
  EXPECT_EQ(coordinates(), Qs("X:Y   7 : 47")) << "rows are counted from the bottom";
  EXPECT_EQ(ws().solveControl.gridParameter, FormatGridParameter(ws().grid.GridParameter));
  EXPECT_TRUE(enabled("Solve_Btn"));
  EXPECT_TRUE(main().windowTitle().startsWith("*")) << main().windowTitle().toStdString();

  // The shown picture has the new cells: a white inside.
  const QImage shown = view()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(at({5, 2})), QColor(255, 255, 255));

  undoByKey();
  EXPECT_EQ(file(), empty);
  EXPECT_EQ(ws().grid.LetterCellCount, 0);
  EXPECT_FALSE(enabled("Solve_Btn"));
  EXPECT_FALSE(main().windowTitle().startsWith("*")) << "back at the state the grid started in";
}

TEST_F(GridEditingWindowTest, ShiftClicksCycleTheArrowsOfAScanword) {
  start();
  trigger("N28");
  ASSERT_EQ(ws().grid.GridType, gridtype::kScan);
  // A cell of the field outside the frame's letter cells.
  CellPos q{0, 0};
  for (int y = 1; y <= ws().grid.FieldSize && q.x == 0; ++y)
    for (int x = 1; x <= ws().grid.FieldSize && q.x == 0; ++x)
      if (ws().grid.CellKind(x, y) == kNoLetter) q = {x, y};
  ASSERT_GT(q.x, 0);
  const int start = ws().grid.ArrowCode(q.x, q.y);
  click(q, Qt::ShiftModifier);
  EXPECT_EQ(ws().grid.ArrowCode(q.x, q.y), NextArrowCode(start));
  EXPECT_EQ(ws().grid.CellKind(q.x, q.y), kNoLetter);
  for (int i = 1; i < 15; ++i) click(q, Qt::ShiftModifier);
  EXPECT_EQ(ws().grid.ArrowCode(q.x, q.y), start) << "fifteen turns go round once";
  undo();
  EXPECT_EQ(NextArrowCode(ws().grid.ArrowCode(q.x, q.y)), start) << "one turn undone";
}

TEST_F(GridEditingWindowTest, EditsAreRefusedWhileTheFillRuns) {
  start(166.0 / 40);  // one engine step a tick: the fill still runs after the clicks
  newClassicGrid();
  trigger("Solve_Btn");
  ASSERT_TRUE(ws().fill.running);
  CellPos empty{1, 1};
  click(empty);
  QTest::mouseClick(view(), Qt::MiddleButton, Qt::NoModifier, at(empty));
  EXPECT_EQ(ws().grid.CellKind(1, 1), kNoLetter);
  hover({2, 49});
  EXPECT_EQ(coordinates(), Qs("X:Y   2 : 1")) << "the pointer is still followed";
  trigger("N25");  // interrupt
  ASSERT_FALSE(ws().fill.running);
}

TEST_F(GridEditingWindowTest, TypedLettersGoAlongTheWordAndOthersAreRefused) {
  start();
  newClassicGrid();
  // The first across word of the pattern.
  CellPos first{0, 0};
  for (int y = 1; y <= 49 && first.x == 0; ++y)
    for (int x = 1; x <= 49 && first.x == 0; ++x)
      if (StartsAcrossRun(ws().grid, x, y) && RunLength(ws().grid, x, y, 'G') >= 5) first = {x, y};
  ASSERT_GT(first.x, 0);
  click(first, Qt::ShiftModifier);  // selects without painting
  ASSERT_EQ(ws().grid.CellKind(first.x, first.y), kLetterCell);
  EXPECT_FALSE(main().gridView()->cursorCell().isEmpty());
  typeText(Qs("Кот"));
  typeText("q");  // not a Russian letter: beeps, stores nothing
  const Grid& g = ws().grid;
  EXPECT_EQ(std::string({g.CellLetter(first.x, first.y), g.CellLetter(first.x + 1, first.y),
                         g.CellLetter(first.x + 2, first.y)}),
            Cp("кот"));
  EXPECT_EQ(main().editor().cursor(), (CellPos{first.x + 3, first.y}));
  EXPECT_FALSE(g.hasLetter(first.x + 3, first.y));
  QTest::keyClick(view(), Qt::Key_Backspace);
  EXPECT_FALSE(g.hasLetter(first.x + 2, first.y));
  undo();
  EXPECT_EQ(g.CellLetter(first.x + 2, first.y), Cp("т")[0]);
  QTest::keyClick(view(), Qt::Key_Tab);
  EXPECT_EQ(main().editor().direction(), 'H');
}

TEST_F(GridEditingWindowTest, TheFixerClosedUnchangedOrCancelledLeavesNoUndoStep) {
  start();
  newClassicGrid();
  CellPos c{0, 0};
  for (int y = 1; y <= 49 && c.x == 0; ++y)
    for (int x = 1; x <= 49 && c.x == 0; ++x)
      if (ws().grid.CellKind(x, y) == kLetterCell) c = {x, y};
  ASSERT_GT(c.x, 0);
  ws().grid.CellLetter(c.x, c.y) = Cp("ж")[0];  // typed earlier
  const std::string before = file();
  LetterFixerWindow* fixer = main().windows().fixer;
  auto* timer3 = main().findChild<QTimer*>("Timer3");

  click(c, Qt::ControlModifier);
  ASSERT_TRUE(fixer->isVisible());
  QTest::keyClick(fixer->edit(), Qt::Key_Escape);
  while (timer3->isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(file(), before) << "Escape leaves the cell and its letter as they were";
  EXPECT_FALSE(main().windowTitle().startsWith("*"));

  // A fixed cell closed with its letter still in the box changes nothing either.
  ws().grid.CellKind(c.x, c.y) = kFixedLetter;
  const std::string fixed = file();
  click(c, Qt::ControlModifier);
  EXPECT_EQ(fixer->edit()->text(), Qs("ж"));
  fixer->close();
  while (timer3->isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(file(), fixed);
  undo();
  EXPECT_EQ(file(), fixed) << "there was no step to undo";

  // A real change is a step.
  click(c, Qt::ControlModifier);
  fixer->edit()->setText(Qs("у"));
  fixer->close();
  while (timer3->isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(ws().grid.CellLetter(c.x, c.y), Cp("у")[0]);
  undo();
  EXPECT_EQ(file(), fixed);
}

TEST_F(GridEditingWindowTest, AModifiedGridAsksBeforeItGivesWay) {
  start();
  newClassicGrid();
  EXPECT_FALSE(main().windowTitle().startsWith("*"));
  click({1, 1});
  ASSERT_EQ(ws().grid.CellKind(1, 1), kLetterCell);
  ASSERT_TRUE(main().windowTitle().startsWith("*"));
  const std::string edited = file();

  struct Case {
    const char* command;
    Choice answer;
    bool gridKept;
  };
  // "Отмена" keeps everything; "Нет" lets the new grid come.
  for (const Case& c : {Case{"N6", Choice::Cancel, true}, Case{"N18", Choice::Cancel, true},
                        Case{"N63", Choice::Cancel, true}}) {
    shell.questions.clear();
    shell.choices = {c.answer};
    trigger(c.command);
    ASSERT_EQ(shell.questions.size(), 1u) << c.command;
    EXPECT_EQ(shell.questions[0], "Сохранить изменения в сетке?");
    EXPECT_EQ(file(), edited) << c.command;
    EXPECT_TRUE(main().windowTitle().startsWith("*")) << c.command;
  }
  shell.choices = {Choice::Cancel};
  main().close();
  EXPECT_TRUE(main().isVisible()) << "cancelled closing keeps the window";

  // "Да" saves through the dialog, and the new grid comes.
  const std::string saved = (home / "edited.cro").string();
  main().setFileChooser([&](bool save, const QString&, const QString&) {
    return save ? Qs(saved) : QString();
  });
  shell.choices = {Choice::Yes};
  trigger("N6");
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_NE(file(), edited);
  EXPECT_FALSE(main().windowTitle().startsWith("*"));

  // A save dialog that is cancelled keeps the grid too.
  click({2, 1});
  main().setFileChooser([](bool, const QString&, const QString&) { return QString(); });
  shell.choices = {Choice::Yes};
  const std::string again = file();
  trigger("N6");
  EXPECT_EQ(file(), again);
  EXPECT_TRUE(main().windowTitle().startsWith("*"));

  ASSERT_TRUE(main().openGrid(saved));
  EXPECT_EQ(ws().grid.CellKind(1, 1), kLetterCell);
  EXPECT_FALSE(main().windowTitle().startsWith("*"));
}

TEST_F(GridEditingWindowTest, UndoAndRedoAreOfferedExactlyWhenThereIsAStep) {
  start();
  newClassicGrid();
  auto* undoButton = main().findChild<QToolButton*>("UndoButton");
  auto* redoButton = main().findChild<QToolButton*>("RedoButton");
  ASSERT_NE(undoButton, nullptr);
  ASSERT_NE(redoButton, nullptr);
  EXPECT_FALSE(undoButton->isEnabled()) << "a new grid starts a fresh history";
  EXPECT_FALSE(redoButton->isEnabled());
  const std::string before = file();

  click({1, 1});
  const std::string painted = file();
  ASSERT_NE(painted, before);
  EXPECT_TRUE(undoButton->isEnabled());
  QTest::mouseClick(undoButton, Qt::LeftButton);
  EXPECT_EQ(file(), before);
  EXPECT_FALSE(undoButton->isEnabled());
  EXPECT_TRUE(redoButton->isEnabled());
  QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(file(), painted) << "Ctrl+Shift+Z redoes";
  undoByKey();
  QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(file(), painted) << "Ctrl+Y redoes";
  EXPECT_FALSE(redoButton->isEnabled());

  // While a fill runs the grid is the fill's: neither is offered, the keys change nothing.
  trigger("Solve_Btn");
  ASSERT_TRUE(ws().fill.running);
  EXPECT_FALSE(undoButton->isEnabled());
  const std::string running = file();
  undoByKey();
  EXPECT_EQ(file(), running);
  trigger("N25");
  EXPECT_TRUE(undoButton->isEnabled()) << "the fill that was stopped is a step";
}

TEST_F(GridEditingWindowTest, ADefinitionEditedInTheWindowIsKeptAndUndone) {
  startWithAFilledClassicGrid();
  ASSERT_TRUE(ws().grid.GridFilled);
  DefinitionsWindow* window = main().windows().definitions;
  QTableWidget* table = window->grid();
  const DefinitionRows& rows = ws().definitionsWindow;
  ASSERT_EQ(rows.textColumn(), 1);

  // The heading row opens no editor; the first entry row does, on its definition alone.
  int row = 0;
  while (row < static_cast<int>(rows.entryOfRow.size()) && rows.entryOfRow[row] == 0) ++row;
  ASSERT_GT(row, 1) << "the across heading comes first";
  const int entry = rows.entryOfRow[row];
  const std::string oldDefinition = ws().definitions.entries[entry].definition;
  auto doubleClick = [&](int r, int column) {
    table->scrollToItem(table->item(r, column));
    const QRect cell = table->visualRect(table->model()->index(r, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    return qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(r, column)));
  };
  // Enter, then the queued commit and the rebuild of the rows that follows it.
  auto finish = [](QLineEdit* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  };
  EXPECT_EQ(doubleClick(1, 1), nullptr) << "a heading is no definition";
  QLineEdit* editor = doubleClick(row, 1);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), FromCore(oldDefinition)) << "without the row's number";

  editor->setText(Qs("Скандинавский громовержец"));
  finish(editor);
  EXPECT_EQ(ws().definitions.entries[entry].definition, Cp("Скандинавский громовержец"));
  EXPECT_TRUE(ws().definitions.entries[entry].edited);
  EXPECT_TRUE(table->item(row, 1)->text().contains(Qs("Скандинавский громовержец")))
      << table->item(row, 1)->text().toStdString();
  EXPECT_TRUE(main().windowTitle().startsWith("*"));

  // Saved and opened again, the puzzle has the user's text.
  const std::string saved = (home / "clue.cro").string();
  ASSERT_TRUE(main().saveGrid(saved));
  ASSERT_TRUE(main().openGrid(saved));
  ASSERT_GT(ws().definitions.EntryCount, 0);
  bool found = false;
  for (int i = 1; i <= ws().definitions.EntryCount; ++i)
    found = found || ws().definitions.entries[i].definition == Cp("Скандинавский громовержец");
  EXPECT_TRUE(found) << "the edited definition came back from the file";

  // Undone, the list and the window's row are as before the edit.
  window->show();
  row = 0;
  while (row < static_cast<int>(rows.entryOfRow.size()) && rows.entryOfRow[row] == 0) ++row;
  ASSERT_LT(row, static_cast<int>(rows.entryOfRow.size())) << "the opened grid shows its list";
  const int reopened = rows.entryOfRow[row];
  const std::string shown = ws().definitions.entries[reopened].definition;
  const QString shownRow = table->item(row, 1)->text();
  editor = doubleClick(row, 1);
  ASSERT_NE(editor, nullptr);
  editor->setText(Qs("Бог грома"));
  finish(editor);
  ASSERT_EQ(ws().definitions.entries[reopened].definition, Cp("Бог грома"));
  QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);  // in the definitions window
  EXPECT_EQ(ws().definitions.entries[reopened].definition, shown);
  EXPECT_EQ(table->item(row, 1)->text(), shownRow);
  EXPECT_FALSE(main().windowTitle().startsWith("*")) << "back at the saved state";
}

TEST_F(GridEditingWindowTest, WithTheCheckBoxAnEditedDefinitionJoinsTheDictionary) {
  startWithAFilledClassicGrid();
  ASSERT_TRUE(ws().grid.GridFilled);
  DefinitionsWindow* window = main().windows().definitions;
  QTableWidget* table = window->grid();
  const DefinitionRows& rows = ws().definitionsWindow;
  QCheckBox* box = window->addToDictionaryBox();
  ASSERT_FALSE(box->isChecked()) << "off until the user wants it";
  auto edit = [&](const QString& text) {
    int row = 0;
    while (row < static_cast<int>(rows.entryOfRow.size()) && rows.entryOfRow[row] == 0) ++row;
    table->scrollToItem(table->item(row, 1));
    const QPoint p = table->visualRect(table->model()->index(row, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(row, 1)));
    EXPECT_NE(editor, nullptr);
    if (!editor) return std::string();
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return ws().definitions.entries[rows.entryOfRow[row]].answer;
  };
  auto dictionaryHas = [&](const std::string& word, const char* definition) {
    std::string text;
    EXPECT_TRUE(ReadFile((home / "wordswin.dct").string(), text));
    return text.find("\t" + word + "\t" + Cp(definition) + "\r\n") != std::string::npos ||
           text.find("\t" + word + "\t" + Cp(definition) + "\n") != std::string::npos;
  };

  const std::string word = edit(Qs("Без галочки"));
  ASSERT_FALSE(word.empty());
  EXPECT_FALSE(dictionaryHas(word, "Без галочки"));

  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
  ASSERT_TRUE(box->isChecked());
  EXPECT_EQ(edit(Qs("С галочкой")), word);
  EXPECT_TRUE(dictionaryHas(word, "С галочкой")) << "the next puzzles offer it";
  EXPECT_TRUE(main().statusBar()->currentMessage().contains(Qs("внесено в словарь")))
      << main().statusBar()->currentMessage().toStdString();
  EXPECT_TRUE(shell.messages.empty());
  box->setChecked(false);  // the choice is remembered: the next test starts as a first run
}

TEST_F(GridEditingWindowTest, AGridTypedToTheLastLetterIsAFinishedPuzzle) {
  start();
  ws().settings.setFlag("CheckBox8", false);  // an empty field to draw in
  trigger("N6");
  SetSymmetry(ws().settings, Symmetry::None);
  for (CellPos c : {CellPos{10, 10}, CellPos{11, 10}, CellPos{12, 10}, CellPos{10, 11}, CellPos{10, 12}})
    click(c);
  ASSERT_EQ(ws().grid.LetterCellCount, 5);
  click({10, 10}, Qt::ShiftModifier);
  typeText(Qs("кот"));
  click({10, 10}, Qt::ShiftModifier);
  QTest::keyClick(view(), Qt::Key_Tab);
  typeText(Qs("ки"));
  EXPECT_FALSE(ws().grid.GridFilled) << "a cell is still empty";
  EXPECT_FALSE(enabled("Opr_Btn"));
  typeText(Qs("п"));

  EXPECT_TRUE(ws().grid.GridFilled);
  for (const char* name : {"Opr_Btn", "WMFPreview", "N9", "N10"}) EXPECT_TRUE(enabled(name)) << name;
  EXPECT_FALSE(enabled("Solve_Btn"));
  EXPECT_TRUE(main().windows().definitions->isVisible());
  const DefinitionList& list = ws().definitions;
  ASSERT_EQ(list.EntryCount, 2);
  // The dictionary's line for кот; кип, which it lacks, stands as typed and waits for the user's text.
  EXPECT_EQ(ToUtf8(list.entries[1].answer), "Кот");
  EXPECT_EQ(ToUtf8(list.entries[1].definition), "… в мешке (посл.)");
  EXPECT_EQ(ToUtf8(list.entries[2].answer), "кип");
  EXPECT_TRUE(list.entries[2].definition.empty());
  EXPECT_EQ(list.entries[1].number, 1);
  EXPECT_EQ(list.entries[2].number, 1) << "both words start in the numbered cell";

  undoByKey();
  EXPECT_FALSE(ws().grid.GridFilled);
  EXPECT_FALSE(ws().grid.hasLetter(10, 12));
  EXPECT_FALSE(ws().grid.hasLetter(10, 11)) << "«ки», then «т»: one word typed in one go";
  EXPECT_FALSE(enabled("Opr_Btn"));
  EXPECT_TRUE(enabled("Solve_Btn"));

  // Typed again, then a letter corrected after the question: the unchanged word keeps the
  // definition it had, the corrected one is looked up.
  click({10, 11}, Qt::ShiftModifier);
  typeText(Qs("ит"));
  ASSERT_TRUE(ws().grid.GridFilled);
  auto entryOf = [&](const char* answer) {
    for (int i = 1; i <= list.EntryCount; ++i)
      if (ToUtf8(list.entries[i].answer) == answer) return i;
    return 0;
  };
  ASSERT_GT(entryOf("Кит"), 0);
  ws().definitions.entries[entryOf("Кит")].definition = Cp("Как его вытянула жеребьёвка");
  shell.answers = {true};  // "Вы начали редактировать сетку..." — Yes
  click({12, 10}, Qt::ShiftModifier);
  typeText(Qs("д"));
  ASSERT_TRUE(ws().grid.GridFilled);
  ASSERT_EQ(list.EntryCount, 2);
  ASSERT_GT(entryOf("Кит"), 0);
  EXPECT_EQ(list.entries[entryOf("Кит")].definition, Cp("Как его вытянула жеребьёвка"));
  EXPECT_EQ(entryOf("Кот"), 0) << "the corrected word is no longer in the list";
}

TEST_F(GridEditingWindowTest, ALetterCorrectedInAFilledGridIsUndoneInOneStep) {
  startWithAFilledClassicGrid();
  ASSERT_TRUE(ws().grid.GridFilled);
  const std::string filled = file();
  const Slot& s = ws().grid.WordSlot[1];
  const CellPos cell{s.x, s.y};
  const QString letter = ws().grid.CellLetter(cell.x, cell.y) == Cp("ж")[0] ? Qs("з") : Qs("ж");
  // The question comes from the click that selects the cell, or from the letter after a
  // Shift + click.
  for (Qt::KeyboardModifiers held : {Qt::NoModifier, Qt::ShiftModifier}) {
    SCOPED_TRACE(held == Qt::NoModifier ? "click" : "Shift + click");
    shell.answers = {true};  // "Вы начали редактировать сетку..." — Yes
    click(cell, held);
    typeText(letter);
    ASSERT_EQ(FromCore(std::string(1, ws().grid.CellLetter(cell.x, cell.y))), letter);
    EXPECT_TRUE(ws().grid.GridFilled) << "the corrected grid is a finished puzzle again";
    undoByKey();
    EXPECT_TRUE(file() == filled) << "one undo gives back the filled grid and its definitions";
    EXPECT_TRUE(enabled("Opr_Btn"));
  }
  // A word typed in one go asks once, though each letter finishes the grid again, and goes
  // back at once too.
  shell.answers = {true};
  shell.questions.clear();
  click(cell, Qt::ShiftModifier);
  typeText(Qs("жжж"));
  EXPECT_EQ(shell.questions.size(), 1u);
  undoByKey();
  EXPECT_TRUE(file() == filled);
}

}  // namespace
}  // namespace zg::testing
