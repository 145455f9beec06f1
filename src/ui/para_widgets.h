#pragma once
// The custom controls of the parameters window: the level track bars with their two drag
// handles, the colour panels and the arrow-shape previews.
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "model/settings.h"

namespace zg {

// Handle positions along a level track bar: level x 40 + 60, that is 100 .. 260.
inline constexpr int kHandleMin = 100;
inline constexpr int kHandleMax = 260;
inline constexpr int kHandleWidth = 5;
inline constexpr int kHandleHeight = 12;
inline int HandleLeftOfLevel(int level) {
  return level * 40 + 60;
}
// Where a released handle comes to rest.
int SnapHandleLeft(int left);
// The level a resting handle stands for.
inline int LevelOfHandleLeft(int left) {
  return (left - 60) / 40;
}
// The ordered range two handles stand for, whichever of them lies further right.
LevelRange RangeOfHandles(int lowLeft, int highLeft);

// A level track bar without a slider: the levels 1..5 as ticks and the range as the selected
// span. It lies under its two handles and shares their parent, so that levels map to the same
// horizontal positions.
class LevelTrackBar : public QWidget {
  Q_OBJECT
 public:
  LevelTrackBar(const char* key, QWidget* parent);
  LevelRange span() const { return span_; }
  void setSpan(LevelRange span);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int xOfLevel(int level) const { return HandleLeftOfLevel(level) + kHandleWidth / 2 - x(); }
  LevelRange span_;
};

// A small drag handle (5 x 12 pixels) lying on a level track bar.
class LevelHandle : public QWidget {
  Q_OBJECT
 public:
  LevelHandle(const char* key, QWidget* parent);
  bool dragging() const { return dragging_; }
  void clearDragging() { dragging_ = false; }
  // Places the handle at the position of a level.
  void moveToLevel(int level);

 signals:
  // After a release, when the handle rests at its snapped position.
  void released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool dragging_ = false;
};

// A colour panel: shows a 0x00BBGGRR colour and reports clicks.
class ColourPanel : public QFrame {
  Q_OBJECT
 public:
  ColourPanel(const char* key, QWidget* parent);
  int colour() const { return colour_; }
  void setColour(int bgr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int colour_ = 0;
};

// The drawing of one arrow-shape preview, in pixels of the preview: the shaft as a polyline and
// the head as a filled polygon. Preview 1 takes (a, b), previews 2 and 3 take three values; t is
// the arrowhead's extra width of the chosen arrow type.
struct PreviewArrow {
  std::vector<QPoint> shaft;
  std::array<QPoint, 4> head{};
};
PreviewArrow PreviewArrowOf(int preview, int t, const std::array<int, 3>& values);
// The extra head width of arrow type 1, 2, 3.
int ArrowHeadExtra(int arrowType);
inline constexpr int kPreviewCell = 55;

// One of the three arrow-shape previews (Image5, Image6, Image7): a question cell with its
// answer cells and the arrow drawn with the current shape values.
class ArrowPreview : public QWidget {
  Q_OBJECT
 public:
  ArrowPreview(const char* key, int preview, QWidget* parent);
  // Redraws the picture; values outside 0..20 leave the last picture as it was.
  void redraw(int arrowType, const std::array<int, 3>& values);
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int preview_;
  QImage image_;
};

// A small picture of arrow code 1..14 in a question cell with its neighbours, for the check boxes
// of "Использовать стрелки".
QImage ArrowKindIcon(int code, int cell);
// A small picture of the arrowhead of arrow type 1..3.
QImage ArrowHeadIcon(int arrowType);

}  // namespace zg
