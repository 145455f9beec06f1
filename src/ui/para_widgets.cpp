/*
 * Draws and runs the small custom widgets of the parameters window and the arrow icons. Bar and
 * handles convert levels to pixels through the same helper, so ticks, span and handles line up. A
 * drag moves a handle freely; the release snaps it and then emits released(), which is the moment
 * to read both handles and call setSpan. The previews paint into a stored image on redraw, and
 * their paintEvent just copies it.
 */
#include "ui/para_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "render/arrow_shapes.h"
#include "render/grid_renderer.h"

namespace zg {

// The limits lie halfway between the resting places 100, 140, 180, 220 and 260, and a tie goes
// right: 119 gives 100, 120 gives 140. The result is one of those five, so LevelOfHandleLeft
// divides without remainder.
int SnapHandleLeft(int left) {
  if (left < 120) return 100;
  if (left < 160) return 140;
  if (left < 200) return 180;
  if (left >= 240) return 260;
  return 220;
}

// Handles may be dragged past each other: 220 and 140 give levels 4 and 2, returned as 2..4.
LevelRange RangeOfHandles(int lowLeft, int highLeft) {
  const int a = LevelOfHandleLeft(lowLeft);
  const int b = LevelOfHandleLeft(highLeft);
  return {std::min(a, b), std::max(a, b)};
}

// --- LevelTrackBar ---------------------------------------------------------------------------

LevelTrackBar::LevelTrackBar(const char* key, QWidget* parent) : QWidget(parent) {
  setObjectName(key);
}

void LevelTrackBar::setSpan(LevelRange span) {
  if (span == span_) return;
  span_ = span;
  update();
}

void LevelTrackBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int mid = kHandleHeight / 2 + 4;  // the handles lie 4 pixels below the top
  // For a bar at x 84, level 1 lies at 100 + 2 - 84 = 18, so the groove runs from 14 to 182.
  const int left = xOfLevel(1) - 4, right = xOfLevel(5) + 4;
  // The groove, sunken.
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(left, mid - 2, right, mid - 2);
  p.drawLine(left, mid - 2, left, mid + 2);
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(left, mid + 2, right, mid + 2);
  p.drawLine(right, mid - 2, right, mid + 2);
  p.fillRect(left + 1, mid - 1, right - left - 1, 3, palette().color(QPalette::Base));
  // The selected span.
  p.fillRect(QRect(QPoint(xOfLevel(span_.low), mid - 1), QPoint(xOfLevel(span_.high), mid + 1)),
             palette().color(QPalette::Highlight));
  // Ticks under the groove.
  p.setPen(palette().color(QPalette::WindowText));
  for (int level = 1; level <= 5; ++level)
    p.drawLine(xOfLevel(level), mid + 7, xOfLevel(level), mid + 9);
}

// --- LevelHandle -----------------------------------------------------------------------------

LevelHandle::LevelHandle(const char* key, QWidget* parent) : QWidget(parent) {
  setObjectName(key);
  resize(kHandleWidth, kHandleHeight);
  setCursor(Qt::SizeHorCursor);
}

// Moves without emitting released(), so loading a setting does not count as a change.
void LevelHandle::moveToLevel(int level) {
  move(HandleLeftOfLevel(level), y());
}

void LevelHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, palette().color(QPalette::Button));
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(palette().color(QPalette::Shadow));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

// Accepting the press keeps it from passing on to the parent.
void LevelHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = true;
  event->accept();
}

void LevelHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The handle follows the mouse: its position grows by the mouse x inside it.
  const int left = x() + static_cast<int>(event->position().x());
  // With the handle at 100 and the mouse 30 pixels inside it, the left edge goes to 130. The clamp
  // keeps it between levels 1 and 5.
  move(std::clamp(left, kHandleMin, kHandleMax), y());
}

void LevelHandle::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  // Snapping comes before the signal because receivers read x() to work out the level.
  move(SnapHandleLeft(x()), y());
  event->accept();
  emit released();
}

// --- ColourPanel -----------------------------------------------------------------------------

ColourPanel::ColourPanel(const char* key, QWidget* parent) : QFrame(parent) {
  setObjectName(key);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  // Without this the Window colour set in setColour would not be painted.
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  setColour(0);
}

void ColourPanel::setColour(int bgr) {
  // The number is kept as given, so colour() needs no conversion back from the palette.
  colour_ = bgr;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColourOfSetting(bgr));
  setPalette(pal);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the panel cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

// --- ArrowPreview ----------------------------------------------------------------------------

int ArrowHeadExtra(int arrowType) {
  switch (arrowType) {
    case 2:
      return 4;
    case 3:
      return 6;
    default:
      return 0;
  }
}

