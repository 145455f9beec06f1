// The road of a scanword in the desktop: "Сканворд", its frame, "Расставить" driven by Timer4,
// "Заполнить", the definitions in four columns and "Просмотр сеток".
#include <QTimer>

#include "fill/scanword_commands.h"
#include "ui/definitions_window.h"
#include "ui/desktop_fixture.h"
#include "ui/solve_control_window.h"

namespace zg::testing {
namespace {

class ScanwordRoadTest : public DesktopTest {
 protected:
  void startWithFrame(int height, int width, const char* wantedRating) {
    start();
    ws().settings.setNumber("SpinEdit5", height);
    ws().settings.setNumber("SpinEdit6", width);
    ws().settings.setText("Edit7", wantedRating);
    trigger("N28");
    ASSERT_EQ(ws().grid.GridType, gridtype::kScan);
    ASSERT_EQ(ws().grid.LetterCellCount, height * width);
  }
  QTimer* timer4() { return main().findChild<QTimer*>("Timer4"); }
  int questionCells() {
    int n = 0;
    for (int x = 1; x <= 49; ++x)
      for (int y = 1; y <= 49; ++y) n += ws().grid.ArrowCode(x, y) != 0;
    return n;
  }
};

TEST_F(ScanwordRoadTest, LayoutRunsInTimerTicksThenFillsWithFourColumnDefinitions) {
  startWithFrame(11, 11, "100");  // the first acceptable layout ends the run
  ASSERT_TRUE(enabled("N29"));
  trigger("N29");
  EXPECT_TRUE(LayoutRunning(ws()) || ws().layout->keptCount() > 0);
  EXPECT_FALSE(enabled("N29"));
  EXPECT_FALSE(enabled("N39"));
  EXPECT_TRUE(enabled("N35"));
  EXPECT_EQ(ws().solveControl.labels[2], "Лучший параметр");
  EXPECT_TRUE(timer4()->isActive());
  while (LayoutRunning(ws())) QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
  EXPECT_FALSE(timer4()->isActive());
  ASSERT_EQ(ws().layout->keptCount(), 1);
  EXPECT_GT(questionCells(), 20);
  EXPECT_EQ(ws().solveControl.labels[2], "Найдено слов");
  EXPECT_EQ(ws().solveControl.foundWords, "0");
  EXPECT_FALSE(ws().solveControl.gridParameter.empty());
  EXPECT_FALSE(enabled("ToolButton14"));  // one layout only

  ASSERT_TRUE(enabled("Solve_Btn"));
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);
  const DefinitionRows& rows = ws().definitionsWindow;
  EXPECT_EQ(rows.columnCount, 4);
  // One entry per question cell, each with the answer its arrow points at.
  int answers = 0;
  for (const auto& row : rows.rows) answers += !row[2].empty();
  EXPECT_EQ(answers, questionCells());
}

TEST_F(ScanwordRoadTest, AnotherCommandEndsTheRunAndViewLayoutsCyclesTheKeptOnes) {
  startWithFrame(11, 11, "0");  // never good enough: the run would use its whole time
  trigger("N29");
  while (!ws().layout || ws().layout->keptCount() < 3)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(LayoutRunning(ws()));
  trigger("N35");  // "Скрыть": the run ends first and shows the best layout kept
  EXPECT_FALSE(LayoutRunning(ws()));
  EXPECT_FALSE(timer4()->isActive());
  const int kept = ws().layout->keptCount();
  ASSERT_GE(kept, 3);
  ASSERT_TRUE(enabled("ToolButton14"));
  const int first = ws().layout->shownLayout();
  for (int i = 1; i <= kept; ++i) {
    trigger("ToolButton14");
    EXPECT_EQ(ws().layout->shownLayout(), (first + i) % kept);
    EXPECT_TRUE(enabled("Solve_Btn"));
    EXPECT_FALSE(enabled("Opr_Btn"));
  }
}

}  // namespace
}  // namespace zg::testing
