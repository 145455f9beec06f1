// The "Стрелки" commands of the main menu and the grid pop-up menu on a small scanword frame
// drawn by hand: the arrow items, hiding and showing the arrows, clearing them.
#include <QMenu>
#include <QTest>
#include <vector>

#include "model/commands.h"
#include "render/arrow_commands.h"
#include "render/grid_renderer.h"
#include "ui/desktop_fixture.h"
#include "ui/grid_view.h"

namespace zg::testing {
namespace {

const QColor kArrowBlue(0, 0, 255);
const QColor kQuestionFill(207, 254, 227);

class ArrowCommandsTest : public DesktopTest {
 protected:
  // A scanword whose letter cells are the 6 x 5 block from (10, 10) to (15, 14).
  void startWithScanwordFrame() {
    start();
    trigger("N28");
    Grid& g = ws().grid;
    ASSERT_EQ(g.GridType, gridtype::kScan);
    for (int x = kCellMin; x <= kCellMax; ++x)
      for (int y = kCellMin; y <= kCellMax; ++y) {
        g.CellKind(x, y) = kNoLetter;
        g.ArrowCode(x, y) = 0;
        g.CellLetter(x, y) = ' ';
      }
    for (int x = 10; x <= 15; ++x)
      for (int y = 10; y <= 14; ++y) g.CellKind(x, y) = kLetterCell;
    g.LetterCellCount = 30;
    ws().painter->RedrawGrid();
    main().syncAll();
    QApplication::processEvents();
  }

  int u() { return desktop->renderer().geometry().CellSize; }

  // A right click in the middle of the cell, as the user opens the pop-up menu there.
  void rightClick(CellPos c) {
    QPoint inside((c.x - 1) * u() + u() / 2, (c.y - 1) * u() + u() / 2);
    QTest::mouseClick(main().gridView(), Qt::RightButton, Qt::NoModifier, inside);
    main().popupMenu()->hide();
  }