// Shape values are doubled into pixels, and the head's back edge lies 8 pixels behind its tip. For
// preview 1 with values 10 and 5 and t 4, y is 27, the tip 73, the back corners 65 and the notch
// 69. A larger t moves the notch towards the tip and makes the head thinner.
PreviewArrow PreviewArrowOf(int preview, int t, const std::array<int, 3>& v) {
  PreviewArrow a;
  if (preview == 1) {
    const int a2 = 2 * v[0], b2 = 2 * v[1];
    const int y = 47 - a2;
    a.shaft = {{55, y}, {63 + b2, y}};
    a.head = {QPoint(63 + b2, y), QPoint(55 + b2, y - 5), QPoint(55 + b2 + t, y),
              QPoint(55 + b2, y + 5)};
  } else if (preview == 2) {
    const int x = 7 + 2 * v[0], y = 102 - 2 * v[1], e2 = 2 * v[2];
    a.shaft = {{x, 55}, {x, y}, {x + e2, y}};
    // This is x + e2 - 8, the same head length as in the other previews.
    const int back = 2 * v[0] + e2 - 1;
    a.head = {QPoint(x + e2, y), QPoint(back, y - 5), QPoint(back + t, y), QPoint(back, y + 5)};
  } else {
    const int x = 62 + 2 * v[0], y = 102 - 2 * v[1], h2 = 2 * v[2];
    a.shaft = {{55, 55}, {x, y}, {x + h2, y}};
    const int back = 54 + 2 * v[0] + h2;
    a.head = {QPoint(x + h2, y), QPoint(back, y - 5), QPoint(back + t, y), QPoint(back, y + 5)};
  }
  return a;
}

ArrowPreview::ArrowPreview(const char* key, int preview, QWidget* parent)
    : QWidget(parent),
      preview_(preview),
      // Preview 1 is a question cell and the answer cell beside it; the others have a second row.
      image_(2 * kPreviewCell + 1, (preview == 1 ? 1 : 2) * kPreviewCell + 1,
             QImage::Format_RGB32) {
  setObjectName(key);
  setFixedSize(image_.size());
  image_.fill(Qt::white);
}

void ArrowPreview::redraw(int arrowType, const std::array<int, 3>& values) {
  // Preview 1 has two values, so its third is neither checked nor used.
  const int used = preview_ == 1 ? 2 : 3;
  for (int i = 0; i < used; ++i)
    if (values[i] < 0 || values[i] > 20) return;
  image_.fill(Qt::white);
  QPainter p(&image_);
  // The extra pixel for the closing grid line drops out in the division: 56 / 55 is 1 and 111 / 55
  // is 2.
  const int rows = image_.height() / kPreviewCell;
  p.fillRect(0, 0, kPreviewCell, kPreviewCell, QColor(192, 192, 192));
  p.setPen(Qt::black);
  for (int i = 0; i <= 2; ++i) p.drawLine(i * kPreviewCell, 0, i * kPreviewCell, image_.height());
  for (int j = 0; j <= rows; ++j) p.drawLine(0, j * kPreviewCell, image_.width(), j * kPreviewCell);
  const PreviewArrow a = PreviewArrowOf(preview_, ArrowHeadExtra(arrowType), values);
  p.setBrush(Qt::black);
  p.drawPolyline(a.shaft.data(), static_cast<int>(a.shaft.size()));
  p.drawPolygon(a.head.data(), static_cast<int>(a.head.size()));
  update();
}

void ArrowPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

// --- Icons -----------------------------------------------------------------------------------

QImage ArrowKindIcon(int code, int cell) {
  QImage image(3 * cell + 1, 3 * cell + 1, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QColor(160, 160, 160));
  for (int i = 0; i <= 3; ++i) {
    p.drawLine(i * cell, 0, i * cell, 3 * cell);
    p.drawLine(0, i * cell, 3 * cell, i * cell);
  }
  // Starting one pixel in and filling cell - 1 pixels keeps the grid lines around the middle cell.
  p.fillRect(cell + 1, cell + 1, cell - 1, cell - 1, QColor(192, 192, 192));
  const ArrowShape a = ArrowShapeOf(code, 2, 2, cell);
  // A code without a shaft leaves just the grid.
  if (a.shaftPoints > 0) {
    p.setPen(Qt::blue);
    p.setBrush(Qt::blue);
    p.drawPolyline(a.shaft.data(), a.shaftPoints);
    p.drawPolygon(a.head.data(), static_cast<int>(a.head.size()));
  }
  return image;
}

QImage ArrowHeadIcon(int arrowType) {
  QImage image(24, 12, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  p.drawLine(1, 6, 22, 6);
  const int t = ArrowHeadExtra(arrowType);
  // Tip and back are 8 pixels apart as in the previews, so the same t gives the same head: type 2
  // puts the notch at 18.
  const QPoint head[] = {{22, 6}, {14, 1}, {14 + t, 6}, {14, 11}};
  p.drawPolygon(head, 4);
  return image;
}

}  // namespace zg
