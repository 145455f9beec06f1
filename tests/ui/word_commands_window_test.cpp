// The word operations on the desktop, driven by mouse and key events: "Замена слов" from the
// grid's pop-up menu through the alternative choice window, and "Ручное заполнение" with
// "Удалить слово" and "Вставить слово"; each one undo step, the definitions window kept in step.
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "base/textfile.h"
#include "render/grid_renderer.h"
#include "ui/alternatives_window.h"
#include "ui/definitions_window.h"
#include "ui/desktop_fixture.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"
#include "words/grid_file.h"

namespace zg::testing {
namespace {

class WordCommandsWindowTest : public DesktopTest {
 protected:
  int u() { return desktop->renderer().geometry().CellSize; }
  QPoint at(CellPos c) { return {(c.x - 1) * u() + u() / 2, (c.y - 1) * u() + u() / 2}; }
  QWidget* view() { return main().gridView(); }
  std::string file() { return GridToJson(ws().grid, ws().definitions, CodePage::Cp1251); }
  AlternativesWindow* choice() { return main().windows().choice; }

  void filledCrossword() {
    start();
    newClassicGrid();
    trigger("Solve_Btn");
    runFillToCompletion();
    ASSERT_TRUE(ws().grid.GridFilled);
  }

  // The across word with the most letters no down word crosses, and one such letter: clicking
  // there needs no question which word is meant.
  std::pair<int, CellPos> freeAcrossWord() {
    const Grid& g = ws().grid;
    int slot = 0, best = 0;
    CellPos cell{};
    for (int k = 1; k <= g.SlotCount; ++k) {
      const Slot& s = g.WordSlot[k];
      if (s.direction != 'G') continue;
      int free = 0;
      CellPos own{};
      for (int i = 0; i < s.length; ++i)
        if (g.CrossMark(s.x + i, s.y) != 2) {
          ++free;
          own = {s.x + i, s.y};
        }
      if (free > best) {
        best = free;
        slot = k;
        cell = own;
      }
    }
    return {slot, cell};
  }

  // A dictionary of the slot's word and one more that differs from it only in a letter no down
  // word crosses, each with a definition; the desktop reads it from now on.
  std::string useTwoLineDictionary(int slot, CellPos free) {
    const Slot& s = ws().grid.WordSlot[slot];
    std::string other = s.word;
    char& changed = other[static_cast<size_t>(free.x - s.x)];
    changed = changed == Cp("ж")[0] ? Cp("з")[0] : Cp("ж")[0];
    auto line = [](std::string word, const char* definition) {
      word[0] = static_cast<char>(static_cast<unsigned char>(word[0]) - 0x20);  // А..Я
      return "1\t\t" + word + "\t" + Cp(definition) + "\r\n";
    };
    const bool otherFirst = static_cast<unsigned char>(other[free.x - s.x]) <
                            static_cast<unsigned char>(s.word[free.x - s.x]);
    const std::string a = line(s.word, "Слово, которое было"), b = line(other, "Слово на замену");
    const std::string path = (home / "two.dct").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const std::string text = otherFirst ? b + a : a + b;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    ws().dictionaryPath = path;
    return other;
  }

  // A right click on the cell, then the pop-up item clicked.
  void popupCommand(CellPos cell, const char* name) {
    QTest::mouseClick(view(), Qt::RightButton, Qt::NoModifier, at(cell));
    QMenu* popup = main().popupMenu();
    ASSERT_TRUE(popup->isVisible());
    QAction* item = main().action(name);
    ASSERT_TRUE(item->isEnabled()) << name;
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(item).center());
    QApplication::processEvents();
  }

