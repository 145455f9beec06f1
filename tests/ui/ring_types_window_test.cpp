// The double crossword and the cyclocrosswords from the menus: the type item builds the pattern,
// "Заполнить" fills it on Timer1 and the completion opens the definitions.
#include <QTimer>

#include "ui/definitions_window.h"
#include "ui/desktop_fixture.h"

namespace zg {
namespace {

using testing::DesktopTest;

struct MenuCase {
  const char* item;
  const char* type;
  int length;  // of every answer: the ring words, or 0 for the double crossword's mixed lengths
};

class RingTypesFromTheMenu : public DesktopTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(RingTypesFromTheMenu, BuildFillAndListTheDefinitions) {
  const MenuCase c = GetParam();
  start();
  trigger(c.item);
  ASSERT_EQ(ws().grid.GridType, c.type);
  ASSERT_GT(ws().grid.LetterCellCount, 4);
  ASSERT_TRUE(enabled("Solve_Btn"));
  EXPECT_FALSE(enabled("ToolButton12"));  // no rotation of these patterns

  trigger("Solve_Btn");
  EXPECT_TRUE(main().findChild<QTimer*>("Timer1")->isActive());
  runFillToCompletion();

  ASSERT_TRUE(ws().grid.GridFilled) << (shell.messages.empty() ? "" : shell.messages[0].text);
  EXPECT_TRUE(enabled("Opr_Btn"));
  EXPECT_TRUE(enabled("N9"));
  EXPECT_FALSE(enabled("N25"));
  EXPECT_TRUE(enabled("N6"));
  EXPECT_TRUE(main().windows().definitions->isVisible());
  EXPECT_EQ(ws().definitions.EntryCount, ws().grid.SlotCount);
  for (int k = 1; k <= ws().definitions.EntryCount; ++k) {
    const std::string& answer = ws().definitions.entries[k].answer;
    EXPECT_FALSE(answer.empty()) << k;
    if (c.length > 0) {
      EXPECT_EQ(answer.size(), static_cast<size_t>(c.length)) << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Types, RingTypesFromTheMenu,
                         ::testing::Values(MenuCase{"N24", gridtype::kCrossTwo, 0},
                                           MenuCase{"N18", gridtype::kCyclo4, 4},
                                           MenuCase{"N61", gridtype::kCyclo6, 6}));

}  // namespace
}  // namespace zg
