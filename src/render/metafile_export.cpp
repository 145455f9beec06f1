/*
 * Turns a puzzle picture into a flat list of vector operations, and that list into EMF bytes.
 * PictureOperations plays the picture through a QPainter on a device that records instead of
 * painting: ListDevice reports size and resolution, while ListEngine remembers the painter's pen,
 * brush and transform and appends operations whose points are already mapped. EncodeEmf then has
 * PlainOps round the list to integers and plain strings for WriteEmfOps. The list keeps painting
 * order, which matters because later shapes cover earlier ones.
 */
#include "render/metafile_export.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cmath>

#include "render/picture_export.h"

#include "render/metafile_ops.h"

namespace zg {

namespace {

// Collects what a painter draws, with every point already through the painter's transform.
class ListEngine : public QPaintEngine {
 public:
  // AllFeatures makes QPainter hand its calls over as they are instead of emulating them, so
  // applying the transform is this engine's job. The list is held by reference and must outlive
  // the engine.
  explicit ListEngine(std::vector<DrawOp>& ops) : QPaintEngine(QPaintEngine::AllFeatures), ops_(ops) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  // Only the flagged parts have changed; the members keep the rest from earlier calls.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyPen) pen_ = state.pen();
    if (state.state() & DirtyBrush) brush_ = state.brush();
    if (state.state() & DirtyFont) font_ = state.font();
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }

  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      // Two corners cannot hold a turned rectangle: mapRect would give its bounding box, about
      // 14.1 wide for a square of 10 at 45 degrees. It goes through drawPath as a polygon instead.
      if (transform_.isRotating()) {
        QPainterPath path;
        path.addRect(rects[i]);
        drawPath(path);
        continue;
      }
      const QRectF r = transform_.mapRect(rects[i]);
      push(DrawOp::Rect, QPolygonF({r.topLeft(), r.bottomRight()}), true);
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      // QRectF's right edge is left + width, unlike QRect::right(), so a 10 x 10 rectangle at the
      // origin is recorded as (0, 0) to (10, 10).
      const QRectF r(rects[i]);
      drawRects(&r, 1);
    }
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i)
      push(DrawOp::Line, QPolygonF({transform_.map(lines[i].p1()), transform_.map(lines[i].p2())}), false);
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QLineF l(lines[i]);
      drawLines(&l, 1);
    }
  }
  void drawEllipse(const QRectF& rect) override {
    const QRectF r = transform_.mapRect(rect);
    push(DrawOp::Ellipse, QPolygonF({r.topLeft(), r.bottomRight()}), true);
  }
  void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPolygonF poly;
    for (int i = 0; i < count; ++i) poly << transform_.map(points[i]);
    push(mode == PolylineMode ? DrawOp::Polyline : DrawOp::Polygon, poly, mode != PolylineMode);
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    QPolygonF poly;
    // The points stay unmapped here, since the QPointF overload applies the transform and doing it
    // twice would misplace them.
    for (int i = 0; i < count; ++i) poly << QPointF(points[i]);
    drawPolygon(poly.constData(), count, mode);
  }
  // Rounded rectangles and whatever else comes as a path: its outlines as polygons.
  void drawPath(const QPainterPath& path) override {
    // toSubpathPolygons flattens curves to straight segments and applies the transform itself. A
    // subpath that does not return to its first point becomes a polyline and gets no fill.
    for (const QPolygonF& poly : path.toSubpathPolygons(transform_)) {
      const bool closed = poly.size() > 2 && poly.isClosed();
      push(closed ? DrawOp::Polygon : DrawOp::Polyline, poly, closed);
    }
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    DrawOp op;
    op.kind = DrawOp::Text;
    op.points << transform_.map(p);
    op.pen = pen_.color();
    op.text = item.text();
    const QFont font = item.font();
    op.fontFamily = font.family();
    // The root of the determinant is the mean linear scale: 2 across and 8 down gives 4. It
    // carries size only, no angle.
    const double scale = std::sqrt(std::abs(transform_.determinant()));
    // pixelSize() is -1 for a font set in points; 12 pt then gives 16 px at the 96 dpi that
    // ListDevice reports.
    const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    op.fontHeight = px * scale;
    op.ascent = QFontMetricsF(font).ascent() * scale;
    ops_.push_back(std::move(op));
  }
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }
  // A metafile of simple operations has no bitmaps: an image (a picture of the picture base)
  // becomes filled rectangles, one for each run of equal pixels in a row, at the resolution it
  // is shown at.
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
    const QRectF target = transform_.mapRect(r);
    // The lower bound avoids an empty image and a division by zero below; the upper one limits the
    // number of rectangles. Past 400 the pixels are stretched: a target 800 wide gets w = 400 and
    // sx = 2.
    const int w = std::clamp(static_cast<int>(std::lround(target.width())), 1, 400);
    const int h = std::clamp(static_cast<int>(std::lround(target.height())), 1, 400);
    const QImage px = image.copy(sr.toAlignedRect())
                          .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32);
    const double sx = target.width() / w, sy = target.height() / h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w;) {
        const QRgb c = px.pixel(x, y);
        int end = x + 1;
        while (end < w && px.pixel(end, y) == c) ++end;
        // An operation has no alpha, so pixels at least half opaque are drawn solid and the others
        // left out.
        if (qAlpha(c) >= 128) {
          DrawOp op;
          op.kind = DrawOp::Rect;
          op.points << QPointF(target.left() + x * sx, target.top() + y * sy)
                    << QPointF(target.left() + end * sx, target.top() + (y + 1) * sy);
          // An outline would make each run spill over its neighbours.
          op.penWidth = 0;
          op.filled = true;
          op.brush = QColor(qRed(c), qGreen(c), qBlue(c));
          ops_.push_back(std::move(op));
        }
        x = end;
      }
  }

 private:
  // Takes points that are already mapped. Callers pass fillable as false for lines and open
  // outlines, which must not pick up the current brush.
  void push(DrawOp::Kind kind, QPolygonF points, bool fillable) {
    DrawOp op;
    op.kind = kind;
    op.points = std::move(points);
    if (pen_.style() != Qt::NoPen) {
      op.pen = pen_.color();
      const double scale = std::sqrt(std::abs(transform_.determinant()));
      // A cosmetic pen ignores the transform; others grow with it, so width 2 at scale 1.5 gives
      // 3. The minimum of 1 keeps thin and zero-width pens visible, as 0 means no outline further
      // on.
      op.penWidth = std::max(1.0, pen_.widthF() * (pen_.isCosmetic() ? 1.0 : scale));
    }
    if (fillable && brush_.style() != Qt::NoBrush) {
      op.filled = true;
      op.brush = brush_.color();
    }
    ops_.push_back(std::move(op));
  }

  std::vector<DrawOp>& ops_;
  QPen pen_;
  QBrush brush_;
  QFont font_;
  QTransform transform_;
};