  // The line of the choice window's list clicked, then "ОК", and Timer2's tick.
  void choose(int row) {
    QListWidget* list = choice()->words();
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
    QTest::mouseClick(choice()->okButton(), Qt::LeftButton);
    auto* timer2 = main().findChild<QTimer*>("Timer2");
    while (timer2->isActive()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
  }

  int rowOfWord(const QString& word) {
    const DefinitionRows& rows = ws().definitionsWindow;
    for (size_t r = 0; r < rows.rows.size(); ++r)
      if (Qs(rows.rows[r][rows.wordColumn()]).remove('"').compare(word, Qt::CaseInsensitive) == 0)
        return static_cast<int>(r);
    return -1;
  }
};

TEST_F(WordCommandsWindowTest, ReplacingAWordThroughTheChoiceWindowIsOneUndoStep) {
  filledCrossword();
  const auto [slot, cell] = freeAcrossWord();
  ASSERT_GT(slot, 0) << "some across word has a letter no down word crosses";
  const std::string before = file();
  const std::string oldWord = ws().grid.WordSlot[slot].word;
  ASSERT_GE(rowOfWord(FromCore(oldWord)), 0) << "the definitions window shows the word";
  const QString newWord = FromCore(useTwoLineDictionary(slot, cell));

  popupCommand(cell, "N42");
  ASSERT_TRUE(choice()->isVisible());
  ASSERT_EQ(choice()->lineCount(), 2) << "the word itself and the one that keeps the crossings";
  EXPECT_FALSE(choice()->okButton()->isEnabled()) << "nothing is chosen yet";
  QListWidget* list = choice()->words();
  int other = -1;
  for (int r = 0; r < list->count(); ++r)
    if (list->item(r)->text().compare(newWord, Qt::CaseInsensitive) == 0) other = r;
  ASSERT_GE(other, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(other)).center());
  EXPECT_EQ(choice()->memo()->toPlainText(), Qs("Слово на замену"));
  EXPECT_TRUE(choice()->okButton()->isEnabled());

  choose(other);
  EXPECT_FALSE(choice()->isVisible());
  EXPECT_EQ(FromCore(ws().grid.WordSlot[slot].word), newWord.toLower());
  for (int i = 0; i < ws().grid.WordSlot[slot].length; ++i)
    EXPECT_EQ(ws().grid.CellLetter(ws().grid.WordSlot[slot].x + i, ws().grid.WordSlot[slot].y),
              ws().grid.WordSlot[slot].word[i]);
  const int row = rowOfWord(newWord);
  ASSERT_GE(row, 0) << "the definitions window shows the new word";
  EXPECT_TRUE(Qs(ws().definitionsWindow.rows[row][1]).contains(Qs("Слово на замену")));
  EXPECT_LT(rowOfWord(FromCore(oldWord)), 0);
  EXPECT_TRUE(main().windowTitle().startsWith("*"));

  QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(file(), before) << "one step takes the replacement back, grid and list";
  EXPECT_GE(rowOfWord(FromCore(oldWord)), 0) << "and the window shows the old word again";
  EXPECT_LT(rowOfWord(newWord), 0);

