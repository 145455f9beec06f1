#include "render/puzzle_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "base/codepage.h"
#include "fill/cyclo_fill.h"
#include "fill/fillword_state.h"
#include "generators/circular_layout.h"
#include "generators/cyclo_generator.h"
#include "model/alphabet.h"
#include "model/grid.h"
#include "model/settings.h"
#include "render/picture_export.h"
#include "words/definition_list.h"
#include "words/key_word.h"

namespace zg {
namespace {

struct PictureTest : ::testing::Test {
  Grid grid;
  Settings settings;
  DefinitionList defs;
  Alphabet alphabet;

  void letters(int x1, int x2, int y, const char* word = nullptr) {
    for (int x = x1; x <= x2; ++x) {
      grid.CellKind(x, y) = kLetterCell;
      if (word) grid.CellLetter(x, y) = Cp(word)[x - x1];
    }
  }
  // The picture replayed at half its recorded size.
  QImage render(const PuzzlePicture& p) {
    QImage image(p.frame.width / 2, p.frame.height / 2, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    PlayPicture(painter, p, QRectF(0, 0, image.width(), image.height()));
    return image;
  }
  // The pixel at a point of the picture given in recorded units.
  static QColor at(const QImage& image, double x, double y) {
    EXPECT_TRUE(image.valid(int(x / 2), int(y / 2))) << x << " " << y;
    return image.pixelColor(int(x / 2), int(y / 2));
  }
  // Whether a dark (text) pixel lies in the rectangle of recorded units.
  static int darkPixels(const QImage& image, QRectF units) {
    int n = 0;
    for (int y = int(units.top() / 2); y < int(units.bottom() / 2); ++y)
      for (int x = int(units.left() / 2); x < int(units.right() / 2); ++x) {
        EXPECT_TRUE(image.valid(x, y)) << x << " " << y;
        if (!image.valid(x, y)) return -1;
        const QColor c = image.pixelColor(x, y);
        n += c.red() < 100 && c.green() < 100 && c.blue() < 100;
      }
    return n;
  }
};

TEST_F(PictureTest, FrameStartsTwoCellsBeforeTheFirstUsedCell) {
  struct Case {
    int first, last, x1, width, firstLeft;
  };
  // Default cell size 285: columns 20..29 make the frame 18..29, 12 cells wide, the first used
  // column one cell in. A puzzle in the field's first column starts at the edge, not cut off.
  for (Case c : {Case{20, 29, 18, 3420, 285}, Case{1, 5, 0, 1710, 0}, Case{2, 5, 0, 1710, 285},
                 Case{3, 5, 1, 1425, 285}}) {
    Grid g;
    for (int x = c.first; x <= c.last; ++x) g.CellKind(x, 10) = kLetterCell;
    const PictureFrame f = ComputePictureFrame(g, settings, true);
    EXPECT_EQ(f.x1, c.x1) << c.first;
    EXPECT_EQ(f.x2, c.last);
    EXPECT_EQ(f.width, c.width) << c.first;
    EXPECT_EQ((c.first - 1) * f.CS - f.X1, c.firstLeft) << c.first;
    // The last used column ends one cell before the right edge.
    EXPECT_EQ(c.last * f.CS - f.X1, f.width - f.CS) << c.first;
  }
  Grid g;
  for (int x = 20; x <= 29; ++x) g.CellKind(x, 10) = kLetterCell;
  PuzzlePicture p;
  BuildPuzzlePicture(g, defs, settings, alphabet, CodePage::Cp1251, {}, p);
  EXPECT_EQ(p.width, 684);
}

TEST_F(PictureTest, AnswerBandFollowsTheTypeAndTheSetting) {
  for (int x = 5; x <= 9; ++x) grid.CellKind(x, 5) = kLetterCell;
  grid.ArrowCode(4, 5) = 1;
  for (const char* type : {gridtype::kCross, gridtype::kScan}) {
    grid.GridType = type;
    const PictureFrame with = ComputePictureFrame(grid, settings, true);
    const PictureFrame without = ComputePictureFrame(grid, settings, false);
    EXPECT_GT(with.height, with.gridHeight) << type;
    // A scanword without its key ends one cell below the grid; a classic keeps the band.
    EXPECT_EQ(without.height == without.gridHeight, grid.GridType == gridtype::kScan) << type;
  }
  // The scanword's question cell at column 4 is part of the frame.
  EXPECT_EQ(ComputePictureFrame(grid, settings, true).x1, 2);
}

TEST_F(PictureTest, ClassicShowsBlocksCellsAndKeyButNotOutside) {
  // A 3 × 3 square with a block in its centre, at columns and rows 5..7.
  letters(5, 7, 5, "кот");
  letters(5, 7, 7, "рис");
  grid.CellKind(5, 6) = kLetterCell, grid.CellLetter(5, 6) = Cp("о")[0];
  grid.CellKind(7, 6) = kLetterCell, grid.CellLetter(7, 6) = Cp("у")[0];
  PuzzlePicture p;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {}, p);
  const QImage image = render(p);
  const PictureFrame& f = p.frame;
  auto centre = [&](int x, int y) { return QPointF((x - 0.5) * f.CS - f.X1, (y - 0.5) * f.CS - f.Y1); };
  const QPointF block = centre(6, 6), cell = centre(5, 7), outside = centre(4, 4);
  EXPECT_EQ(at(image, block.x(), block.y()), QColor(192, 192, 192));
  EXPECT_EQ(at(image, cell.x(), cell.y()), QColor(Qt::white));
  EXPECT_EQ(at(image, outside.x(), outside.y()), QColor(Qt::white));
  // The number 1 in the first cell's corner, none in the middle of an empty answer cell.
  EXPECT_GT(darkPixels(image, QRectF(4 * f.CS - f.X1, 4 * f.CS - f.Y1, f.CS / 2, f.CS / 2)), 0);
  EXPECT_EQ(darkPixels(image, QRectF(cell.x() - 60, cell.y() - 60, 120, 120)), 0);
  // The key below: the block is black, the letter cells hold their capitals.
  const int ytop = f.Y2 - f.Y1 + 2 * f.CS;
  auto keyCell = [&](int x, int y) { return QRectF((x - 1 - f.x1) * 75, (y - 1 - f.y1) * 75 + ytop, 75, 75); };
  EXPECT_EQ(at(image, keyCell(6, 6).center().x(), keyCell(6, 6).center().y()), QColor(Qt::black));
  EXPECT_GT(darkPixels(image, keyCell(5, 5).adjusted(8, 8, -8, -8)), 0);
  EXPECT_EQ(darkPixels(image, keyCell(4, 4)), 0);  // outside: not drawn

