#pragma once
// The preview of the printable puzzle picture: the picture stretched over an image at the top
// left of a scroll box, zoomed by mouse clicks (left larger, right smaller, in steps of half the
// size it was shown at), with a status line that gives the size relative to the picture's
// nominal size. "Сохранить рисунок" writes it as SVG, PDF, PNG, BMP, WMF or EMF, or as the web
// page of the puzzle (HTM); "Печать" prints it through the system's print dialog.
#include <QString>
#include <QWidget>
#include <memory>

#include "render/picture_page.h"
#include "render/puzzle_picture.h"
#include "ui/tool_window.h"

class QLabel;
class QScrollArea;
class QToolBar;

namespace zg {

class PreviewImage;

class PreviewWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit PreviewWindow(QWidget* parent = nullptr);
  ~PreviewWindow() override;

  // Takes a new picture; the image is shown at half the picture's nominal width. The zoom
  // factor, the base size and the status text are set only when the window becomes visible.
  void setPicture(PuzzlePicture picture);
  const PuzzlePicture& picture() const { return *picture_; }
  // What the web page of the picture's puzzle shows besides the picture, and its caption
  // ("Заголовок HTM-файла"), UTF-8; the kind of file ("bmp", "emf", "htm" or "") that the save
  // dialog offers first.
  void setPageSource(PageSource source, std::string title, QString preferredKind = {});

  // A mouse button released over the image: left zooms in, right out.
  void zoomClick(Qt::MouseButton button);
  double zoom() const { return zoom_; }
  QString statusText() const;
  QSize imageSize() const;

  // Writes the picture to a file whose kind the name's ending gives (.svg, .pdf, .png, .bmp,
  // .wmf, .emf, or .htm/.html for the web page); false with the reason in error.
  bool savePicture(const QString& path, QString& error) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void saveAs();
  void print();

  std::unique_ptr<PuzzlePicture> picture_;
  PageSource page_;
  std::string pageTitle_;
  QString preferredKind_;
  PreviewImage* image_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* status_ = nullptr;
  QToolBar* tools_ = nullptr;
  QSize base_;
  double zoom_ = 1.0;
};

}  // namespace zg

namespace zg {

struct Workspace;
// "Просмотр": builds the puzzle picture of the current grid with its answer key (unless
// "Ответы в отдельный файл" is on) and shows it in the preview window.
void ShowPuzzlePicture(Workspace& ws, QWidget* previewWindow);

}  // namespace zg