  // Alt + click on the word opens the same choice.
  QTest::mouseClick(view(), Qt::LeftButton, Qt::AltModifier, at(cell));
  EXPECT_TRUE(choice()->isVisible());
  EXPECT_EQ(choice()->lineCount(), 2);
  EXPECT_EQ(file(), before) << "a click with Alt paints nothing";
}

TEST_F(WordCommandsWindowTest, ADefinitionRewrittenInTheChoiceWindowFollowsTheDictionaryCheckBox) {
  filledCrossword();
  const auto [slot, cell] = freeAcrossWord();
  ASSERT_GT(slot, 0);
  const QString newWord = FromCore(useTwoLineDictionary(slot, cell));
  const std::string path = ws().dictionaryPath;
  auto dictionary = [&] {
    std::string text;
    EXPECT_TRUE(ReadFile(path, text));
    return text;
  };
  QCheckBox* box = main().windows().definitions->addToDictionaryBox();
  struct Case {
    bool checked;
    const char* rewritten;  // Memo1's new text; empty: left as the dictionary has it
    bool added;
  };
  for (const Case& c : {Case{false, "Своими словами без галочки", false}, Case{true, "", false},
                        Case{true, "Своими словами с галочкой", true}}) {
    SCOPED_TRACE(std::string(c.checked ? "checked, " : "unchecked, ") + (*c.rewritten ? "rewritten" : "as it was"));
    box->setChecked(c.checked);
    const std::string before = dictionary();
    popupCommand(cell, "N42");
    ASSERT_TRUE(choice()->isVisible());
    QListWidget* list = choice()->words();
    int other = -1;
    for (int r = 0; r < list->count(); ++r)
      if (list->item(r)->text().compare(newWord, Qt::CaseInsensitive) == 0) other = r;
    ASSERT_GE(other, 0);
    const std::string rawWord = ToCore(list->item(other)->text());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(other)).center());
    if (*c.rewritten) choice()->memo()->setPlainText(Qs(c.rewritten));
    choose(other);
    ASSERT_EQ(FromCore(ws().grid.WordSlot[slot].word), newWord.toLower());
    const int row = rowOfWord(newWord);
    ASSERT_GE(row, 0);
    if (*c.rewritten) {
      EXPECT_TRUE(Qs(ws().definitionsWindow.rows[row][1]).contains(Qs(c.rewritten)))
          << "the grid's list has the user's text either way";
    }
    if (c.added) {
      EXPECT_NE(dictionary().find("\t" + rawWord + "\t" + Cp(c.rewritten) + "\r\n"), std::string::npos)
          << "the next puzzles offer it";
      EXPECT_TRUE(main().statusBar()->currentMessage().contains(Qs("внесено в словарь")))
          << main().statusBar()->currentMessage().toStdString();
    } else {
      EXPECT_EQ(dictionary(), before);
    }
    EXPECT_TRUE(shell.messages.empty());
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);  // the old word for the next case
    QApplication::processEvents();
  }
  box->setChecked(false);  // the choice is remembered: the next test starts as a first run
}

TEST_F(WordCommandsWindowTest, ManualFillDeletesAndInsertsAWordAndFollowsCompleteness) {
  filledCrossword();
  ASSERT_TRUE(main().action("N56")->isChecked()) << "\"Ручное заполнение\" starts checked";
  ASSERT_TRUE(enabled("N53"));
  ASSERT_TRUE(enabled("N55"));
  const auto [slot, cell] = freeAcrossWord();
  ASSERT_GT(slot, 0);
  const Slot s = ws().grid.WordSlot[slot];
  const int entries = ws().definitions.EntryCount;
  const std::string complete = file();

  popupCommand(cell, "N53");
  EXPECT_TRUE(ws().grid.WordSlot[slot].word.empty());
  EXPECT_FALSE(ws().grid.hasLetter(cell.x, cell.y)) << "a letter no down word crosses goes";
  EXPECT_EQ(ws().definitions.EntryCount, entries - 1);
  EXPECT_FALSE(enabled("Opr_Btn")) << "an incomplete grid has no definitions to show";
  EXPECT_TRUE(enabled("Solve_Btn"));

  popupCommand(cell, "N55");
  ASSERT_TRUE(choice()->isVisible());
  QListWidget* list = choice()->words();
  int same = -1;
  for (int r = 0; r < list->count() && same < 0; ++r)
    if (Cp(list->item(r)->text().toLower().remove('"').toStdString()) == s.word) same = r;
  ASSERT_GE(same, 0) << "the deleted word fits its slot again";
  choose(same);
  EXPECT_EQ(ws().grid.WordSlot[slot].word, s.word);
  EXPECT_EQ(ws().definitions.EntryCount, entries);
  EXPECT_TRUE(enabled("Opr_Btn")) << "the grid is complete again";
  EXPECT_FALSE(enabled("Solve_Btn"));

  // Two steps back: before the insertion, then the complete grid as it was.
  QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(ws().grid.WordSlot[slot].word.empty());
  QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(file(), complete);
}