  // Without the key the band holds nothing.
  PuzzlePicture bare;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {.answerKey = false}, bare);
  const QImage plain = render(bare);
  EXPECT_EQ(darkPixels(plain, QRectF(0, ytop - 75, f.width, f.height - ytop + 75)), 0);
}

TEST_F(PictureTest, ScanwordQuestionsStayInsideTheirCells) {
  grid.GridType = gridtype::kScan;
  // Two question cells in column 3 with answers across, rows 3 and 4.
  const char* questions[] = {"Столица государства на берегу Балтийского моря",
                             "Очень длинное определение, которое никак не поместится в клетку целиком без уменьшения"};
  for (int row = 3; row <= 4; ++row) {
    grid.ArrowCode(3, row) = 1;
    letters(4, 8, row, "ааааа");
    DefinitionEntry& e = defs.entries[++defs.EntryCount];
    e.definition = Cp(questions[row - 3]);
    e.questionX = 3, e.questionY = row, e.arrow = 1;
  }
  PuzzlePicture p;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {.answerKey = false}, p);
  const QImage image = render(p);
  const PictureFrame& f = p.frame;
  for (int row = 3; row <= 4; ++row) {
    const QRectF cell(2 * f.CS - f.X1, (row - 1) * f.CS - f.Y1, f.CS, f.CS);
    EXPECT_GT(darkPixels(image, cell.adjusted(6, 6, -6, -6)), 200) << row;
    // Nothing dark in the answer cells beside it (the arrow is blue).
    for (int x = 4; x <= 8; ++x)
      EXPECT_EQ(darkPixels(image, QRectF((x - 1) * f.CS - f.X1 + 8, (row - 1) * f.CS - f.Y1 + 8, f.CS - 16, f.CS - 16)), 0)
          << x << " " << row;
  }
  // Above and below the question cells no text ran out of them.
  EXPECT_EQ(darkPixels(image, QRectF(2 * f.CS - f.X1, 1 * f.CS - f.Y1, f.CS, f.CS - 8)), 0);
  EXPECT_EQ(darkPixels(image, QRectF(2 * f.CS - f.X1, 4 * f.CS - f.Y1 + 8, f.CS, f.CS - 16)), 0);
  // The arrow of code 1 points into the first answer cell, in the arrow colour.
  int blue = 0;
  for (int y = (2 * f.CS - f.Y1) / 2; y < (3 * f.CS - f.Y1) / 2; ++y)
    for (int x = (3 * f.CS - f.X1) / 2; x < (3 * f.CS - f.X1 + f.CS / 2) / 2; ++x) {
      const QColor c = image.pixelColor(x, y);
      blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
    }
  EXPECT_GT(blue, 20);
}


