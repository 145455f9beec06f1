#pragma once
// The grid picture `Image1` of the main window: shows the renderer's image as it stands, reports
// the mouse and the keys with the picture coordinates, and marks the cell that typed letters go
// to.
#include <QWidget>
#include <functional>

class QImage;
class QKeyEvent;

namespace zg {

class GridView : public QWidget {
  Q_OBJECT
 public:
  explicit GridView(std::function<const QImage&()> image, QWidget* parent = nullptr);
  // Follows the image's size; call after a redraw.
  void refresh();
  QSize sizeHint() const override;
  // The selected cell's rectangle in picture pixels (empty: none) and the direction typing
  // moves in.
  void setCursorCell(const QRect& cell, bool down);
  QRect cursorCell() const { return cursor_; }

 signals:
  void pressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void moved(QPoint pixel);
  // inside: the release is over the picture, so a left release is also a click.
  void released(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool inside);
  void keyPressed(QKeyEvent* event);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<const QImage&()> image_;
  QRect cursor_;
  bool cursorDown_ = false;
};

}  // namespace zg
