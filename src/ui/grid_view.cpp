/*
 * Shows an image supplied by a callback at its own size, with a cursor frame drawn over it. The
 * image is fetched anew at each use, so the owner may replace it and then call refresh(). Mouse
 * and key events leave as signals in widget coordinates, which equal image pixels.
 */
#include "ui/grid_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zg {

GridView::GridView(std::function<const QImage&()> image, QWidget* parent)
    : QWidget(parent), image_(std::move(image)) {
  setObjectName("Image1");
  // Qt doesn't clear the background first; paintEvent() covers the area with the image itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // the coordinate pane follows the pointer without a button held
  setFocusPolicy(Qt::ClickFocus);
  refresh();
}

void GridView::refresh() {
  QSize size = image_().size();
  // An empty image still gets a size of 1 by 1.
  if (size != this->size()) setFixedSize(size.isEmpty() ? QSize(1, 1) : size);
  update();
}

QSize GridView::sizeHint() const {
  return image_().size();
}

void GridView::setCursorCell(const QRect& cell, bool down) {
  if (cell == cursor_ && down == cursorDown_) return;
  // Both the old and the new place are repainted, 3 pixels wider on each side to take in the thick
  // pen and its smoothed edge.
  update(cursor_.adjusted(-3, -3, 3, 3));
  cursor_ = cell;
  cursorDown_ = down;
  update(cursor_.adjusted(-3, -3, 3, 3));
}

void GridView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QImage& image = image_();
  QRect r = event->rect();
  p.drawImage(r.topLeft(), image, r);
  if (cursor_.isEmpty()) return;
  // A blue frame round the selected cell, and a small wedge on the side typing moves to.
  p.setRenderHint(QPainter::Antialiasing);
  const QColor blue(30, 90, 220);
  p.setPen(QPen(blue, 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(cursor_.adjusted(2, 2, -1, -1));
  // A fifth of the cell's width, but at least 4: a cell of 40 gives 8, one of 15 gives 4.
  const int s = std::max(4, cursor_.width() / 5);
  QPolygon wedge;
  if (cursorDown_) {
    const int cx = cursor_.center().x(), b = cursor_.bottom() - 3;
    wedge << QPoint(cx - s, b - s) << QPoint(cx + s, b - s) << QPoint(cx, b);
  } else {
    const int cy = cursor_.center().y(), rgt = cursor_.right() - 3;
    wedge << QPoint(rgt - s, cy - s) << QPoint(rgt - s, cy + s) << QPoint(rgt, cy);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  p.drawPolygon(wedge);
}

bool GridView::event(QEvent* event) {
  // Tab switches the typing direction instead of moving the focus on.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Handled here because QWidget::event() would use Tab to move the focus.
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::event(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  emit pressed(event->position().toPoint(), event->button(), event->modifiers());
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  emit moved(event->position().toPoint());
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // After a press the widget keeps receiving the mouse, so the release may lie outside it.
  emit released(at, event->button(), event->modifiers(), rect().contains(at));
}

void GridView::keyPressEvent(QKeyEvent* event) {
  // Ignored first so that a receiver can claim the key by accepting it during the emit; an
  // unclaimed key goes on to QWidget.
  event->ignore();
  emit keyPressed(event);
  if (!event->isAccepted()) QWidget::keyPressEvent(event);
}

}  // namespace zg
