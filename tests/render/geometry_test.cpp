#include "render/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "model/grid.h"
#include "model/grid_ops.h"
#include "render/arrow_shapes.h"
#include "render/circular_disc.h"

namespace zg {
namespace {

struct ZoomCase {
  int zoom, cell, letterFont, numberFont;
};

TEST(GeometryTest, FontSizesFollowTheCellSizeAtEveryZoomStep) {
  const ZoomCase cases[] = {{1, 12, 5, 3},   {2, 14, 6, 4},   {3, 17, 7, 4},    {4, 19, 8, 5},
                            {5, 22, 9, 6},   {6, 24, 10, 6},  {7, 26, 11, 7},   {8, 29, 12, 8},
                            {9, 31, 13, 8},  {10, 34, 14, 9}, {11, 36, 15, 10}, {12, 38, 16, 10},
                            {13, 41, 17, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    const GridGeometry g = ComputeGeometry(gridtype::kCross, 49, CellSizeForZoom(c.zoom));
    EXPECT_EQ(g.CellSize, c.cell);
    EXPECT_EQ(g.LetterFontSize, c.letterFont);
    EXPECT_EQ(g.NumberFontSize, c.numberFont);
    EXPECT_EQ(g.pictureWidth, 49 * c.cell);
    EXPECT_EQ(g.pictureHeight, 49 * c.cell);
  }
}

struct TypeCase {
  const char* type;
  int field, columns, columnWidth, width, height, offsetX, offsetY;
};

TEST(GeometryTest, PictureSizeColumnsAndLetterOffsetsPerType) {
  const int u = 41;
  const TypeCase cases[] = {
      {gridtype::kCross, 49, 49, 41, 49 * 41, 49 * 41, 23, 9},
      {gridtype::kCrossTwo, 49, 29, 68, 49 * 41, 49 * 41, 23, 9},
      {gridtype::kScan, 49, 49, 41, 49 * 41, 49 * 41, 23, 9},
      {gridtype::kCyclo4, 49, 49, 41, 49 * 41, 49 * 41, 20, 9},
      {gridtype::kCyclo6, 35, 35, 41, 35 * 41 * 9 / 6, 35 * 41 * 4 / 3, 20, 9},
      {gridtype::kCircular, 49, 49, 41, 49 * 41, 49 * 41, 5, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const GridGeometry g = ComputeGeometry(c.type, c.field, u);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_EQ(g.columnWidth, c.columnWidth);
    EXPECT_EQ(g.pictureWidth, c.width);
    EXPECT_EQ(g.pictureHeight, c.height);
    EXPECT_EQ(g.LetterOffsetX, c.offsetX);
    EXPECT_EQ(g.LetterOffsetY, c.offsetY);
  }
  const GridGeometry hex = ComputeGeometry(gridtype::kCyclo6, 35, u);
  EXPECT_EQ(hex.ImageSize, 2152);  // the widest picture of all
  EXPECT_EQ(hex.hexColumnPitch, 54);
  EXPECT_EQ(hex.hexRowPitch, 61);
}

TEST(GeometryTest, ColourSettingsAreBlueGreenRed) {
  EXPECT_EQ(RgbOfSetting(65535), (Rgb{255, 255, 0}));   // the default fixed-cell yellow
  EXPECT_EQ(RgbOfSetting(16711680), (Rgb{0, 0, 255}));  // the default arrow blue
  EXPECT_EQ(RgbOfSetting(0x00123456), (Rgb{0x56, 0x34, 0x12}));
  EXPECT_EQ(ViewBackgroundOf(gridtype::kScan), (Rgb{55, 147, 137}));
  EXPECT_EQ(ViewBackgroundOf(gridtype::kCircular), (Rgb{251, 227, 185}));
}

TEST(GeometryTest, ScrollCentresUnlessAPositionIsKeptOnce) {
  ScrollState s;
  EXPECT_EQ(ScrollAfterRedraw(s, gridtype::kCross, 2009, 2009, 1001, 600),
            (ScrollPosition{504, 704}));
  s.KeepScrollPosition = true;
  s.savedHorizontal = 30;
  s.savedVertical = 70;
  EXPECT_EQ(ScrollAfterRedraw(s, gridtype::kCross, 2009, 2009, 1001, 600),
            (ScrollPosition{30, 70}));
  EXPECT_FALSE(s.KeepScrollPosition);
  EXPECT_EQ(ScrollAfterRedraw(s, gridtype::kCross, 2009, 2009, 1001, 600),
            (ScrollPosition{504, 704}));
  // A picture smaller than the view stands at the start, not at a negative position.
  EXPECT_EQ(ScrollAfterRedraw(s, gridtype::kCross, 588, 588, 1000, 700), (ScrollPosition{0, 0}));
  s.KeepScrollPosition = true;
  EXPECT_EQ(ScrollAfterRedraw(s, gridtype::kCircular, 2009, 2009, 1000, 700),
            (ScrollPosition{1, 1}));
  EXPECT_FALSE(s.KeepScrollPosition);
}

TEST(GeometryTest, HighlightFrameCoversOneCellAndOnePixel) {
  const GridGeometry two = ComputeGeometry(gridtype::kCrossTwo, 49, 41);
  const FrameRect f = HighlightFrameAt(3, 2, two);
  EXPECT_EQ(f.left, 2 * 68);
  EXPECT_EQ(f.top, 41);
  EXPECT_EQ(f.width, 42);
  EXPECT_EQ(f.height, 42);
}

TEST(GeometryTest, DefinitionsAreCutIntoAtMostFiveSegments) {
  // L = 3 gives pieces of round(10.2) = 10 characters; L = 5 of round(17) = 17.
  EXPECT_EQ(DefinitionSegments("x", 3), (std::vector<std::string>{"x"}));
  EXPECT_EQ(DefinitionSegments("", 3).size(), 0u);
  EXPECT_EQ(DefinitionSegments("abcdefghijKLMNO", 3),
            (std::vector<std::string>{"abcdefghij", "KLMNO"}));
  const std::string longText(17 * 7, 'a');
  const auto lines = DefinitionSegments(longText, 5);
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 17u);
}

// The arrow tip lies in the cell where the answer starts, and the head points along the answer.
TEST(ArrowShapeTest, EveryArrowEndsInTheAnswersFirstCell) {
  const int u = 41, i = 10, j = 10;
  for (int code = 1; code <= 14; ++code) {
    SCOPED_TRACE(code);
    const ArrowShape a = ArrowShapeOf(code, i, j, u);
    ASSERT_GE(a.shaftPoints, 2);
    const QPoint tip = a.shaft[a.shaftPoints - 1];
    const int cellX = tip.x() / u + 1, cellY = tip.y() / u + 1;
    EXPECT_EQ(cellX, i + kArrows[code].dx);
    EXPECT_EQ(cellY, j + kArrows[code].dy);
    // The shaft starts inside the question cell itself.
    EXPECT_EQ(a.shaft[0].x() / u + 1, i);
    EXPECT_EQ(a.shaft[0].y() / u + 1, j);
    EXPECT_EQ(a.head[0], tip);
    if (kArrows[code].direction == 'G') {
      EXPECT_LT(a.head[1].x(), tip.x());
      EXPECT_EQ(a.head[1].x(), a.head[2].x());
    } else {
      EXPECT_LT(a.head[1].y(), tip.y());
      EXPECT_EQ(a.head[1].y(), a.head[2].y());
    }
  }
  EXPECT_EQ(ArrowShapeOf(0, i, j, u).shaftPoints, 0);
  EXPECT_EQ(ArrowShapeOf(15, i, j, u).shaftPoints, 0);
}

double AngleFromTop(const DiscPoint& p, int cx, int cy) {
  // Clockwise on screen (y down), 0 at the top.
  double a = std::atan2(p.x - cx, -(p.y - cy));
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

TEST(CircularDiscTest, SevenRaysOfFourCells) {
  const int n = 7, L = 4, u = 41;
  const CircularDisc d = ComputeCircularDisc(n, L, 2, u);
  // L even: four bands of odd sectors, the even sectors of bands 2 and 4 as letter cells, band 3
  // blank, band 1 not painted.
  int letters = 0, blanks = 0;
  for (const auto& c : d.cells) (c.letter ? letters : blanks)++;
  EXPECT_EQ(letters, 6 * n);
  EXPECT_EQ(blanks, n);
  for (const auto& c : d.cells) EXPECT_FALSE(c.band == 1 && c.sector % 2 == 0);
  // Odd sectors come first.
  EXPECT_EQ(d.cells.front().sector % 2, 1);
  EXPECT_EQ(d.cells.back().sector % 2, 0);
  // Every vertex lies inside the disc of radius n·u around its centre.
  for (const auto& c : d.cells)
    for (const auto& p : c.outline) {
      const double r = std::hypot(p.x - n * u, p.y - n * u);
      EXPECT_LE(r, n * u + 1);
    }
  // Letter positions: one per letter cell, at band I and column sector + 1.
  std::set<std::pair<int, int>> placed;
  for (int I = 1; I <= kMaxBands; ++I)
    for (int k = 1; k <= kMaxDiscColumns; ++k)
      if (d.position[I][k] != DiscPoint{}) placed.insert({I, k});
  EXPECT_EQ(placed.size(), static_cast<size_t>(6 * n));
  EXPECT_TRUE(placed.count({1, 2}));   // band 1, sector 1
  EXPECT_FALSE(placed.count({1, 3}));  // band 1, sector 2: not painted
  EXPECT_FALSE(placed.count({3, 3}));  // band 3, sector 2: blank
}

TEST(CircularDiscTest, NumbersRunClockwiseFromTheTopmostRay) {
  for (int n : {7, 12, 24}) {
    SCOPED_TRACE(n);
    const int L = 4, u = 24;
    const CircularDisc d = ComputeCircularDisc(n, L, 2, u);
    ASSERT_EQ(d.numberCentres.size(), static_cast<size_t>(2 * n));
    // Number 1 is the topmost ray start: no outer cell stands higher.
    int top = d.numberCentres[0].y;
    for (const auto& p : d.numberCentres) EXPECT_GE(p.y, top);
    double previous = -1;
    const double first = AngleFromTop(d.numberCentres[0], n * u, n * u);
    for (const auto& p : d.numberCentres) {
      double a = AngleFromTop(p, n * u, n * u) - first;
      if (a < -1e-9) a += 2 * std::numbers::pi;
      EXPECT_GT(a, previous);
      previous = a;
    }
  }
}

}  // namespace
}  // namespace zg
