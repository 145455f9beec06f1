// The dictionary viewer as the user opens it from the menu, and its word picker for fillwords.
#include "ui/dictionary_viewer_window.h"

#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <fstream>
#include <iterator>

#include "ui/desktop_fixture.h"
#include "ui/qt_text.h"

namespace zg::testing {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ViewerTest : public DesktopTest {
 protected:
  DictionaryViewerWindow& viewer() {
    return *qobject_cast<DictionaryViewerWindow*>(main().windows().viewer.data());
  }
  QString label(const char* name) { return viewer().findChild<QLabel*>(name)->text(); }
};

TEST_F(ViewerTest, ShowsTheFirstLetterWithCountsByLengthWithoutThePicker) {
  start();
  trigger("N4");
  QApplication::processEvents();
  DictionaryViewerWindow& v = viewer();
  ASSERT_TRUE(v.isVisible());
  EXPECT_EQ(v.windowTitle(), Qs("Словарь - wordswin.dct"));
  EXPECT_EQ(v.height(), 382);
  EXPECT_FALSE(v.chosen()->isVisibleTo(&v));
  EXPECT_EQ(v.tabs()->count(), ws().alphabet.count);
  ASSERT_GT(v.words()->rowCount(), 10);
  EXPECT_TRUE(v.words()->item(0, 0)->text().startsWith(Qs("А")));
  EXPECT_EQ(label("StaticText19"), QString::number(ws().store.counts[2]));
  EXPECT_EQ(label("StaticText34"), QString::number(ws().store.counts[15]));
  int total = 0;
  for (int length = 2; length <= 15; ++length) total += ws().store.counts[length];
  EXPECT_EQ(label("StaticText4"), QString::number(total));
  // Outside a fillword a click on a word chooses nothing.
  v.chooseRow(0);
  EXPECT_TRUE(ws().fillword.chosen.empty());

  // Another tab lists another letter.
  v.listLetter(2, true);
  EXPECT_TRUE(v.words()->item(0, 0)->text().startsWith(Qs("В")));
}

TEST_F(ViewerTest, AFillwordPicksWordsIntoTheChosenListAndCountsTheirLetters) {
  start();
  trigger("N47");
  trigger("N4");
  QApplication::processEvents();
  DictionaryViewerWindow& v = viewer();
  EXPECT_EQ(v.height(), 565);
  EXPECT_TRUE(v.chosen()->isVisibleTo(&v));
  EXPECT_EQ(label("Label4"), QString::number(ws().grid.LetterCellCount));
  EXPECT_EQ(v.chosen()->rowCount(), 1);  // the empty last row

  const QString first = v.words()->item(0, 0)->text().remove('"');
  const QString second = v.words()->item(1, 0)->text().remove('"');
  v.chooseRow(0);
  v.chooseRow(1);
  ASSERT_EQ(v.chosen()->rowCount(), 3);
  // The chosen word is stored as the fill reads it: without quotes, first letter small.
  EXPECT_EQ(v.chosen()->item(0, 0)->text(), first.left(1).toLower() + first.mid(1));
  EXPECT_EQ(label("Label2"), QString::number(first.size() + second.size()));

  v.removeChosenRow(2);  // the empty row: nothing happens
  EXPECT_EQ(v.chosen()->rowCount(), 3);
  v.removeChosenRow(0);
  EXPECT_EQ(label("Label2"), QString::number(second.size()));
  v.removeChosenRow(0);
  EXPECT_EQ(v.chosen()->rowCount(), 1);
  EXPECT_EQ(label("Label2"), "0");
  EXPECT_TRUE(ws().fillword.chosen.empty());
}

TEST_F(ViewerTest, TheFillCommandLaysTheChosenWordsOfAFillword) {
  start();
  ws().settings.setNumber("SpinEdit21", 3);
  ws().settings.setNumber("SpinEdit22", 3);
  trigger("N47");
  ASSERT_EQ(ws().grid.LetterCellCount, 9);
  EXPECT_EQ(ws().solveControl.totalWords, "9");  // a fillword counts letters
  ws().fillword.chosen = {{"abcd", ""}, {"efghi", ""}};
  trigger("Solve_Btn");
  EXPECT_EQ(ws().fillword.FillwordCount, 2);
  EXPECT_TRUE(enabled("N57"));
  EXPECT_FALSE(ws().fill.running);
  int letters = 0;
  for (int x = 1; x <= 49; ++x)
    for (int y = 1; y <= 49; ++y)
      letters += ws().grid.CellKind(x, y) == 1 && ws().grid.hasLetter(x, y);
  EXPECT_EQ(letters, 9);
}

// Saved and opened again after another grid, the fillword brings back its words and paths (its
// answer key and "Показать по словам"), and saving it once more writes the same file.
TEST_F(ViewerTest, ALaidFillwordComesBackFromItsGridFile) {
  start();
  ws().settings.setNumber("SpinEdit21", 3);
  ws().settings.setNumber("SpinEdit22", 3);
  trigger("N47");
  ws().fillword.chosen = {{"abcd", ""}, {"efghi", ""}};
  trigger("Solve_Btn");
  ASSERT_EQ(ws().fillword.FillwordCount, 2);
  const FillwordState laid = ws().fillword;
  const std::string file = (home / "fillword.cro").string();
  ASSERT_TRUE(main().saveGrid(file));

  trigger("N17");
  trigger("N6");
  ASSERT_EQ(ws().grid.GridType, gridtype::kCross);
  ws().fillword = {};  // as in a program started afresh: only the file holds the words
  ASSERT_TRUE(main().openGrid(file));
  const FillwordState& f = ws().fillword;
  EXPECT_EQ(f.FillwordWords, laid.FillwordWords);
  EXPECT_EQ(f.lines, laid.lines);
  ASSERT_EQ(f.chosen.size(), 2u);
  EXPECT_EQ(f.chosen[1].word, "efghi");
  for (int w = 1; w <= 2; ++w)
    for (int i = 1; i <= kMaxWordLength; ++i) {
      EXPECT_EQ(f.WordPath[w][i].x, laid.WordPath[w][i].x) << w << " " << i;
      EXPECT_EQ(f.WordPath[w][i].y, laid.WordPath[w][i].y) << w << " " << i;
    }
  EXPECT_TRUE(enabled("N57"));
  EXPECT_TRUE(enabled("WMFPreview"));

  const std::string again = (home / "again.cro").string();
  ASSERT_TRUE(main().saveGrid(again));
  EXPECT_EQ(ReadAll(again), ReadAll(file));
}

}  // namespace
}  // namespace zg::testing
