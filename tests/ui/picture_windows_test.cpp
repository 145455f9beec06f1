// The picture viewer ("Просмотр рисунков") and "Добавление рисунков" over a home holding the
// shipped picture base.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <fstream>

#include "base/codepage.h"
#include "base/textfile.h"
#include "generators/grid_types.h"
#include "desktop_fixture.h"
#include "render/picture_export.h"
#include "ui/picture_add_window.h"
#include "ui/picture_viewer_window.h"
#include "ui/preview_window.h"
#include "ui/qt_text.h"
#include "words/picture_base.h"

namespace zg::testing {
namespace {

class PictureWindowsTest : public DesktopTest {
 protected:
  PictureWindowsTest() {
    homeFiles.push_back("DB.dat");
    homeFiles.push_back("DB.pic");
  }
  template <typename W>
  W* window(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == objectName)
        if (auto* typed = qobject_cast<W*>(w)) return typed;
    return nullptr;
  }
  PictureViewerWindow* viewer() { return window<PictureViewerWindow>("TPicView"); }
  PictureAddWindow* adder() { return window<PictureAddWindow>("TPicAdd"); }
  std::string writeHomeFile(const std::string& name, const std::string& bytes) {
    const std::string path = (home / name).string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
};

TEST_F(PictureWindowsTest, ViewerListsTheBaseAndFitsTheChosenPicture) {
  start();
  trigger("N67");
  PictureViewerWindow* v = viewer();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->isVisible());
  auto* list = v->findChild<QListWidget*>("ListBox1");
  auto* image = v->findChild<QLabel*>("Image1");
  ASSERT_TRUE(list && image);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->count(), v->base().index.count());
  const auto found = list->findItems(Qs("франция"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  list->setCurrentItem(found[0]);
  // A 4:3 flag in the 240 × 240 area: 240 × 180, centred at (176, 46).
  EXPECT_EQ(image->geometry(), QRect(176, 46, 240, 180));
  ASSERT_FALSE(image->pixmap().isNull());
  const QImage shown = image->pixmap().toImage();
  // The French flag: blue, white and red from left to right.
  const QColor left = shown.pixelColor(shown.width() / 6, shown.height() / 2);
  const QColor right = shown.pixelColor(shown.width() * 5 / 6, shown.height() / 2);
  EXPECT_GT(left.blue(), 100);
  EXPECT_LT(left.red(), 100);
  EXPECT_GT(right.red(), 200);
  EXPECT_LT(right.blue(), 100);
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(PictureWindowsTest, DamagedBaseIsToldAndHidesTheList) {
  homeFiles = {"cross.cfg", "language.dat", "wordswin.dct", "blacklist.txt", "proverbs.voc", "DB.pic"};
  start();
  std::string index;
  ASSERT_TRUE(ReadFile(std::string(ZAGADNIK_DATA) + "/DB.dat", index));
  index[index.size() - 1] ^= 0x40;  // the check record's size
  writeHomeFile("DB.dat", index);
  trigger("N67");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].text.find((home / "DB.dat").string() + "» испорчен: контрольная запись"),
            std::string::npos)
      << shell.messages[0].text;
  EXPECT_FALSE(viewer()->findChild<QListWidget*>("ListBox1")->isVisible());
  EXPECT_FALSE(viewer()->findChild<QLabel*>("Image1")->isVisible());

  // A mended base reads at the next "Просмотр рисунков", the window still open.
  index[index.size() - 1] ^= 0x40;
  writeHomeFile("DB.dat", index);
  trigger("N67");
  EXPECT_EQ(shell.messages.size(), 1u);
  auto* list = viewer()->findChild<QListWidget*>("ListBox1");
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->count(), viewer()->base().index.count());
  EXPECT_GT(list->count(), 100);
}

