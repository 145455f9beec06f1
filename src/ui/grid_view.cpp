#include "ui/grid_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace zg {

GridView::GridView(std::function<const QImage&()> image, QWidget* parent)
    : QWidget(parent), image_(std::move(image)) {
  setObjectName("Image1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  refresh();
}

void GridView::refresh() {
  QSize size = image_().size();
  if (size != this->size()) setFixedSize(size.isEmpty() ? QSize(1, 1) : size);
  update();
}

QSize GridView::sizeHint() const {
  return image_().size();
}

void GridView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QImage& image = image_();
  QRect r = event->rect();
  p.drawImage(r.topLeft(), image, r);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->position().toPoint(), event->button(), event->modifiers());
}

}  // namespace zg