TEST_F(PictureTest, HexRingMarkerFacesTheCellOfTheWordsFirstLetter) {
  // One ring of six hexagons around (5, 5); its word's first letter stands where RingLetter puts
  // it for the slot's rotation, and the marker on the centre cell's side points at that cell.
  grid.GridType = gridtype::kCyclo6;
  grid.CellKind(5, 5) = kLetterCell;
  for (int k = 1; k <= 6; ++k) grid.CellKind(5 + kRing6Offsets[k].dx, 5 + kRing6Offsets[k].dy) = kLetterCell;
  grid.SlotCount = 1;
  grid.WordSlot[1].x = 5, grid.WordSlot[1].y = 5;
  const std::string word = Cp("абвгде");
  for (int r = 1; r <= 6; ++r) {
    grid.SlotRotation[1] = static_cast<uint8_t>(r);
    PuzzlePicture p;
    BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {}, p);
    const PictureFrame& f = p.frame;
    ASSERT_FALSE(p.frame.answerKey);  // no key under a six-cell cyclocrossword
    const QImage image = render(p);
    auto centre = [&](int x, int y) {
      return QPointF(x * f.CS - f.X1, y * f.Hh + (x % 2 ? (3 * f.Hh) / 2 : f.Hh) - f.Y1);
    };
    // The silver of the marker, in picture units.
    QPointF sum;
    int silver = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == QColor(192, 192, 192)) sum += QPointF(2 * x, 2 * y), ++silver;
    ASSERT_GT(silver, 20) << r;
    const QPointF marker = sum / silver;
    int nearest = 0;
    double best = 1e9;
    for (int k = 1; k <= 6; ++k) {
      const QPointF d = centre(5 + kRing6Offsets[k].dx, 5 + kRing6Offsets[k].dy) - marker;
      if (const double dist = std::hypot(d.x(), d.y()); dist < best) best = dist, nearest = k;
    }
    EXPECT_EQ(RingLetter(RingKind::Hex6, word, r, nearest), word[0]) << "rotation " << r;
    // Every hexagon lies inside the picture, and the ring number stands in the centre cell.
    for (int k = 0; k <= 6; ++k) {
      const QPointF c = centre(5 + kRing6Offsets[k].dx, 5 + kRing6Offsets[k].dy);
      EXPECT_GE(c.x() - (2 * f.CS) / 3, 0);
      EXPECT_GE(c.y() - f.Hh / 2, 0);
      EXPECT_LE(c.x() + (2 * f.CS) / 3, f.width);
      EXPECT_LE(c.y() + f.Hh / 2, f.height);
    }
    const QPointF middle = centre(5, 5);
    EXPECT_GT(darkPixels(image, QRectF(middle.x() - 60, middle.y() - 60, 120, 120)), 0) << r;
  }
}