TEST_F(WordCommandsWindowTest, AnEmptyPatternIsBuiltWordByWord) {
  start();
  newClassicGrid();  // a pattern, no letter yet
  ASSERT_FALSE(ws().grid.GridFilled);
  ASSERT_TRUE(main().action("N56")->isChecked());
  // The first across run of the pattern, clicked on its first cell; a start of two words asks
  // which one, and the answer No takes the across word.
  CellPos first{};
  const Grid& g = ws().grid;
  for (int y = 1; y <= g.FieldSize && !first.x; ++y)
    for (int x = 1; x <= g.FieldSize && !first.x; ++x)
      if (g.CellKind(x, y) > 0 && g.CellKind(x + 1, y) > 0 && g.CellKind(x - 1, y) <= 0) first = {x, y};
  ASSERT_GT(first.x, 0);
  shell.answers = {false};
  popupCommand(first, "N55");
  ASSERT_GT(g.SlotCount, 0) << "the pattern was laid out into slots";
  ASSERT_TRUE(choice()->isVisible());
  ASSERT_GT(choice()->lineCount(), 1) << "an empty slot admits every word of its length";
  const QString word = choice()->words()->item(0)->text().remove('"').toLower();
  choose(0);
  QString inGrid;
  for (int i = 0; i < word.size(); ++i) inGrid += FromCore(std::string(1, g.CellLetter(first.x + i, first.y)));
  EXPECT_EQ(inGrid, word);
  EXPECT_EQ(ws().definitions.EntryCount, 1);
  EXPECT_FALSE(enabled("Opr_Btn")) << "the other words are still to come";
  EXPECT_TRUE(main().windowTitle().startsWith("*"));
}


struct RingChoiceCase {
  const char* item;  // the type's menu item
  bool offered;      // "Замена слов" offered: on the six-cell cyclocrossword, for the ring
};

// The double crossword and the square rings offer no word choice, neither from the pop-up menu
// nor by a click with Alt; on a six-cell cyclocrossword "Замена слов" on a ring's centre lists the
// lines of the ring's own word, and taking one leaves the letters as they are.
TEST_F(WordCommandsWindowTest, RingAndPairTypesOfferTheChoiceTheirCellsAllow) {
  for (const RingChoiceCase c : {RingChoiceCase{"N24", false}, RingChoiceCase{"N18", false}, RingChoiceCase{"N61", true}}) {
    SCOPED_TRACE(c.item);
    if (!desktop) start();
    trigger(c.item);
    trigger("Solve_Btn");
    runFillToCompletion();
    ASSERT_TRUE(ws().grid.GridFilled);
    const Slot ring = ws().grid.WordSlot[1];
    const std::string before = file();
    const Grid letters = ws().grid;
    if (!c.offered) {
      EXPECT_FALSE(enabled("N42"));
      QTest::mouseClick(view(), Qt::LeftButton, Qt::AltModifier, at({ring.x, ring.y}));
      QApplication::processEvents();
      EXPECT_FALSE(choice() && choice()->isVisible());
      EXPECT_EQ(file(), before);
      continue;
    }
    // The hexagon of the centre: a cell is CellSize * 4 / 3 wide and CellSize * 9 / 6 high.
    const int w = u() * 4 / 3, h = u() * 9 / 6;
    const QPoint centre((ring.x - 1) * w + w / 2, (ring.y - 1) * h + h / 2);
    QTest::mouseClick(view(), Qt::RightButton, Qt::NoModifier, centre);
    QMenu* popup = main().popupMenu();
    ASSERT_TRUE(popup->isVisible());
    QAction* item = main().action("N42");
    ASSERT_TRUE(item->isEnabled());
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(item).center());
    QApplication::processEvents();
    ASSERT_TRUE(choice()->isVisible());
    QListWidget* list = choice()->words();
    ASSERT_GT(list->count(), 0);
    for (int r = 0; r < list->count(); ++r)
      EXPECT_EQ(list->item(r)->text().remove('"').toLower(), FromCore(ring.word)) << r;
    choose(0);
    int changed = 0;
    for (int x = 1; x <= ws().grid.FieldSize; ++x)
      for (int y = 1; y <= ws().grid.FieldSize; ++y) changed += ws().grid.CellLetter(x, y) != letters.CellLetter(x, y);
    EXPECT_EQ(changed, 0) << "a ring's letters stay";
    EXPECT_EQ(ws().grid.WordSlot[1].word, ring.word);
    EXPECT_TRUE(ws().grid.GridFilled);
  }
}

}  // namespace
}  // namespace zg::testing
