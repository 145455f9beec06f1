/*
 * A click-away marker drawn over the picture: place sizes, shows and raises it, and hideAway takes
 * it off again.
 */
#include "ui/highlight_frame.h"

#include <QMouseEvent>
#include <QPainter>

#include "render/geometry.h"

namespace zg {

HighlightFrame::HighlightFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("HighlightFrame");
  setAttribute(Qt::WA_TranslucentBackground);
  hideAway();
}

void HighlightFrame::place(int left, int top, int cellSize) {
  setGeometry(left, top, cellSize + 1, cellSize + 1);
  show();
  raise();
}

void HighlightFrame::hideAway() {
  move(kHiddenFrameLeft, 0);
  hide();
}

// With cellSize 20 the widget is 21 pixels wide and the rectangle 18, which the pen draws from 1
// to 19.
void HighlightFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QPen pen(QColor(255, 0, 0), 3);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  // The frame runs from (1, 1) to (u - 1, u - 1) of the overlay.
  p.drawRect(QRect(1, 1, width() - 3, height() - 3));
}

void HighlightFrame::mousePressEvent(QMouseEvent* event) {
  hideAway();
  event->accept();
}

}  // namespace zg
