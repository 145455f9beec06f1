// Undo and redo in the main window: a completed fill and "Очистить сетку" are taken back.
#include <QAction>
#include <QMenu>

#include "desktop_fixture.h"
#include "words/grid_file.h"

namespace zg {
namespace {

class UndoTest : public testing::DesktopTest {
 public:
  std::string file() { return GridToJson(ws().grid, ws().definitions, CodePage::Cp1251); }
  void step(const char* name) {
    QAction* a = main().findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    a->setEnabled(true);  // the edit menu sets this when it is shown
    a->trigger();
  }
};

TEST_F(UndoTest, FillAndClearAreUndoneAndRedoneByteForByte) {
  start();
  newClassicGrid();
  const std::string empty = file();
  trigger("Solve_Btn");
  runFillToCompletion();
  ASSERT_TRUE(ws().grid.GridFilled);
  const std::string filled = file();
  trigger("N3");
  ASSERT_NE(file(), filled);
  step("UndoAction");
  EXPECT_EQ(file(), filled);
  step("UndoAction");
  EXPECT_EQ(file(), empty);
  step("RedoAction");
  step("RedoAction");
  EXPECT_NE(file(), filled);  // cleared again
  step("UndoAction");
  EXPECT_EQ(file(), filled);
  trigger("N6");  // a new grid starts a fresh history
  const std::string fresh = file();
  step("UndoAction");
  EXPECT_EQ(file(), fresh);
}

}  // namespace
}  // namespace zg