// A paint device without pixels, which owns the engine that records.
class ListDevice : public QPaintDevice {
 public:
  ListDevice(std::vector<DrawOp>& ops, int width, int height) : engine_(ops), width_(width), height_(height) {}
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return width_;
      case PdmHeight: return height_;
      // 254 / 960 is 25.4 mm per 96 pixels in whole numbers, so the size agrees with the dpi
      // below: 960 pixels give 254 mm.
      case PdmWidthMM: return width_ * 254 / 960;
      case PdmHeightMM: return height_ * 254 / 960;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return 0x7fffffff;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  // Mutable because paintEngine() is const yet must return a pointer to a changeable engine.
  mutable ListEngine engine_;
  int width_, height_;
};

int Round(double v) { return static_cast<int>(std::lround(v)); }

uint32_t Rgb(const QColor& c) { return static_cast<uint32_t>(c.rgb() & 0xffffff); }

// The operations in plain types, rounded to whole units.
std::vector<MetaOp> PlainOps(const std::vector<DrawOp>& ops) {
  std::vector<MetaOp> out;
  out.reserve(ops.size());
  for (const DrawOp& op : ops) {
    MetaOp m;
    // The cast relies on both Kind enumerations listing the same kinds with the same values;
    // change them together.
    m.kind = static_cast<MetaOp::Kind>(op.kind);
    for (const QPointF& p : op.points) m.points.emplace_back(Round(p.x()), Round(p.y()));
    m.pen = Rgb(op.pen);
    // 0 stays reserved for no outline, so a visible pen is kept at 1 or more.
    m.penWidth = op.penWidth > 0 ? std::max(1, Round(op.penWidth)) : 0;
    m.brush = Rgb(op.brush);
    m.filled = op.filled;
    m.text = op.text.toStdString();
    m.face = op.fontFamily.toStdString();
    m.fontHeight = std::max(1, Round(op.fontHeight));
    m.ascent = Round(op.ascent);
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace

std::vector<DrawOp> PictureOperations(const PuzzlePicture& picture, int width, int height) {
  std::vector<DrawOp> ops;
  ListDevice device(ops, width, height);
  QPainter p(&device);
  PlayPicture(p, picture, QRectF(0, 0, width, height));
  // Ends painting while the device is still alive and before the list is returned.
  p.end();
  return ops;
}

bool EncodeEmf(const PuzzlePicture& picture, const QString& title, QByteArray& out, std::string& error) {
  if (picture.empty()) {
    error = "в сетке нет ни одной клетки: рисовать нечего";
    return false;
  }
  std::string bytes;
  // The picture's own size is used both here and for the metafile, so one picture unit is one
  // logical unit. out is assigned only after success.
  const auto ops = PlainOps(PictureOperations(picture, picture.width, picture.height));
  if (!WriteEmfOps(ops, picture.width, picture.height, title.toStdString(), bytes, error)) return false;
  out = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return true;
}

}  // namespace zg
