/*
 * Lets the user pick a picture file, checks that it can be decoded, and stores it in the picture
 * base in the home directory under a typed name. Picking a file leads through chooseFile(), which
 * keeps the raw bytes in bytes_; add() later writes those bytes, so a file must be accepted before
 * anything can be added. Refusals go both to the status label and to the shell, and a successful
 * add emits pictureAdded().
 */
#include "ui/picture_add_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "base/shell.h"
#include "base/textfile.h"
#include "render/base_picture.h"
#include "ui/qt_text.h"
#include "words/picture_base.h"

namespace zg {

PictureAddWindow::PictureAddWindow(const std::string& homeDir, Shell& shell, QWidget* parent)
    : ToolWindow("TPicAdd", "Добавление рисунков", 480, 300, parent), homeDir_(homeDir), shell_(shell) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(Qs("Файл рисунка (SVG, PNG, EMF, WMF):"), this), 0, 0, 1, 2);
  file_ = new QLineEdit(this);
  file_->setObjectName("Edit2");
  file_->setReadOnly(true);
  auto* browse = new QPushButton(Qs("Выбрать…"), this);
  browse->setObjectName("Button1");
  grid->addWidget(file_, 1, 0);
  grid->addWidget(browse, 1, 1);
  grid->addWidget(new QLabel(Qs("Имя рисунка (слово-ответ, до 20 букв):"), this), 2, 0, 1, 2);
  name_ = new QLineEdit(this);
  name_->setObjectName("Edit1");
  name_->setMaxLength(kMaxPictureName);
  grid->addWidget(name_, 3, 0, 1, 2);
  image_ = new QLabel(this);
  image_->setObjectName("Image1");
  image_->setFixedSize(160, 120);
  image_->setAlignment(Qt::AlignCenter);
  image_->setFrameShape(QFrame::StyledPanel);
  grid->addWidget(image_, 4, 0, Qt::AlignLeft);
  auto* buttons = new QHBoxLayout;
  addButton_ = new QPushButton(Qs("Добавить"), this);
  addButton_->setObjectName("Button2");
  // Stays disabled until chooseFile() has accepted a file.
  addButton_->setEnabled(false);
  auto* close = new QPushButton(Qs("Закрыть"), this);
  close->setObjectName("Button3");
  buttons->addStretch();
  buttons->addWidget(addButton_);
  buttons->addWidget(close);
  status_ = new QLabel(this);
  status_->setObjectName("Label3");
  status_->setWordWrap(true);
  grid->addWidget(status_, 5, 0, 1, 2);
  grid->addLayout(buttons, 6, 0, 1, 2);
  connect(browse, &QPushButton::clicked, this, &PictureAddWindow::browse);
  connect(addButton_, &QPushButton::clicked, this, &PictureAddWindow::add);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void PictureAddWindow::browse() {
  const QString path = QFileDialog::getOpenFileName(this, Qs("Рисунок для базы"), Qs(homeDir_),
                                                    Qs("Рисунки (*.svg *.png *.emf *.wmf)"));
  if (!path.isEmpty()) chooseFile(path);
}

bool PictureAddWindow::chooseFile(const QString& path) {
  // The earlier choice is dropped before the new file is read, so after a failure add() cannot
  // store the previous picture under the new path.
  bytes_.clear();
  image_->clear();
  addButton_->setEnabled(false);
  file_->setText(path);
  std::string bytes, error;
  BasePicture picture;
  // The size limit is passed to the read itself; a failure that leaves the error text empty is
  // reported as a file that is too large.
  if (!ReadFile(path.toStdString(), bytes, &error, static_cast<size_t>(kMaxPictureBytes))) {
    error = "Рисунок не прочитан: " + (error.empty() ? "файл «" + path.toStdString() + "» больше 16 МБ" : error);
  } else if (!DecodeBasePicture(bytes, picture, error)) {
    error = "Файл «" + path.toStdString() + "»: " + error;
  }
  // The error text doubles as the failure flag: both branches above put a prefix in it, so it is
  // never empty after a failure.
  if (!error.empty()) {
    status_->setText(Qs(error));
    shell_.message(MessageKind::Error, error);
    return false;
  }
  // Set only once decoding has succeeded, so non-empty bytes_ means a picture that was decoded.
  bytes_ = std::move(bytes);
  image_->setPixmap(QPixmap::fromImage(picture.image(image_->size())));
  // A name already typed is kept. Only the last suffix is cut off: "Кот.Дом.PNG" proposes
  // "кот.дом".
  if (name_->text().trimmed().isEmpty()) name_->setText(QFileInfo(path).completeBaseName().toLower().left(kMaxPictureName));
  status_->setText(Qs(std::string("Рисунок ") + PictureKindName(picture.kind())));
  addButton_->setEnabled(true);
  return true;
}

bool PictureAddWindow::add() {
  // Trimmed and put in small letters, so " Кот " is stored as "кот".
  const QString name = name_->text().trimmed().toLower();
  std::string error;
  if (bytes_.empty()) {
    error = "Сначала выберите файл рисунка";
  } else if (FromCore(ToCore(name)) != name) {
    // The name did not survive the trip to the dictionary's encoding and back, so storing it would
    // have changed its letters.
    error = "В имени «" + name.toStdString() + "» есть знаки, которых нет в кодировке словаря (Windows-1251)";
  } else if (AddPictureToBase(homeDir_, ToCore(name), bytes_, error)) {
    // The base is opened again only to count its pictures; a failure here does not undo the add.
    // bytes_ is kept, so the same picture can be added again under another name.
    PictureBase base;
    std::string why;
    const int count = OpenPictureBase(homeDir_, base, why) ? base.index.count() : 0;
    status_->setText(Qs("Рисунок «" + name.toStdString() + "» добавлен; в базе " + std::to_string(count) +
                        " рисунков"));
    emit pictureAdded();
    return true;
  }
  status_->setText(Qs(error));
  shell_.message(MessageKind::Error, error);
  return false;
}

}  // namespace zg
