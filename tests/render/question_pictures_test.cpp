/*
 * Renders a small two-question scanword into an image and counts pixels to check that a picture
 * from the picture base takes the place of a definition's text. The fixture makes a fresh base on
 * disk, opens it and fills the grid and the definition list. build() then lays out the puzzle into
 * the shared picture and paints it, and the pixel checks read the cell geometry from that
 * picture's frame, so they need a build() first. Other tests cover a truncated index file and the
 * operations made for the metafile export.
 */
#include "render/question_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "base/codepage.h"
#include "base/textfile.h"
#include "model/alphabet.h"
#include "model/grid.h"
#include "model/settings.h"
#include "render/metafile_export.h"
#include "render/picture_export.h"
#include "render/puzzle_picture.h"
#include "words/definition_list.h"
#include "words/picture_base.h"

namespace zg {
namespace {

// A green picture three units wide and four high.
const std::string kPortrait =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\"><rect width=\"30\" height=\"40\" "
    "fill=\"#00c000\"/></svg>";

struct QuestionPicturesTest : ::testing::Test {
  void SetUp() override {
    // The process id keeps test processes that run at once out of each other's directory. Tests
    // within one process share the path, so it is emptied before use.
    home = std::filesystem::temp_directory_path() / ("zg_question_pictures_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::string error;
    // The word goes in with a small letter while the answer below has a capital one, so the match
    // has to bridge the difference in case.
    ASSERT_TRUE(AddPictureToBase(home.string(), Cp("франция"), kPortrait, error)) << error;
    ASSERT_TRUE(OpenPictureBase(home.string(), base, error)) << error;
    // A scanword of two questions in column 3, answers across: "Франция" (in the base) in row
    // 3, "Италия" (not in it) in row 4.
    grid.GridType = gridtype::kScan;
    const char* answers[] = {"Франция", "Италия"};
    for (int row = 3; row <= 4; ++row) {
      grid.ArrowCode(3, row) = 1;
      for (int x = 4; x <= 10; ++x) grid.CellKind(x, row) = kLetterCell;
      // The count is raised before it serves as the index, so entries are filled from 1 and the
      // last one stands at EntryCount.
      DefinitionEntry& e = defs.entries[++defs.EntryCount];
      e.answer = Cp(answers[row - 3]);
      e.definition = Cp("Страна в Европе");
      e.questionX = 3, e.questionY = row, e.arrow = 1;
    }
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  QImage build(const PictureBase* pictures, const DefinitionRows* rows) {
    PictureOptions options;
    options.answerKey = false;
    options.pictures = pictures;
    options.definitionRows = rows;
    BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, options, picture);
    // One pixel stands for two recorded units. cellPixels() and the shape test divide their
    // coordinates by two for the same reason.
    QImage image(picture.frame.width / 2, picture.frame.height / 2, QImage::Format_RGB32);
    // Magenta counts neither as green nor as dark, so a spot the player leaves unpainted cannot
    // pass for picture or text.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    PlayPicture(painter, picture, QRectF(0, 0, image.width(), image.height()));
    return image;
  }
  // Counts of green (picture) and dark (text) pixels in the question cell of `row`.
  std::pair<int, int> cellPixels(const QImage& image, int row) const {
    const PictureFrame& f = picture.frame;
    int green = 0, dark = 0;
    // Row r runs from (r - 1)·CS - Y1 to r·CS - Y1, so row 3 starts at 2·CS - Y1. Six units, or
    // three pixels, are left out at each side to keep the cell's border lines out of the counts.
    for (int y = ((row - 1) * f.CS - f.Y1 + 6) / 2; y < (row * f.CS - f.Y1 - 6) / 2; ++y)
      for (int x = (2 * f.CS - f.X1 + 6) / 2; x < (3 * f.CS - f.X1 - 6) / 2; ++x) {
        const QColor c = image.pixelColor(x, y);
        // The picture's fill #00c000 is (0, 192, 0): it passes the green test and, with green at
        // 192, fails the dark one. Blended edge pixels may fall in neither count.
        green += c.green() > 150 && c.red() < 60 && c.blue() < 60;
        dark += c.red() < 100 && c.green() < 100 && c.blue() < 100;
      }
    return {green, dark};
  }

  std::filesystem::path home;
  PictureBase base;
  Grid grid;
  Settings settings;
  DefinitionList defs;
  Alphabet alphabet;
  // Holds the result of the last build(). An image must be checked before the next build(), or the
  // frame may no longer belong to it.
  PuzzlePicture picture;
};

TEST_F(QuestionPicturesTest, CountryAnswerShowsItsPictureInPlaceOfTheText) {
  DefinitionRows unmarked;
  unmarked.columnCount = 4;
  // Row 0 is left empty and the answers follow from row 1. The "*" in column 1 must not count as
  // the mark, which stands in column 0.
  unmarked.rows = {{}, {"", "*", "Франция", "Страна в Европе"}, {"", "", "Италия", "Страна в Европе"}};
  DefinitionRows marked = unmarked;
  marked.rows[1][0] = "*";
  DefinitionRows quoted = marked;
  quoted.rows[1][2] = "\"Франция\"";
  struct Case {
    const char* what;
    bool setting;
    const PictureBase* base;
    const DefinitionRows* rows;
    bool picture;
  } cases[] = {
      {"no rows of the answer", true, &base, nullptr, true},
      {"row marked * by a double click", true, &base, &marked, true},
      {"marked row with the word in quotes", true, &base, &quoted, true},
      {"row without the mark", true, &base, &unmarked, false},
      {"setting off", false, &base, nullptr, false},
      {"no base", true, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    // Set in every pass, because the settings object lives through the whole loop and would
    // otherwise keep the value of the case before.
    settings.setFlag("CheckBox42", c.setting);
    const QImage image = build(c.base, c.rows);
    const auto [green, dark] = cellPixels(image, 3);
    if (c.picture) {
      EXPECT_GT(green, 1000) << c.what;
      EXPECT_EQ(dark, 0) << c.what;
    } else {
      EXPECT_EQ(green, 0) << c.what;
      EXPECT_GT(dark, 50) << c.what;
    }
    // The answer without a picture keeps its text.
    const auto [green4, dark4] = cellPixels(image, 4);
    EXPECT_EQ(green4, 0) << c.what;
    EXPECT_GT(dark4, 50) << c.what;
  }
}

TEST_F(QuestionPicturesTest, PictureKeepsItsShapeCentredInsideTheField) {
  const QImage image = build(&base, nullptr);
  const PictureFrame& f = picture.frame;
  // Height CS - 2·FW, width three quarters of that, centred in the cell of column 3, row 3.
  const int h = f.CS - 2 * f.FW, w = (3 * h + 2) / 4;
  const int left = 2 * f.CS - f.X1 + (f.CS - w) / 2, top = 2 * f.CS - f.Y1 + (f.CS - h) / 2;
  auto isGreen = [&](int x, int y) {
    const QColor c = image.pixelColor(x / 2, y / 2);
    return c.green() > 150 && c.red() < 60 && c.blue() < 60;
  };
  // The probes stand six units inside the corners and eight units outside the sides, which leaves
  // room for rounding and blended edges. A picture stretched to a square would turn the left and
  // right probes green.
  EXPECT_TRUE(isGreen(left + 6, top + 6));
  EXPECT_TRUE(isGreen(left + w - 6, top + h - 6));
  EXPECT_FALSE(isGreen(left - 8, top + h / 2));
  EXPECT_FALSE(isGreen(left + w + 8, top + h / 2));
  EXPECT_FALSE(isGreen(left + w / 2, top - 8));
  EXPECT_FALSE(isGreen(left + w / 2, top + h + 8));
}

TEST_F(QuestionPicturesTest, DamagedBaseSwitchesThePicturesOffAndSaysWhy) {
  std::string index;
  ASSERT_TRUE(ReadFile((home / "DB.dat").string(), index));
  // One byte less is enough for the index to count as damaged.
  index.resize(index.size() - 1);
  ASSERT_TRUE(WriteFileAtomic((home / "DB.dat").string(), index));
  PictureBase opened;
  std::string warning;
  settings.setFlag("CheckBox42", true);
  EXPECT_EQ(PicturesForBuild(home.string(), settings, opened, warning), nullptr);
  EXPECT_FALSE(settings.flag("CheckBox42"));
  EXPECT_NE(warning.find("DB.dat» испорчен"), std::string::npos) << warning;

  // Without any base there is nothing to say, and the setting stays.
  std::filesystem::remove(home / "DB.dat");
  std::filesystem::remove(home / "DB.pic");
  settings.setFlag("CheckBox42", true);
  EXPECT_EQ(PicturesForBuild(home.string(), settings, opened, warning), nullptr);
  // The same string still held the text of the first call, so this also checks that the function
  // empties it.
  EXPECT_TRUE(warning.empty());
  EXPECT_TRUE(settings.flag("CheckBox42"));
}

}  // namespace
}  // namespace zg

namespace zg {
namespace {

// The EMF export replays the picture into simple operations: an SVG picture arrives as filled
// polygons, a PNG one as filled rectangles, both in the picture's colour inside the cell.
TEST_F(QuestionPicturesTest, MetafileOperationsCarryThePicture) {
  // Same proportions and colour as the SVG picture, so one expected area serves both rows.
  QImage png(30, 40, QImage::Format_RGB32);
  png.fill(QColor(0, 192, 0));
  QByteArray pngBytes;
  QBuffer buffer(&pngBytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(png.save(&buffer, "PNG"));
  std::string error;
  ASSERT_TRUE(AddPictureToBase(home.string(), Cp("италия"), pngBytes.toStdString(), error)) << error;
  // The base was opened in SetUp, before this picture was added, so it is opened again to take it
  // in.
  ASSERT_TRUE(OpenPictureBase(home.string(), base, error)) << error;
  build(&base, nullptr);
  const PictureFrame& f = picture.frame;
  const std::vector<DrawOp> ops = PictureOperations(picture, picture.width, picture.height);
  for (int row : {3, 4}) {
    // The question cell in nominal units (a fifth of the recorded ones).
    const QRectF cell(QPointF(2 * f.CS - f.X1, (row - 1) * f.CS - f.Y1) / 5.0, QSizeF(f.CS, f.CS) / 5.0);
    const DrawOp::Kind kind = row == 3 ? DrawOp::Polygon : DrawOp::Rect;
    double area = 0;
    // One picture may arrive as several operations, so their areas are added up. Only shapes that
    // lie wholly inside the cell count.
    for (const DrawOp& op : ops)
      if (op.kind == kind && op.filled && op.brush == QColor(0, 192, 0) && cell.contains(op.points.boundingRect()))
        area += op.points.boundingRect().width() * op.points.boundingRect().height();
    // Three quarters of the cell's inner square.
    const double inner = (f.CS - 2 * f.FW) / 5.0;
    // Accepts 0.65 to 0.85 of the inner square, so a picture stretched over the whole square, at
    // 1.0, fails.
    EXPECT_NEAR(area, inner * inner * 0.75, inner * inner * 0.1) << row;
  }
}

}  // namespace
}  // namespace zg