  // Pixels of the colour in the shown picture around a cell: the cell and its eight neighbours,
  // where an arrow's shaft may run.
  int pixelsAround(CellPos c, const QColor& colour) {
    QImage shown = main().gridView()->grab().toImage();
    int count = 0;
    for (int px = (c.x - 2) * u(); px < (c.x + 1) * u(); ++px)
      for (int py = (c.y - 2) * u(); py < (c.y + 1) * u(); ++py)
        count += shown.pixelColor(px, py) == colour;
    return count;
  }
};

TEST_F(ArrowCommandsTest, EachArrowItemGivesTheRightClickedCellItsCode) {
  startWithScanwordFrame();
  EXPECT_TRUE(enabled("N41")) << "the scanword set-up opens the pop-up \"Стрелки\"";
  // The corner of the block: of the arrow kinds allowed at the start, those whose answers run
  // over three letter cells from a word start.
  const CellPos target{10, 10};
  std::vector<int> offered;
  for (int code = 1; code <= kArrowMenuItems; ++code) {
    SCOPED_TRACE(code);
    ws().grid.CellKind(target.x, target.y) = kLetterCell;
    ws().grid.ArrowCode(target.x, target.y) = 0;
    rightClick(target);
    const std::string item = ArrowItemName(code);
    if (!enabled(item.c_str())) continue;
    offered.push_back(code);
    trigger(item.c_str());
    EXPECT_EQ(ws().grid.ArrowCode(target.x, target.y), code);
    EXPECT_EQ(ws().grid.CellKind(target.x, target.y), kNoLetter);
    EXPECT_GT(pixelsAround(target, kQuestionFill), 0);
    EXPECT_GT(pixelsAround(target, kArrowBlue), 0);
  }
  EXPECT_EQ(offered, (std::vector<int>{1, 3, 8, 13}));
  EXPECT_TRUE(enabled("N35")) << "drawn arrows can be hidden";
  EXPECT_FALSE(enabled("N36"));
}

TEST_F(ArrowCommandsTest, ItemsActOnTheLastRightClickNotOnALaterLeftClick) {
  startWithScanwordFrame();
  rightClick({11, 10});
  // Shift + click selects a letter cell for typing; it opens no menu of its own.
  QTest::mouseClick(main().gridView(), Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(13 * u() + u() / 2, 13 * u() + u() / 2));
  trigger(ArrowItemName(8).c_str());
  EXPECT_EQ(ws().grid.ArrowCode(11, 10), 8);
  EXPECT_EQ(ws().grid.ArrowCode(14, 14), 0);
  EXPECT_EQ(ws().grid.CellKind(14, 14), kLetterCell);
}

TEST_F(ArrowCommandsTest, HideAndShowToggleEachOtherAndTheArrows) {
  startWithScanwordFrame();
  const CellPos first{10, 10}, second{10, 14};
  rightClick(first);
  trigger(ArrowItemName(1).c_str());
  ASSERT_GT(pixelsAround(first, kArrowBlue), 0);

  trigger("N35");
  EXPECT_FALSE(enabled("N35"));
  EXPECT_TRUE(enabled("N36"));
  EXPECT_EQ(pixelsAround(first, kArrowBlue), 0);
  EXPECT_GT(pixelsAround(first, kQuestionFill), 0) << "the question cell itself stays";

  // Hidden arrows stay hidden when another question cell is painted.
  rightClick(second);
  trigger(ArrowItemName(1).c_str());
  EXPECT_EQ(ws().grid.ArrowCode(second.x, second.y), 1);
  EXPECT_EQ(pixelsAround(second, kArrowBlue), 0);
  EXPECT_GT(pixelsAround(second, kQuestionFill), 0);
  EXPECT_FALSE(enabled("N35"));

  trigger("N36");
  EXPECT_TRUE(enabled("N35"));
  EXPECT_FALSE(enabled("N36"));
  EXPECT_GT(pixelsAround(first, kArrowBlue), 0);
  EXPECT_GT(pixelsAround(second, kArrowBlue), 0);
}

TEST_F(ArrowCommandsTest, ClearTurnsQuestionCellsBackIntoEmptyLetterCells) {
  startWithScanwordFrame();
  const CellPos cells[] = {{10, 10}, {10, 12}, {14, 10}};
  const int codes[] = {1, 1, 8};
  for (int i = 0; i < 3; ++i) {
    rightClick(cells[i]);
    trigger(ArrowItemName(codes[i]).c_str());
    ASSERT_EQ(ws().grid.ArrowCode(cells[i].x, cells[i].y), codes[i]) << i;
  }
  ws().grid.CellLetter(12, 12) = 'a';
  ASSERT_TRUE(enabled("N58"));

  trigger("N58");
  const Grid& g = ws().grid;
  for (CellPos c : cells) {
    EXPECT_EQ(g.ArrowCode(c.x, c.y), 0);
    EXPECT_EQ(g.CellKind(c.x, c.y), kLetterCell);
    EXPECT_EQ(pixelsAround(c, kQuestionFill), 0);
    EXPECT_EQ(pixelsAround(c, kArrowBlue), 0);
  }
  EXPECT_FALSE(g.hasLetter(12, 12));
  EXPECT_FALSE(enabled("N58"));
  EXPECT_TRUE(enabled("N29"));
  EXPECT_TRUE(enabled("N39"));
}

TEST_F(ArrowCommandsTest, GridFilesBringTheirTypesArrowCommands) {
  startWithScanwordFrame();
  rightClick({12, 11});
  trigger(ArrowItemName(8).c_str());
  trigger("N35");  // hidden arrows come back with the file
  const std::string scanword = (home / "scan.cro").string();
  ASSERT_TRUE(main().saveGrid(scanword));

  trigger("N17");
  trigger("N6");
  const std::string classic = (home / "classic.cro").string();
  ASSERT_TRUE(main().saveGrid(classic));

  ASSERT_TRUE(main().openGrid(scanword));
  EXPECT_EQ(ws().grid.GridType, gridtype::kScan);
  EXPECT_EQ(ws().grid.ArrowCode(12, 11), 8);
  EXPECT_TRUE(enabled("N41"));
  EXPECT_TRUE(enabled("N58"));
  EXPECT_TRUE(enabled("N35"));
  EXPECT_FALSE(enabled("N36"));
  EXPECT_GT(pixelsAround({12, 11}, kArrowBlue), 0);

  ASSERT_TRUE(main().openGrid(classic));
  EXPECT_EQ(ws().grid.GridType, gridtype::kCross);
  for (const char* name : {"N41", "N29", "N39", "N35", "N36"}) EXPECT_FALSE(enabled(name)) << name;
}

}  // namespace
}  // namespace zg::testing