TEST_F(PictureWindowsTest, AddedPictureJoinsTheBaseAndTheOpenViewer) {
  start();
  PictureBase before;
  std::string error;
  ASSERT_TRUE(OpenPictureBase(home.string(), before, error)) << error;
  trigger("N67");
  trigger("N69");
  PictureAddWindow* a = adder();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isVisible());
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\"><rect width=\"30\" height=\"40\" "
      "fill=\"green\"/></svg>";
  const std::string path = writeHomeFile("Ёлка.svg", svg);
  ASSERT_TRUE(a->chooseFile(Qs(path)));
  // The file's name is proposed in small letters.
  EXPECT_EQ(a->findChild<QLineEdit*>("Edit1")->text(), Qs("ёлка"));
  a->findChild<QPushButton*>("Button2")->click();
  EXPECT_TRUE(shell.messages.empty()) << shell.messages[0].text;

  PictureBase after;
  ASSERT_TRUE(OpenPictureBase(home.string(), after, error)) << error;
  ASSERT_EQ(after.index.count(), before.index.count() + 1);
  EXPECT_EQ(ToUtf8(after.index.names.back()), "ёлка");
  std::string bytes;
  ASSERT_TRUE(after.read(after.index.count() - 1, bytes, error)) << error;
  EXPECT_EQ(bytes, svg);
  // The pictures that were there read as before.
  for (int k : {0, before.index.count() - 1}) {
    std::string old, now;
    ASSERT_TRUE(before.read(k, old, error) && after.read(k, now, error)) << error;
    EXPECT_EQ(now, old);
  }
  EXPECT_EQ(viewer()->findChild<QListWidget*>("ListBox1")->count(), after.index.count());

  // The same name again, and a file that is no picture, are refused and told.
  EXPECT_FALSE(a->add());
  EXPECT_TRUE(shell.saw("«ёлка» уже есть в базе рисунков"));
  EXPECT_FALSE(a->chooseFile(Qs(writeHomeFile("notes.svg", "просто текст"))));
  EXPECT_TRUE(shell.saw("notes.svg"));
  EXPECT_FALSE(a->findChild<QPushButton*>("Button2")->isEnabled());
}

// "Просмотр" of a scanword whose answer is a country draws the flag in its question cell once
// its row is marked "*"; a damaged base is told once and switches "Рисунки" off.
TEST_F(PictureWindowsTest, PreviewDrawsTheFlagOfAMarkedCountryAnswer) {
  start();
  Grid& g = ws().grid;
  g.GridType = gridtype::kScan;
  g.ArrowCode(3, 3) = 1;
  for (int x = 4; x <= 10; ++x) g.CellKind(x, 3) = kLetterCell;
  DefinitionEntry& e = ws().definitions.entries[++ws().definitions.EntryCount];
  e.answer = Cp("Франция");
  e.definition = Cp("Страна в Европе");
  e.questionX = 3, e.questionY = 3, e.arrow = 1;
  ws().definitionsWindow.columnCount = 4;
  // Column 1: the answer has a picture; column 0: the user's double click lets it be shown.
  ws().definitionsWindow.rows = {{}, {"*", "*", "Франция", "Страна в Европе"}};
  auto* preview = qobject_cast<PreviewWindow*>(main().windows().preview.data());
  ASSERT_NE(preview, nullptr);

  // The share of the flag's blue in the left third of the question cell.
  auto blueInCell = [&] {
    const PuzzlePicture& p = preview->picture();
    QImage image(p.frame.width / 5, p.frame.height / 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PlayPicture(painter, p, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    const PictureFrame& f = p.frame;
    const int left = (2 * f.CS - f.X1) / 5, top = (2 * f.CS - f.Y1) / 5, side = f.CS / 5;
    int blue = 0;
    for (int y = top + side / 3; y < top + 2 * side / 3; ++y)
      for (int x = left + 4; x < left + side / 3; ++x) {
        const QColor c = image.pixelColor(x, y);
        blue += c.blue() > 100 && c.red() < 60;
      }
    return blue;
  };
  ws().settings.setFlag("CheckBox42", true);
  ShowPuzzlePicture(ws(), preview);
  EXPECT_GT(blueInCell(), 20);
  ws().definitionsWindow.rows[1][0] = "";
  ShowPuzzlePicture(ws(), preview);
  EXPECT_EQ(blueInCell(), 0);
  EXPECT_TRUE(shell.messages.empty());

  ws().definitionsWindow.rows[1][0] = "*";
  writeHomeFile("DB.pic", "short");
  ShowPuzzlePicture(ws(), preview);
  EXPECT_EQ(blueInCell(), 0);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].text.find("DB.pic» испорчен"), std::string::npos) << shell.messages[0].text;
  EXPECT_FALSE(ws().settings.flag("CheckBox42"));
  ShowPuzzlePicture(ws(), preview);
  EXPECT_EQ(shell.messages.size(), 1u);
}

}  // namespace
}  // namespace zg::testing
