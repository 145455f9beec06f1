/*
 * Has a rectangular block generated for five grid types and checks its exact cells, the removal of
 * what was on the field before, and the state of the commands afterwards. The grid type picks
 * which size settings count, so each case names its own setting keys. With the automatic build
 * switched off the field must still be cleared, but no block is drawn and the fill command is not
 * touched.
 */
#include "generators/frame_generator.h"

#include <gtest/gtest.h>

#include "generators/generator_rig.h"
#include "model/grid_ops.h"

namespace zg {
namespace {

using testing::MakeRig;

// The four edges are inclusive. The block is centred in 49 x 49, and an even size leaves its spare
// line after the block: height 4 covers rows 23 to 26, with 22 rows above and 23 below.
struct FrameCase {
  const char* type;
  const char* heightKey;  // nullptr: keep the default / one row
  int height;
  const char* widthKey;
  int width;
  int left, top, right, bottom;  // the block's cells
  bool fillEnabled;
};

class Frames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Frames, BlockIsCentredAndEnablesTheFillFromFiveCells) {
  const FrameCase c = GetParam();
  auto rig = MakeRig();
  rig->grid.GridType = c.type;
  if (c.heightKey) rig->settings.setNumber(c.heightKey, c.height);
  rig->settings.setNumber(c.widthKey, c.width);
  // Starts the fill in the opposite state, so the generator has to switch it and cannot pass by
  // leaving it alone.
  EnableFill(rig->commands, !c.fillEnabled);

  EXPECT_EQ(GenerateFrame(rig->ctx), GenerateResult::Generated);
  int cells = 0;
  for (int x = 1; x <= 49; ++x) {
    for (int y = 1; y <= 49; ++y) {
      const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
      EXPECT_EQ(rig->grid.CellKind(x, y), inside ? kLetterCell : kNoLetter) << x << "," << y;
      cells += inside;
    }
  }
  EXPECT_EQ(rig->grid.LetterCellCount, cells);
  EXPECT_EQ(rig->fillEnabled(), c.fillEnabled);
  EXPECT_EQ(rig->painter.redraws, 1);
}

// The type id also becomes the name of the test, so an added case needs an id that is unique here
// and made of characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Types, Frames,
    ::testing::Values(
        FrameCase{"crossLineClass", nullptr, 0, "SpinEdit17", 3, 24, 25, 26, 25, false},
        FrameCase{"escross", "SpinEdit11", 3, "SpinEdit12", 3, 24, 24, 26, 26, true},
        FrameCase{"filcross", "SpinEdit21", 9, "SpinEdit22", 9, 21, 21, 29, 29, true},
        FrameCase{"scancross", "SpinEdit5", 4, "SpinEdit6", 10, 20, 23, 29, 26, true},
        FrameCase{"crossLine", "SpinEdit15", 13, "SpinEdit16", 49, 1, 19, 49, 31, true}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(GenerateFrame, RemovesEveryQuestionCellAndOldPattern) {
  auto rig = MakeRig();
  rig->grid.GridType = gridtype::kScan;
  rig->grid.ArrowCode(2, 2) = 5;    // far outside the new frame
  rig->grid.ArrowCode(-5, 70) = 3;  // even in the margin
  rig->grid.CellKind(1, 1) = kLetterCell;
  rig->grid.GridFilled = true;
  rig->definitions.EntryCount = 9;
  GenerateFrame(rig->ctx);
  EXPECT_EQ(rig->grid.ArrowCode(2, 2), 0);
  EXPECT_EQ(rig->grid.ArrowCode(-5, 70), 0);
  EXPECT_EQ(rig->grid.CellKind(1, 1), kNoLetter);
  EXPECT_FALSE(rig->grid.GridFilled);
  EXPECT_EQ(rig->definitions.EntryCount, 0);
  EXPECT_TRUE(rig->commands.enabled("ToolButton12"));  // only a scanword turns

  // The same rig goes on with the button still enabled, so the false below shows that this second
  // call switched it off.
  rig->grid.GridType = gridtype::kEstonian;
  GenerateFrame(rig->ctx);
  EXPECT_FALSE(rig->commands.enabled("ToolButton12"));
}

TEST(GenerateFrame, AutomaticBuildOffLeavesAnEmptyFieldAndTheFillAsItWas) {
  const struct {
    const char* type;
    const char* flag;
  } cases[] = {{"escross", "CheckBox11"}, {"scancross", "CheckBox15"}, {"filcross", "CheckBox20"}};
  for (auto c : cases) {
    auto rig = MakeRig();
    rig->grid.GridType = c.type;
    rig->settings.setFlag(c.flag, false);
    // Both leftovers lie in the middle of the field, where a drawn block would hide whether the
    // clearing took place.
    rig->grid.ArrowCode(25, 25) = 8;
    rig->grid.CellKind(24, 24) = kLetterCell;
    EnableFill(rig->commands, true);
    EXPECT_EQ(GenerateFrame(rig->ctx), GenerateResult::LeftEmpty) << c.type;
    EXPECT_EQ(CountLetterCells(rig->grid), 0);
    EXPECT_EQ(rig->grid.ArrowCode(25, 25), 0);
    EXPECT_EQ(rig->grid.LetterCellCount, 0);
    EXPECT_TRUE(rig->fillEnabled());
  }
}

}  // namespace
}  // namespace zg
