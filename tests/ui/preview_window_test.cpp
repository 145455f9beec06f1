#include "ui/preview_window.h"

#include <gtest/gtest.h>

#include <QApplication>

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

}  // namespace
}  // namespace zg
