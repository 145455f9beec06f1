/*
 * Lists the names in the picture base and draws the chosen one. Each show event rereads the index
 * into base_ and refills the list; a row change then loads that picture through base_, so list
 * rows must stay in the order of the index names.
 */
#include "ui/picture_viewer_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <cmath>

#include "base/shell.h"
#include "render/base_picture.h"
#include "ui/qt_text.h"

namespace zg {

namespace {
constexpr int kArea = 240;
constexpr int kAreaLeft = 176, kAreaTop = 16;
}  // namespace

PictureViewerWindow::PictureViewerWindow(const std::string& homeDir, Shell& shell, QWidget* parent)
    : ToolWindow("TPicView", "Просмотр рисунков", 427, 273, parent), homeDir_(homeDir), shell_(shell) {
  setFixedSize(427, 273);
  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  list_->setGeometry(16, 16, 145, 241);
  image_ = new QLabel(this);
  image_->setObjectName("Image1");
  image_->setGeometry(kAreaLeft, kAreaTop, kArea, kArea);
  image_->setScaledContents(true);
  image_->setAttribute(Qt::WA_TranslucentBackground);
  // The row is -1 when nothing is current, and no picture is loaded then.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) showPicture(row);
  });
}

void PictureViewerWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  readIndex();
}

bool PictureViewerWindow::readIndex() {
  // Signals are blocked so that emptying the list does not call showPicture() while base_ still
  // holds the old index.
  list_->blockSignals(true);
  list_->clear();
  list_->blockSignals(false);
  image_->clear();
  std::string error;
  if (!OpenPictureBase(homeDir_, base_, error)) {
    list_->hide();
    image_->hide();
    shell_.message(MessageKind::Error, error);
    return false;
  }
  list_->show();
  image_->show();
  // Filling is silent too, so it does not load a picture by itself.
  list_->blockSignals(true);
  for (const std::string& name : base_.index.names) list_->addItem(FromCore(name));
  list_->blockSignals(false);
  return true;
}

bool PictureViewerWindow::showPicture(int row) {
  BasePicture picture;
  std::string error;
  if (!LoadBasePicture(base_, row, picture, error)) {
    image_->clear();
    shell_.message(MessageKind::Error, error);
    return false;
  }
  // Fitted into the area, its longer side 240 pixels, centred.
  const double w = std::abs(picture.size().width()), h = std::abs(picture.size().height());
  const double m = std::max(w, h);
  // For a 300 × 150 picture m is 300, giving 240 × 120; the label then sits at left 176 and top 16
  // + 60 = 76.
  const int width = static_cast<int>(std::nearbyint(w * kArea / m));
  const int height = static_cast<int>(std::nearbyint(h * kArea / m));
  image_->setGeometry(kAreaLeft + (kArea - width) / 2, kAreaTop + (kArea - height) / 2, width, height);
  // Rendered in device pixels: at a ratio of 2 the 240 × 120 picture is drawn at 480 × 240, and
  // the label's scaled contents fit it back.
  image_->setPixmap(QPixmap::fromImage(picture.image(QSize(width, height) * devicePixelRatio())));
  return true;
}

}  // namespace zg
