/*
 * Draws a puzzle picture in a scrollable, zoomable window, writes it to a file or a printer, and
 * fills that window from a workspace. ShowPuzzlePicture builds the picture, hands it to
 * setPicture, then the page data to setPageSource, and calls show() after both, because showEvent
 * takes the image size that setPicture left as the base for zooming. The image widget holds no
 * picture and asks its owner at each paint. Screen and printer both go through PlayPicture; files
 * go through savePicture, where the HTM kind also needs page_.
 */
#include "ui/preview_window.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "base/textfile.h"
#include "render/picture_export.h"

namespace zg {

// The image that stretches the picture to its own size.
class PreviewImage : public QWidget {
 public:
  PreviewImage(PreviewWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setObjectName("Image1");
    // Qt does not clear the widget before painting under this attribute, so paintEvent has to
    // cover the whole area itself, hence its white fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const PuzzlePicture& pic = owner_.picture();
    PlayPicture(p, pic, QRectF(rect()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override { owner_.zoomClick(event->button()); }

 private:
  PreviewWindow& owner_;
};

PreviewWindow::PreviewWindow(QWidget* parent)
    : ToolWindow("TPreviewForm", "Просмотр", 435, 294, parent), picture_(std::make_unique<PuzzlePicture>()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  tools_ = new QToolBar(this);
  QAction* save = tools_->addAction("Сохранить рисунок", this, &PreviewWindow::saveAs);
  save->setObjectName("SaveButton");
  QAction* printAction = tools_->addAction("Печать", this, &PreviewWindow::print);
  printAction->setObjectName("PrintButton");
  layout->addWidget(tools_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("ScrollBox1");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setBackgroundRole(QPalette::Dark);  // the button-shadow colour
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image_ = new PreviewImage(*this, scroll_);
  scroll_->setWidget(image_);
  // Keeps the scroll area from fitting the image to the viewport, so the sizes set by setPicture
  // and zoomClick stand.
  scroll_->setWidgetResizable(false);
  layout->addWidget(scroll_, 1);
  auto* bar = new QStatusBar(this);
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(17 + 4);
  status_ = new QLabel("50 %", bar);
  bar->addWidget(status_, 1);
  layout->addWidget(bar);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::setPicture(PuzzlePicture picture) {
  *picture_ = std::move(picture);
  const int w = picture_->width / 2;
  // A picture of 800 by 600 gives w = 400 and h = 600 * 400 / 800 = 300. A width of 0 would divide
  // by zero, so h becomes 0 and the resize below falls back to 1 by 1.
  const int h = picture_->width > 0 ? picture_->height * w / picture_->width : 0;
  image_->resize(std::max(w, 1), std::max(h, 1));
  image_->update();
}

void PreviewWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  base_ = image_->size();
  zoom_ = 1.0;
  status_->setText("50 %");
}

void PreviewWindow::zoomClick(Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    zoom_ = std::min(zoom_ + 0.5, 5.0);
  } else if (button == Qt::RightButton) {
    zoom_ -= 0.5;
    // A right click at 0.5 would reach 0 and make the image vanish, so the factor stays at 0.5,
    // shown as 25 %.
    if (zoom_ <= 0) zoom_ = 0.5;
  } else {
    return;
  }
  // Sizes are computed from base_, not from the current size, so rounding does not add up over the
  // clicks. With a base of 400 by 300, one left click gives 1.5 and so 600 by 450, and the status
  // says 75 %.
  image_->resize(static_cast<int>(std::nearbyint(base_.width() * zoom_)),
                 static_cast<int>(std::nearbyint(base_.height() * zoom_)));
  status_->setText(statusText());
}

QString PreviewWindow::statusText() const {
  return QString::number(static_cast<int>(std::nearbyint(zoom_ * 50))) + " %";
}

QSize PreviewWindow::imageSize() const { return image_->size(); }

void PreviewWindow::setPageSource(PageSource source, std::string title, QString preferredKind) {
  page_ = std::move(source);
  pageTitle_ = std::move(title);
  preferredKind_ = std::move(preferredKind);
}

bool PreviewWindow::savePicture(const QString& path, QString& error) const {
  PictureFormat format;
  const std::string suffix = QFileInfo(path).suffix().toLower().toStdString();
  std::string message;
  if (suffix == "htm" || suffix == "html") {
    ExportInfo info;
    info.title = pageTitle_;
    std::string html;
    // The || stops at the first failure: no file is written when the page cannot be built, and
    // both steps report through the same message.
    if (!PuzzlePageHtml(page_, *picture_, info, html, message) || !WriteFileAtomic(path.toStdString(), html, &message)) {
      error = QString::fromStdString(message);
      return false;
    }
    return true;
  }
  if (!PictureFormatOf(suffix, format)) {
    error = "Рисунок сохраняется в файлы PDF, SVG, PNG, BMP, EMF и HTM, а не «." + QString::fromStdString(suffix) + "»";
    return false;
  }
  if (!WritePicture(*picture_, format, kDefaultExportDpi, path.toStdString(), QFileInfo(path).completeBaseName(),
                    message)) {
    error = QString::fromStdString(message);
    return false;
  }
  return true;
}

void PreviewWindow::saveAs() {
  // The kind checked in the parameters ("Создавать .BMP / .EMF / .HTM файл") comes first.
  const QStringList kinds = {"PDF (*.pdf)", "SVG (*.svg)", "PNG, 300 точек на дюйм (*.png)",
                             "BMP, 300 точек на дюйм (*.bmp)", "Метафайл EMF (*.emf)", "Страница HTM (*.htm *.html)"};
  QString chosen = kinds[0], name = "кроссворд.pdf";
  // The comma keeps both assignments under the one if, so filter and suggested name change
  // together; an empty kind leaves PDF.
  if (preferredKind_ == "bmp") chosen = kinds[3], name = "кроссворд.bmp";
  else if (preferredKind_ == "emf") chosen = kinds[4], name = "кроссворд.emf";
  else if (preferredKind_ == "htm") chosen = kinds[5], name = "кроссворд.htm";
  const QString path = QFileDialog::getSaveFileName(this, "Сохранить рисунок", name, kinds.join(";;"), &chosen);
  if (path.isEmpty()) return;
  QString error;
  if (!savePicture(path, error)) QMessageBox::warning(this, "Сохранить рисунок", error);
}

void PreviewWindow::print() {
  if (picture_->empty()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Печать");
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter p(&printer);
  // The painter's origin is already the corner of the printable area, so the rectangle is moved
  // back to (0, 0); otherwise the margins would count twice. It is read after the dialog because
  // the user may have changed paper or resolution there.
  PlayPicture(p, *picture_, printer.pageLayout().paintRectPixels(printer.resolution()).translated(
                                -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft()));
  p.end();
}

}  // namespace zg

#include "fill/workspace.h"
#include "render/question_pictures.h"
#include "words/picture_base.h"

namespace zg {

void ShowPuzzlePicture(Workspace& ws, QWidget* previewWindow) {
  auto* preview = qobject_cast<PreviewWindow*>(previewWindow);
  if (!preview) return;
  PuzzlePicture picture;
  PictureOptions options;
  options.answerKey = !ws.settings.flag("CheckBox39");
  options.keyWord = &ws.keyWord;
  options.fillword = &ws.fillword;
  PictureBase base;
  std::string warning;
  options.pictures = PicturesForBuild(ws.homeDir, ws.settings, base, warning);
  if (!warning.empty()) ws.shell->message(MessageKind::Warning, warning);
  options.definitionRows = &ws.definitionsWindow;
  BuildPuzzlePicture(ws.grid, ws.definitions, ws.settings, ws.alphabet, CodePageOfLanguage(ws.alphabet.language),
                     options, picture);
  preview->setPicture(std::move(picture));
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  // The first box that is on wins: with CheckBox1 and CheckBox18 both on, the kind is "bmp".
  const QString kind = ws.settings.flag("CheckBox1")    ? "bmp"
                       : ws.settings.flag("CheckBox2")  ? "emf"
                       : ws.settings.flag("CheckBox18") ? "htm"
                                                         : "";
  PageSource source;
  // A page that cannot be built does not stop the preview: the reason travels in source.error, and
  // a text is filled in when PageSourceOf gave none.
  if (!PageSourceOf(ws.grid, ws.definitions, cp, source, source.error) && source.error.empty())
    source.error = "страница этой сетки не строится";
  preview->setPageSource(std::move(source), ToUtf8(ws.settings.text("Edit5"), cp), kind);
  preview->show();
  preview->raise();
}

}  // namespace zg