TEST_F(PictureTest, LinearDefinitionBoxesAboveAndBelowTheLineStayInThePicture) {
  grid.GridType = gridtype::kLineClass;
  letters(20, 30, 25, "корабликось");
  // Slot 1 (odd) has its box above the line, slot 2 (even) below it.
  grid.SlotCount = 3;
  grid.WordSlot[1].x = 20, grid.WordSlot[1].y = 25, grid.WordSlot[1].length = 7, grid.WordSlot[1].direction = 'G';
  grid.WordSlot[2].x = 26, grid.WordSlot[2].y = 25, grid.WordSlot[2].length = 5, grid.WordSlot[2].direction = 'G';
  grid.WordSlot[3].x = 27, grid.WordSlot[3].y = 25, grid.WordSlot[3].length = 3, grid.WordSlot[3].direction = 'G';
  // The third, in a box three cells wide, is far longer than the box holds at its size.
  for (const char* text : {"Небольшое судно", "Тёмная густая ночь",
                           "Длинное определение слова из трёх букв, которое занимает гораздо больше места, чем "
                           "есть в его узкой рамке над строкой, и потому написано меньшим шрифтом, чтобы не выйти "
                           "за её края и не закрыть соседние рамки и клетки строки"})
    defs.entries[++defs.EntryCount].definition = Cp(text);
  PuzzlePicture p;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {.answerKey = false}, p);
  const PictureFrame& f = p.frame;
  const QImage image = render(p);
  const double above = 21 * f.CS - f.Y1, below = 28 * f.CS - f.Y1;
  // Both boxes and a cell of margin fit the picture; their outer edges are drawn.
  EXPECT_GE(above, f.CS);
  EXPECT_LE(below + f.CS, f.gridHeight);
  EXPECT_GT(darkPixels(image, QRectF(20 * f.CS - f.X1, above - 6, f.CS, 12)), 0);
  EXPECT_GT(darkPixels(image, QRectF(27 * f.CS - f.X1, below - 8, f.CS, 12)), 0);
  // Each definition is written inside its own box.
  EXPECT_GT(darkPixels(image, QRectF(19 * f.CS - f.X1 + 10, above + 10, 7 * f.CS - 20, 3 * f.CS - 20)), 50);
  EXPECT_GT(darkPixels(image, QRectF(25 * f.CS - f.X1 + 10, 25 * f.CS - f.Y1 + 10, 5 * f.CS - 20, 3 * f.CS - 20)), 50);
  // The long one stays inside its box: nothing above it, nothing in the line's cells below it.
  const QRectF third(26 * f.CS - f.X1, above, 3 * f.CS, 3 * f.CS);
  EXPECT_GT(darkPixels(image, third.adjusted(10, 10, -10, -10)), 200);
  EXPECT_EQ(darkPixels(image, QRectF(third.left(), 0, third.width(), above - 8)), 0);
  for (int x = 27; x <= 29; ++x)
    EXPECT_EQ(darkPixels(image, QRectF((x - 1) * f.CS - f.X1 + 10, 24 * f.CS - f.Y1 + 10, f.CS - 20, f.CS - 20)), 0) << x;
}

