#pragma once
// The grid picture `Image1` of the main window: shows the renderer's image as it stands and
// reports mouse presses with the picture coordinates.
#include <QWidget>
#include <functional>

class QImage;

namespace zg {

class GridView : public QWidget {
  Q_OBJECT
 public:
  explicit GridView(std::function<const QImage&()> image, QWidget* parent = nullptr);
  // Follows the image's size; call after a redraw.
  void refresh();
  QSize sizeHint() const override;

 signals:
  void pressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<const QImage&()> image_;
};

}  // namespace zg
