#include "ui/preview_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/codepage.h"
#include "model/alphabet.h"
#include "model/grid.h"
#include "model/settings.h"
#include "words/definition_list.h"

namespace zg {
namespace {

// The zoom rule: from the start eight left clicks reach 250 % and stay there; one right click
// gives 25 %, a second one leaves it there; the image follows the size it was shown at.
TEST(PreviewWindow, ClicksZoomInHalfStepsBetweenQuarterAndTwoAndAHalf) {
  PreviewWindow w;
  PuzzlePicture picture;
  picture.width = 400, picture.height = 300;
  w.setPicture(std::move(picture));
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.statusText(), "50 %");
  EXPECT_EQ(w.imageSize(), QSize(200, 150));
  for (int i = 0; i < 8; ++i) w.zoomClick(Qt::LeftButton);
  EXPECT_EQ(w.statusText(), "250 %");
  EXPECT_EQ(w.imageSize(), QSize(1000, 750));
  w.zoomClick(Qt::LeftButton);
  EXPECT_EQ(w.statusText(), "250 %");
  w.zoomClick(Qt::MiddleButton);
  EXPECT_EQ(w.statusText(), "250 %");
  w.hide();
  w.show();
  EXPECT_EQ(w.statusText(), "50 %");
  w.zoomClick(Qt::RightButton);
  EXPECT_EQ(w.statusText(), "25 %");
  w.zoomClick(Qt::RightButton);
  EXPECT_EQ(w.statusText(), "25 %");
  // Shown again, the base is the size the image had then (1000 × 750).
  EXPECT_EQ(w.imageSize(), QSize(500, 375));
}

// "Сохранить рисунок": the file's ending chooses its kind; a scanword's page carries its picture
// and its answers; WMF is refused with the kinds to use instead, and nothing is written.
TEST(PreviewWindow, SavesEveryOfferedKindAndRefusesWmfWithTheReason) {
  Grid grid;
  grid.GridType = gridtype::kScan;
  grid.ArrowCode(3, 3) = 1;
  DefinitionList defs;
  for (int x = 4; x <= 7; ++x) grid.CellKind(x, 3) = kLetterCell, grid.CellLetter(x, 3) = Cp("сыр")[(x - 4) % 3];
  DefinitionEntry& e = defs.entries[++defs.EntryCount];
  e.definition = Cp("Молочный продукт"), e.answer = Cp("сырс"), e.questionX = 3, e.questionY = 3, e.arrow = 1;
  Settings settings;
  Alphabet alphabet;
  PuzzlePicture picture;
  BuildPuzzlePicture(grid, defs, settings, alphabet, CodePage::Cp1251, {}, picture);
  PreviewWindow w;
  w.setPicture(std::move(picture));
  PageSource source;
  std::string error;
  ASSERT_TRUE(PageSourceOf(grid, defs, CodePage::Cp1251, source, error)) << error;
  w.setPageSource(std::move(source), "Сканворд недели");

  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray starts;   // the file's first bytes
    QByteArray holds;    // somewhere in it
  } cases[] = {
      {"a.bmp", "BM", ""},
      {"a.emf", QByteArray("\x01\x00\x00\x00", 4), " EMF"},
      {"a.HTM", "<!DOCTYPE html>", "<title>Сканворд недели</title>"},
      {"a.html", "<!DOCTYPE html>", "СЫРС"},
      {"a.svg", "<?xml", "Молочный"},
  };
  for (const Case& c : cases) {
    QString why;
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(w.savePicture(path, why)) << c.name << " " << why.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith(c.starts)) << c.name;
    EXPECT_TRUE(bytes.contains(c.holds)) << c.name;
  }
  for (const char* refused : {"a.wmf", "a.doc"}) {
    QString why;
    EXPECT_FALSE(w.savePicture(dir.filePath(refused), why)) << refused;
    EXPECT_TRUE(why.contains("EMF")) << why.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(refused))) << refused;
  }
}

}  // namespace
}  // namespace zg