TEST_F(PictureTest, CircularGridShowsItsDiscEmptyAndTheAnswersInASmallerDisc) {
  grid.GridType = gridtype::kCircular;
  grid.RayCount = 8, grid.RayLength = 4, grid.BandOffset = 2;
  EncodeCircularMatrix(grid, 8, 4);
  for (int s = 1; s <= 8; ++s) {
    for (CellPos c : RayCells(8, 4, s)) grid.CellLetter(c.x, c.y) = Cp("ж")[0];
    for (CellPos c : RingCells(8, 4, s)) grid.CellLetter(c.x, c.y) = Cp("ж")[0];
  }
  PuzzlePicture p;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {}, p);
  const PictureFrame& f = p.frame;
  const QImage image = render(p);
  // Where the picture puts a disc of cell size u: its letter cells start one cell u in.
  auto placed = [](const CircularDisc& d, int u, int top) {
    int l = 1 << 30, t = 1 << 30;
    for (const DiscCell& c : d.cells)
      if (c.letter)
        for (const DiscPoint& q : c.outline) l = std::min(l, q.x), t = std::min(t, q.y);
    return QPointF(u - l, top - t);
  };
  const CircularDisc disc = ComputeCircularDisc(8, 4, 2, f.CS);
  const QPointF shift = placed(disc, f.CS, f.CS);
  int outlines = 0;
  for (const DiscCell& c : disc.cells)
    for (const DiscPoint& q : c.outline) {
      EXPECT_GE(q.x + shift.x(), 0);
      EXPECT_LE(q.y + shift.y(), f.gridHeight);
      outlines += c.letter && darkPixels(image, QRectF(q.x + shift.x() - 6, q.y + shift.y() - 6, 12, 12)) > 0;
    }
  EXPECT_GT(outlines, 100);
  // The solver's disc holds no letter; the answer disc below has one in each cell.
  const std::vector<DiscLetter> letters = DiscLetters(grid, disc);
  // Every letter cell of the disc gets its letter, once.
  size_t letterCells = 0;
  for (const DiscCell& c : disc.cells) letterCells += c.letter;
  EXPECT_EQ(letters.size(), letterCells);
  for (const DiscLetter& l : letters)
    EXPECT_EQ(darkPixels(image, QRectF(l.centre.x + shift.x() - 20, l.centre.y + shift.y() - 20, 40, 40)), 0);
  const int keyCell = f.CS / 2;
  const CircularDisc key = ComputeCircularDisc(8, 4, 2, keyCell);
  const QPointF keyShift = placed(key, keyCell, (f.Y2 - f.Y1) + 2 * f.CS);
  for (const DiscLetter& l : DiscLetters(grid, key)) {
    EXPECT_GT(darkPixels(image, QRectF(l.centre.x + keyShift.x() - 20, l.centre.y + keyShift.y() - 20, 40, 40)), 0);
    EXPECT_LE(l.centre.y + keyShift.y(), f.height);
  }
}

TEST_F(PictureTest, KeyWordNumbersStandInTheirCellsAndTheLineBelowTheGrid) {
  letters(5, 9, 5, "капот");
  settings.setText("Edit8", Cp("кот"));
  settings.setText("Edit9", Cp("домашнее животное"));
  KeyWordCells cells;
  cells.length = 3, cells.placed = true;
  const int columns[] = {5, 8, 9};  // к, о (the second), т
  for (int b = 1; b <= 3; ++b) {
    cells.letters[b].count = 1, cells.letters[b].chosen = 1;
    cells.letters[b].cells[1] = {columns[b - 1], 5};
  }
  PuzzlePicture p;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {.answerKey = false, .keyWord = &cells}, p);
  const PictureFrame& f = p.frame;
  const QImage image = render(p);
  // A number in each chosen cell, from one third in; none in the cells not chosen.
  for (int x = 5; x <= 9; ++x) {
    const QRectF cell((x - 1) * f.CS - f.X1 + f.CS / 3 - 10, 4 * f.CS - f.Y1 + f.CS / 3 - 10, f.CS / 2, f.CS / 2);
    const bool chosen = x == 5 || x == 8 || x == 9;
    EXPECT_EQ(darkPixels(image, cell) > 0, chosen) << x;
    // The number stays inside its cell.
    EXPECT_EQ(darkPixels(image, QRectF((x - 1) * f.CS - f.X1 + 8, 5 * f.CS - f.Y1 + 8, f.CS - 16, f.CS - 16)), 0) << x;
  }
  // The key word and its definition on one line below the grid, inside the picture.
  const double line = f.Y2 - f.Y1 + 2 * f.CS - 100;
  EXPECT_GT(darkPixels(image, QRectF(0, line, f.width, 100)), 100);
  EXPECT_LE(line + 100, f.height);
}

TEST_F(PictureTest, EstonianNumbersStandAtTheWordStartsOfAGridReadFromAFile) {
  // Two rows of three letters, an across word in each and a down word in the first column. A grid
  // read from a file has crossing marks (2) in CrossMark, not the fill's word starts.
  grid.GridType = gridtype::kEstonian;
  letters(5, 7, 5, "кот");
  letters(5, 7, 6, "оса");
  auto slot = [&](int k, int x, int y, char d, int length) {
    grid.WordSlot[k].x = x, grid.WordSlot[k].y = y, grid.WordSlot[k].direction = d, grid.WordSlot[k].length = length;
  };
  grid.SlotCount = 3;
  slot(1, 5, 5, 'G', 3);
  slot(2, 5, 6, 'G', 3);
  slot(3, 5, 5, 'H', 2);
  for (int x = 5; x <= 7; ++x)
    for (int y = 5; y <= 6; ++y) grid.CrossMark(x, y) = 2;
  PuzzlePicture p;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {.answerKey = false}, p);
  const PictureFrame& f = p.frame;
  const QImage image = render(p);
  auto corner = [&](int x, int y) { return QRectF((x - 1) * f.CS - f.X1 + 20, (y - 1) * f.CS - f.Y1 + 20, 60, 60); };
  EXPECT_GT(darkPixels(image, corner(5, 5)), 0);
  EXPECT_GT(darkPixels(image, corner(5, 6)), 0);
  for (int x = 6; x <= 7; ++x)
    for (int y = 5; y <= 6; ++y) EXPECT_EQ(darkPixels(image, corner(x, y)), 0) << x << " " << y;
  // Columns 6 and 7 are joined by the across words only: a thick line between the rows there,
  // none in column 5, which the down word joins.
  auto between = [&](int x) { return QRectF((x - 1) * f.CS - f.X1 + 40, 5 * f.CS - f.Y1 - 14, f.CS - 80, 30); };
  auto thick = [&](int x) {
    int dark = 0;
    const QRectF r = between(x);
    for (int y = int(r.top() / 2); y < int(r.bottom() / 2); ++y) dark += image.pixelColor(int(r.center().x() / 2), y).value() < 100;
    return dark;
  };
  // The thick line is 15 units (7 pixels here), a cell's outline 5.
  EXPECT_GE(thick(6), 6);
  EXPECT_LE(thick(5), 3);
}

TEST_F(PictureTest, FillwordKeyShowsWhereEachWordRuns) {
  // A 3 x 2 fillword: "кот" along the top row, "рис" back along the bottom row from the right.
  grid.GridType = gridtype::kFillword;
  letters(5, 7, 5, "кот");
  letters(5, 7, 6, "сир");
  FillwordState state;
  state.FillwordCount = 2;
  for (int i = 1; i <= 3; ++i) {
    state.WordPath[1][i] = {static_cast<uint8_t>(4 + i), 5};
    state.WordPath[2][i] = {static_cast<uint8_t>(8 - i), 6};
  }
  PuzzlePicture with, without;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {.fillword = &state}, with);
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {}, without);
  const PictureFrame& f = with.frame;
  auto bluish = [&](const QImage& image, int x, int y) {
    const int ytop = f.Y2 - f.Y1 + 2 * f.CS;
    // Between the letter and the cell's side, where only a path can be.
    const QRectF r((x - 1 - f.x1) * 75 + 4, (y - 1 - f.y1) * 75 + ytop + 30, 12, 14);
    int n = 0;
    for (int py = int(r.top() / 2); py < int(r.bottom() / 2); ++py)
      for (int px = int(r.left() / 2); px < int(r.right() / 2); ++px) {
        const QColor c = image.pixelColor(px, py);
        n += c.blue() > c.red() + 40;
      }
    return n;
  };
  const QImage a = render(with), b = render(without);
  for (int x = 6; x <= 7; ++x)
    for (int y = 5; y <= 6; ++y) {
      EXPECT_GT(bluish(a, x, y), 0) << x << " " << y;
      EXPECT_EQ(bluish(b, x, y), 0) << x << " " << y;
    }
  // Paths of another grid (a cell that is no letter cell here) are not drawn.
  state.WordPath[2][3] = {9, 9};
  PuzzlePicture stale;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {.fillword = &state}, stale);
  EXPECT_EQ(bluish(render(stale), 6, 5), 0);
}

}  // namespace
}  // namespace zg
