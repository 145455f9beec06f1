/*
 * Draws the crossword grid of each type into one QImage, either whole or cell by cell. RedrawGrid
 * recomputes the geometry, sizes the image and paints in layers through the nested Canvas class,
 * while the partial painters reuse the geometry and image already there. Canvas opens a QPainter
 * for the length of one call, but pen, brush and font are kept in the renderer and carry over to
 * the next. Painting reads the grid, settings and fill state, and the question-cell painter also
 * reads and sets menu states. The circular disc is cached with the cell size it was computed for.
 */
#include "render/grid_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <algorithm>
#include <span>

#include "fill/workspace.h"
#include "model/grid.h"
#include "model/grid_ops.h"
#include "model/settings.h"
#include "render/arrow_shapes.h"

namespace zg {

namespace {

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kQuestionCell(207, 254, 227);
// The picture is laid out for a 96 dpi screen: font sizes are in points.
constexpr int kDotsPerMeter = 3780;
constexpr const char* kNumberFace = "Arial Cyr";

using namespace gridtype;

bool IsType(const Grid& g, const char* t) {
  return g.GridType == t;
}

// The types drawn as square cells, one rectangle each.
bool HasSquareCells(const Grid& g) {
  // The four-cell cyclocrossword counts as square here; its ring circles are added on top by
  // drawRingCentres.
  return !IsType(g, kCyclo6) && !IsType(g, kCircular);
}

}  // namespace

QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}
QColor ColourOfSetting(int bgr) {
  return ToQColor(RgbOfSetting(bgr));
}

QImage HighlightFrameImage(int u) {
  // The image matches the (u + 1) x (u + 1) overlay of HighlightFrameAt. For u = 42 the bands
  // cover pixels 0 to 2 and 39 to 41 of 43, so the last row and column stay transparent. The lower
  // bound of 1 keeps the image valid for a tiny u.
  QImage frame(std::max(1, u + 1), std::max(1, u + 1), QImage::Format_ARGB32);
  frame.fill(Qt::transparent);
  QPainter p(&frame);
  // Three pixels wide, centred on the rectangle from (1, 1) to (u - 1, u - 1).
  const QColor red(255, 0, 0);
  p.fillRect(0, 0, u, 3, red);
  p.fillRect(0, u - 3, u, 3, red);
  p.fillRect(0, 0, 3, u, red);
  p.fillRect(u - 3, 0, 3, u, red);
  return frame;
}

// Drawing primitives with the raster rules of the picture: a rectangle from (x1, y1) to (x2, y2)
// covers x1 <= X < x2 and y1 <= Y < y2, a line leaves out its end point, text stands by its top
// left corner. Pen, brush and font live in the renderer, so they persist between calls.
class GridRenderer::Canvas {
 public:
  // The painter holds image_ for as long as the Canvas lives, so ensureImage, which may replace
  // the image, has to run before one is made. For the same reason two Canvas objects must not be
  // alive at once.
  explicit Canvas(GridRenderer& r) : r_(r), p_(&r.image_) {
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
  }

  void pen(const QColor& c, int width = 1) {
    r_.penColour_ = c;
    // A width setting of 0 still gives a line one pixel wide.
    r_.penWidth_ = std::max(1, width);
  }
  void brush(const QColor& c) { r_.brushColour_ = c; }
  void both(const QColor& c) {
    pen(c);
    brush(c);
  }
  void fontSize(int points) { r_.fontSize_ = std::max(1, points); }
  void face(const QString& f) { r_.face_ = f; }

  void fill(int x1, int y1, int x2, int y2, const QColor& c) {
    // Empty and reversed areas are dropped here, so callers need not check the order of their
    // corners.
    if (x2 > x1 && y2 > y1) p_.fillRect(x1, y1, x2 - x1, y2 - y1, c);
  }

  void rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    fill(x1, y1, x2, y2, r_.brushColour_);
    // The outline is centred on the outermost pixel rows and columns of the rectangle.
    const int w = r_.penWidth_;
    // Widths 1 and 2 give lo = 0 and width 3 gives -1. A border of 3 therefore covers one pixel
    // outside the rectangle, the outermost one and one inside, while the second pixel of width 2
    // goes to the right and down.
    const int lo = -(w - 1) / 2;
    const QColor& pc = r_.penColour_;
    fill(x1 + lo, y1 + lo, x2 - 1 + lo + w, y1 + lo + w, pc);
    fill(x1 + lo, y2 - 1 + lo, x2 - 1 + lo + w, y2 - 1 + lo + w, pc);
    fill(x1 + lo, y1 + lo, x1 + lo + w, y2 - 1 + lo + w, pc);
    fill(x2 - 1 + lo, y1 + lo, x2 - 1 + lo + w, y2 - 1 + lo + w, pc);
  }

  void line(int x1, int y1, int x2, int y2) {
    // Filled directly so that the pixels follow the rule above exactly instead of depending on how
    // QPainter treats line ends.
    if (r_.penWidth_ == 1 && (x1 == x2 || y1 == y2)) {
      // Straight thin lines exactly: from the first point up to, not including, the last.
      if (x1 == x2 && y1 == y2) return;
      // The start is included and the end left out in both directions: from 2 to 5 covers 2, 3, 4,
      // and from 5 to 2 covers 5, 4, 3.
      if (y1 == y2)
        fill(std::min(x1, x2 + 1), y1, std::max(x1 + 1, x2), y1 + 1, r_.penColour_);
      else
        fill(x1, std::min(y1, y2 + 1), x1 + 1, std::max(y1 + 1, y2), r_.penColour_);
      return;
    }
    applyPen();
    p_.setBrush(Qt::NoBrush);
    p_.drawLine(x1, y1, x2, y2);
  }

  void polyline(std::span<const QPoint> points) {
    applyPen();
    p_.setBrush(Qt::NoBrush);
    p_.drawPolyline(points.data(), static_cast<int>(points.size()));
  }

  void polygon(std::span<const QPoint> points) {
    applyPen();
    p_.setBrush(r_.brushColour_);
    p_.drawPolygon(points.data(), static_cast<int>(points.size()));
  }

  void ellipse(int x1, int y1, int x2, int y2) {
    applyPen();
    p_.setBrush(r_.brushColour_);
    // Qt's outline with a one-pixel pen is one pixel larger than the given size, so 1 is
    // subtracted to end at x2 - 1 and y2 - 1.
    p_.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  }

  // Transparent text with its box's top left corner at (x, y).
  void text(int x, int y, const QString& s) {
    if (s.isEmpty()) return;
    // Must come before the drawing, because it also sets ascent_, which turns the top of the text
    // into the baseline that drawText expects.
    applyFont();
    p_.setPen(kBlack);
    p_.drawText(QPoint(x, y + ascent_), s);
  }
  // A letter of a cell at its offsets from the cell's top left corner. Wide and deep glyphs
  // (ф, ж, ш, щ, д) move back inside so that no ink touches the cell's outline.
  void cellText(int cellLeft, int cellTop, int cellWidth, int cellHeight, int offsetX,
                int offsetY, const QString& s) {
    if (s.isEmpty()) return;
    applyFont();
    const QRect ink = QFontMetrics(p_.font()).boundingRect(s);  // about the baseline origin
    int x = cellLeft + offsetX;
    int baseline = cellTop + offsetY + ascent_;
    const int right = cellLeft + cellWidth - 2;
    const int bottom = cellTop + cellHeight - 2;
    // For a cell at 0 that is 42 wide, the right limit is 40. A letter at offset 24 whose ink
    // reaches 20 to the right would end at 44, so it moves to x = 20. The maximum gives the left
    // border priority: a glyph too wide for the cell starts 2 pixels inside it and may run over on
    // the right.
    if (x + ink.right() > right) x = std::max(cellLeft + 2 - ink.left(), right - ink.right());
    if (baseline + ink.bottom() > bottom)
      baseline = std::max(cellTop + 2 - ink.top(), bottom - ink.bottom());
    p_.setPen(kBlack);
    p_.drawText(QPoint(x, baseline), s);
  }
  void textClipped(int x, int y, const QRect& clip, const QString& s) {
    p_.save();
    p_.setClipRect(clip);
    text(x, y, s);
    p_.restore();
    // The restore also brings back the painter's earlier font, so the record of the applied font
    // no longer holds and the next text has to set it again.
    fontApplied_ = false;
  }
  QSize textSize(const QString& s) {
    applyFont();
    QFontMetrics fm(p_.font());
    return {fm.horizontalAdvance(s), fm.height()};
  }

 private:
  void applyPen() {
    QPen pen(r_.penColour_);
    pen.setWidth(r_.penWidth_);
    // Thick lines have round ends; thin ones stop short of their end point.
    pen.setCapStyle(r_.penWidth_ > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(r_.penWidth_ > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    p_.setPen(pen);
  }
  void applyFont() {
    // Font and metrics are rebuilt only when size or face changed, since whole grids of letters
    // are drawn with the same pair.
    if (fontApplied_ && appliedSize_ == r_.fontSize_ && appliedFace_ == r_.face_) return;
    QFont f;
    // The two later families are substitutes for a system where the chosen face is not installed.
    f.setFamilies({r_.face_, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(r_.fontSize_);
    p_.setFont(f);
    ascent_ = QFontMetrics(p_.font()).ascent();
    fontApplied_ = true;
    appliedSize_ = r_.fontSize_;
    appliedFace_ = r_.face_;
  }

  GridRenderer& r_;
  QPainter p_;
  // These belong to the Canvas and not to the renderer: each new QPainter starts with a default
  // font, so the first text of each Canvas must apply the stored one.
  bool fontApplied_ = false;
  int appliedSize_ = 0;
  QString appliedFace_;
  int ascent_ = 0;
};

GridRenderer::GridRenderer(const Grid& grid, const Settings& settings, const FillRun& fill,
                           const DefinitionList& definitions, CommandStates& commands,
                           CodePage codePage)
    : grid_(grid),
      settings_(settings),
      fill_(fill),
      definitions_(definitions),
      commands_(commands),
      codePage_(codePage),
      face_(QString::fromUtf8(kNumberFace)) {
  // The text of each possible letter byte is converted once. Codes 0 and space keep an empty
  // string, for which the text functions return at once. Counting in int lets the loop pass 255
  // and end.
  for (int c = 0; c < 256; ++c) {
    if (c == 0 || c == ' ') continue;  // no letter
    const char ch = static_cast<char>(c);
    letters_[c] = QString::fromStdString(ToUtf8(std::string_view(&ch, 1), codePage_));
  }
  computeGeometry();
  // The picture has its size and background from the start, so a view can show it before the first
  // RedrawGrid.
  ensureImage(geometry_.pictureWidth, geometry_.pictureHeight);
  image_.fill(ToQColor(ViewBackgroundOf(grid_.GridType)));
}

GridRenderer::GridRenderer(Workspace& ws)
    : GridRenderer(ws.grid, ws.settings, ws.fill, ws.definitions, ws.commands,
                   CodePageOfLanguage(ws.alphabet.language)) {}

void GridRenderer::setZoom(int zoom) {
  // Only the step is stored, clamped to 1..13, so 20 becomes 13. Geometry and image keep the old
  // size until the next redraw.
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
}

void GridRenderer::zoomChanged(int zoom) {
  setZoom(zoom);
  // While a fill runs the new step waits for a later RedrawGrid. Until then the fill's cell
  // painting goes on with the old geometry, which still fits the existing image.
  if (!fill_.running) RedrawGrid();
}

void GridRenderer::setLetterFace(const std::string& face) {
  face_ = QString::fromStdString(face);
}

void GridRenderer::setViewClientSize(int width, int height) {
  // Read at the end of RedrawGrid to centre the picture; storing a new size moves nothing by
  // itself.
  clientWidth_ = width;
  clientHeight_ = height;
}

void GridRenderer::paint(void (GridRenderer::*draw)(Canvas&)) {
  // A partial painter called before any redraw still needs the sizes.
  if (geometry_.CellSize == 0) computeGeometry();
  // The Canvas ends with this call, so the image is free for the next painter.
  Canvas c(*this);
  (this->*draw)(c);
}

void GridRenderer::computeGeometry() {
  geometry_ = ComputeGeometry(grid_.GridType, grid_.FieldSize, CellSizeForZoom(zoom_));
}

void GridRenderer::ensureImage(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // An image of the right size is reused with its old pixels, and a new one has undefined pixels,
  // so the caller has to clear it in both cases.
  if (image_.width() == width && image_.height() == height) return;
  image_ = QImage(width, height, QImage::Format_RGB32);
  // The resolution decides how many pixels a point takes: at 96 dpi a 12 point font is 16 pixels
  // high, whatever the real screen.
  image_.setDotsPerMeterX(kDotsPerMeter);
  image_.setDotsPerMeterY(kDotsPerMeter);
}

// ---------------------------------------------------------------------------------------------
// The whole picture.

void GridRenderer::RedrawGrid() {
  // Sizes come first, as the image and each layer depend on them. The layers then go from back to
  // front: background, cells, letters, question cells, word numbers and separators. Moving one
  // changes what covers what.
  computeGeometry();
  const GridGeometry& g = geometry_;
  ensureImage(g.pictureWidth, g.pictureHeight);
  {
    // The block closes the painter before the scroll position is worked out.
    Canvas c(*this);
    clearPicture(c);
    if (HasSquareCells(grid_)) drawSquareCells(c);
    if (IsType(grid_, kLineClass)) drawLineClassBoxes(c);
    if (IsType(grid_, kCyclo6)) drawHexField(c);
    if (IsType(grid_, kCyclo4)) drawRingCentres(c);

    c.pen(kRed);
    c.brush(kWhite);
    c.fontSize(g.LetterFontSize);
    // The double, hexagonal and circular types place their letters differently and have their own
    // painters below. The Estonian type shows letters only once the grid is filled.
    const bool lettersOfSquares = IsType(grid_, kCross) || IsType(grid_, kCyclo4) ||
                                  IsType(grid_, kLine) || IsType(grid_, kLineClass) ||
                                  IsType(grid_, kScan) || IsType(grid_, kFillword) ||
                                  (IsType(grid_, kEstonian) && grid_.GridFilled);
    if (lettersOfSquares) drawLetters(c);
    // After the letters on purpose: the coloured cell covers whatever letter was drawn in it.
    if (IsType(grid_, kScan)) drawQuestionCells(c);
    if (IsType(grid_, kCrossTwo)) drawDoubleLetters(c);
    if (IsType(grid_, kCyclo6)) drawHexLetters(c);
    if (IsType(grid_, kCircular)) {
      c.pen(kRed);
      c.brush(kWhite);
      drawCircularDisc(c);
      drawCircularLetters(c);
    }

    c.fontSize(g.NumberFontSize);
    if (settings_.flag("CheckBox13")) drawWordNumbers(c);
    // Sets the thick pen for drawEstonianSeparators, which chooses none itself.
    c.pen(kBlack, 3 * settings_.number("SpinEdit18"));
    if (IsType(grid_, kEstonian) && grid_.GridFilled) drawEstonianSeparators(c);
  }
  // Uses the size of the image just painted, and uses up the request to keep the old scroll
  // position.
  lastScroll_ = ScrollAfterRedraw(scroll_, grid_.GridType, image_.width(), image_.height(),
                                  clientWidth_, clientHeight_);
}

void GridRenderer::clearPicture(Canvas& c) {
  const GridGeometry& g = geometry_;
  const QColor bg = ToQColor(ViewBackgroundOf(grid_.GridType));
  c.both(bg);
  c.fill(0, 0, image_.width(), image_.height(), bg);
  c.pen(kBlack);
  // The two centre lines are drawn before the cells, which paint over them, so they remain visible
  // only where cells are empty. For 15 cells of 42 pixels the line stands at 315.
  const int mid = g.fieldSize * g.CellSize / 2;
  c.line(0, mid, g.ImageSize, mid);
  const int midX = g.columns * g.columnWidth / 2;
  c.line(midX, 0, midX, g.ImageSize);
}

void GridRenderer::setCellBrush(Canvas& c, int kind) {
  // Other positive kinds keep the brush of the cell before.
  if (kind == kLetterCell) c.brush(kWhite);
  if (kind == kFixedLetter) c.brush(ColourOfSetting(settings_.number("Panel6")));
}

void GridRenderer::drawCellRect(Canvas& c, int x, int y) {
  const int u = geometry_.CellSize, w = geometry_.columnWidth;
  // The extra pixel makes neighbours share a border line. With u = 42 cell 1 covers 0 to 42 and
  // cell 2 covers 42 to 84, so the grid lines stay one pixel thick instead of two.
  c.rectangle((x - 1) * w, (y - 1) * u, x * w + 1, y * u + 1);
}

void GridRenderer::drawSquareCells(Canvas& c) {
  c.pen(kRed);
  // The column count comes from the geometry because the double crossword is wider than its field
  // size; for the other square types the two are equal.
  for (int x = 1; x <= geometry_.columns; ++x)
    for (int y = 1; y <= geometry_.fieldSize; ++y) {
      const int kind = grid_.CellKind(x, y);
      // Empty cells are skipped, which leaves the background and centre lines showing.
      if (kind <= 0) continue;
      setCellBrush(c, kind);
      drawCellRect(c, x, y);
    }
}

// The cell size serves as width and height here because the types that come through this method
// have columns exactly u wide.
void GridRenderer::drawLetters(Canvas& c) {
  const GridGeometry& g = geometry_;
  const int u = g.CellSize;
  for (int x = 1; x <= g.fieldSize; ++x)
    for (int y = 1; y <= g.fieldSize; ++y)
      if (grid_.CellKind(x, y) > 0)
        c.cellText((x - 1) * u, (y - 1) * u, u, u, g.LetterOffsetX, g.LetterOffsetY,
                   letterText(grid_.CellLetter(x, y)));
}

// Both letters go out as one string, so cellText measures them together and shifts the pair as a
// unit.
void GridRenderer::drawDoubleLetters(Canvas& c) {
  const GridGeometry& g = geometry_;
  // Fixed cells show their letters as well: the fixed letter is what the user typed.
  for (int x = 1; x <= g.columns; ++x)
    for (int y = 1; y <= g.fieldSize; ++y)
      if (grid_.CellKind(x, y) > 0)
        c.cellText((x - 1) * g.columnWidth, (y - 1) * g.CellSize, g.columnWidth, g.CellSize,
                   g.LetterOffsetX, g.LetterOffsetY,
                   letterText(grid_.CellLetter(x, y)) + letterText(grid_.CellLetter2(x, y)));
}

bool GridRenderer::isHexRingCentre(int x, int y) const {
  // Ring centres lie at odd columns and odd rows only, so the other cells are turned away before
  // the neighbours are read.
  if (x % 2 == 0 || y % 2 == 0 || grid_.CellKind(x, y) != kLetterCell) return false;
  const auto& k = grid_.CellKind;
  // Odd columns stand half a row lower, so their side neighbours are in rows y and y + 1, not y -
  // 1. Six neighbours holding 1 add up to 6. PaintSlot uses the same six offsets, and the two
  // lists must stay in step.
  const int sum = k.at(x, y - 1) + k.at(x, y + 1) + k.at(x - 1, y) + k.at(x - 1, y + 1) +
                  k.at(x + 1, y) + k.at(x + 1, y + 1);
  return sum == 6;
}

void GridRenderer::drawHexLetters(Canvas& c) {
  // Ring centres are letter cells of the matrix but carry no letter of their own.
  for (int x = 1; x <= geometry_.fieldSize; ++x)
    for (int y = 1; y <= geometry_.fieldSize; ++y)
      if (grid_.CellKind(x, y) == kLetterCell && !isHexRingCentre(x, y)) drawHexLetter(c, x, y);
}

// Even columns sit half a row higher, so their letters do too.
void GridRenderer::drawHexLetter(Canvas& c, int x, int y) {
  const int u = geometry_.CellSize, b = geometry_.hexColumnPitch, e = geometry_.hexRowPitch;
  // With e = 36 an odd column's letter starts 25 pixels above y·e and an even column's 46 above
  // it. Text goes through c.text, so no shift away from the border takes place.
  const int a = x % 2 == 1 ? 7 : 13;
  c.text(x * b - ((u / 2) * 15) / 10, y * e - (e * a) / 10, letterText(grid_.CellLetter(x, y)));
}

std::array<QPoint, 6> GridRenderer::hexagonOf(int x, int y) const {
  // The points run from the lower left corner along the bottom, up the right side and back over
  // the top. With u = 24 (b = 32, e = 36) cell (2, 2) spans x 27 to 69 and y 18 to 54. It is 42
  // wide at a column pitch of 32, which is how neighbouring columns interlock.
  const int b = geometry_.hexColumnPitch, e = geometry_.hexRowPitch, hb = geometry_.hexHalfColumn,
            he = geometry_.hexHalfRow;
  const int sh = x % 2 == 1 ? he : 0;  // odd columns half a row lower
  return {{{x * b - b / 3 - hb, y * e - he + sh},
           {x * b + b / 3 - hb, y * e - he + sh},
           {x * b + (2 * b) / 3 - hb, y * e - e + sh},
           {x * b + b / 3 - hb, y * e - (3 * e) / 2 + sh},
           {x * b - b / 3 - hb, y * e - (3 * e) / 2 + sh},
           {x * b - (2 * b) / 3 - hb, y * e - e + sh}}};
}

// A letter cell in red and white, any other in the background colour.
void GridRenderer::drawHexagon(Canvas& c, int x, int y) {
  if (grid_.CellKind(x, y) == kLetterCell) {
    c.pen(kRed);
    c.brush(kWhite);
  } else {
    c.both(ToQColor(ViewBackgroundOf(kCyclo6)));
  }
  c.polygon(hexagonOf(x, y));
}

void GridRenderer::drawRingCentres(Canvas& c) {
  // A circle is centred on the corner shared by four cells, (x·u, y·u). For u = 42 its radius is
  // 16.
  const int u = geometry_.CellSize, N = geometry_.fieldSize, r = 2 * u / 5;
  c.pen(kRed);
  c.brush(kWhite);
  for (int x = 1; x <= N - 1; ++x)
    for (int y = 1; y <= N - 1; ++y) {
      // Rings sit on a checkerboard where x + y is even. drawWordNumbers repeats this test and the
      // next one to number the rings, so a change here has to be made there too.
      if ((x + y) % 2 != 0) continue;
      if (grid_.CellKind(x, y) == 1 && grid_.CellKind(x + 1, y) == 1 &&
          grid_.CellKind(x, y + 1) == 1 && grid_.CellKind(x + 1, y + 1) == 1)
        c.ellipse(x * u - r, y * u - r, x * u + r, y * u + r);
    }
}

void GridRenderer::drawLineClassBoxes(Canvas& c) {
  const GridGeometry& g = geometry_;
  const int u = g.CellSize;
  c.brush(kWhite);
  c.pen(kBlack, settings_.number("SpinEdit18"));
  c.fontSize(g.LetterFontSize);
  // For u = 42 the font is 18 points and the line height 24. Five lines take 120 pixels of a box
  // that is 126 high.
  const int lh = static_cast<int>(std::nearbyint(g.LetterFontSize * 1.35));
  // Slots are numbered from 1 up to the fill position; the minimum keeps the index inside the slot
  // array.
  const int last = std::min(fill_.FillPosition, kMaxSlots);
  for (int k = 1; k <= last; ++k) {
    const auto& slot = grid_.WordSlot[k];
    const int x = slot.x, y = slot.y, L = slot.length;
    // Odd words have their box in the three rows above the word line, even ones in the three rows
    // below. With y = 25 and u = 42 the upper box covers rows 883 to 1008 and the lower one 1049
    // to 1174, each overlapping the border of the word line.
    const bool odd = k % 2 == 1;
    if (odd)
      c.rectangle((x - 1) * u, (y - 4) * u + 1, (x + L - 1) * u, (y - 1) * u + 1);
    else
      c.rectangle((x - 1) * u, y * u - 1, (x + L - 1) * u, (y + 3) * u - 1);
    const int top = odd ? (y - 4) * u + 3 : y * u + 3;
    // An entry the definitions list does not hold yet has no text.
    if (k > definitions_.EntryCount || k > kMaxDefinitions) continue;
    const auto lines = DefinitionSegments(definitions_.entries[k].definition, L);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      // A QRect made of two points includes both, hence the additional - 1. The clip cuts a piece
      // that is too wide at the box's edge and keeps each line within its own height.
      const QRect clip(QPoint((x - 1) * u + 2, top + i * lh),
                       QPoint((x + L - 1) * u - 2 - 1, top + (i + 1) * lh - 1));
      c.textClipped((x - 1) * u + 2, top + i * lh, clip,
                    QString::fromStdString(ToUtf8(lines[i], codePage_)));
    }
  }
  // The word line goes over the boxes again.
  c.pen(kRed);
  c.brush(kWhite);
  for (int x = 1; x <= g.fieldSize; ++x) {
    if (grid_.CellKind(x, 25) <= 0) continue;
    drawCellRect(c, x, 25);
    c.cellText((x - 1) * u, 24 * u, u, u, g.LetterOffsetX, g.LetterOffsetY,
               letterText(grid_.CellLetter(x, 25)));
  }
}

// The caller sets the pen. A word gets a bar at an end only where the cell beyond is not empty,
// since elsewhere the end shows by itself.
void GridRenderer::drawEstonianSeparators(Canvas& c) {
  const int u = geometry_.CellSize, N = geometry_.fieldSize;
  const auto& kind = grid_.CellKind;
  const int last = std::min(fill_.FillPosition, kMaxSlots);
  for (int k = 1; k <= last; ++k) {
    const auto& s = grid_.WordSlot[k];
    const int x = s.x, y = s.y, L = s.length;
    if (s.direction == 'G') {
      // A word in direction G at x = 3 with 4 letters fills columns 3 to 6. If column 7 is
      // occupied, the bar stands at 6·u, the edge between the two.
      if (kind.at(x + L, y) != 0)
        c.line((x + L - 1) * u, (y - 1) * u + 1, (x + L - 1) * u, y * u - 2);
      if (kind.at(x - 1, y) != 0) c.line((x - 1) * u, (y - 1) * u + 1, (x - 1) * u, y * u - 2);
    } else if (s.direction == 'H') {
      if (kind.at(x, y + L) != 0)
        c.line((x - 1) * u + 1, (y + L - 1) * u, x * u - 2, (y + L - 1) * u);
      if (kind.at(x, y - 1) != 0) c.line((x - 1) * u + 1, (y - 1) * u, x * u - 2, (y - 1) * u);
    }
  }
  // This pass goes by cells and not by slots: two cells side by side with mark 3 are parted by a
  // vertical bar, two stacked cells with mark 2 by a horizontal one.
  const auto& mark = grid_.CrossSlotSum;
  for (int x = 1; x <= N - 1; ++x)
    for (int y = 1; y <= N - 1; ++y) {
      if (mark(x, y) == 3 && mark(x + 1, y) == 3) c.line(x * u, (y - 1) * u + 1, x * u, y * u - 2);
      if (mark(x, y) == 2 && mark(x, y + 1) == 2) c.line((x - 1) * u + 1, y * u, x * u - 2, y * u);
    }
}

// ---------------------------------------------------------------------------------------------
// Word numbers.

void GridRenderer::DrawWordNumbers() {
  paint(&GridRenderer::drawWordNumbers);
}

void GridRenderer::drawWordNumbers(Canvas& c) {
  const GridGeometry& g = geometry_;
  const int u = g.CellSize, N = g.fieldSize;
  c.brush(kWhite);
  c.fontSize(g.NumberFontSize);
  c.face(QString::fromUtf8(kNumberFace));
  auto number = [](int k) { return QString::number(k).left(3); };

  if (IsType(grid_, kCross) || IsType(grid_, kCrossTwo) || IsType(grid_, kLine)) {
    // The numbers are worked out for the whole grid beforehand, so the loop order does not affect
    // them here.
    const CellMatrix<int> numbers = NumberWords(grid_);
    for (int y = 1; y <= N; ++y)
      for (int x = 1; x <= g.columns; ++x)
        if (numbers(x, y) > 0)
          c.text((x - 1) * g.columnWidth + 1, (y - 1) * u + 1, number(numbers(x, y)));
    return;
  }
  if (IsType(grid_, kEstonian)) {
    if (!grid_.GridFilled) return;
    // Here the counter runs with the loops, so the order is the numbering: row by row, each from
    // left to right.
    int k = 0;
    for (int y = 1; y <= N; ++y)
      for (int x = 1; x <= N; ++x)
        if (grid_.CrossMark(x, y) > 0 && grid_.CellKind(x, y) > 0)
          c.text((x - 1) * u + 1, (y - 1) * u + 1, number(++k));
    return;
  }
  // The rotation of the ring's word: the last slot anchored at the ring.
  auto rotationAt = [&](int x, int y, int fallbackSlot) {
    // With no slot anchored at the ring, the fallback decides. The four-cell type passes 0 and
    // gets rotation 1; the six-cell type passes 1 and gets the rotation of the first slot.
    int slot = fallbackSlot;
    const int count = std::min(grid_.SlotCount, kMaxSlots);
    for (int s = 1; s <= count; ++s)
      if (grid_.WordSlot[s].x == x && grid_.WordSlot[s].y == y) slot = s;
    return slot > 0 ? static_cast<int>(grid_.SlotRotation[slot]) : 1;
  };
  if (IsType(grid_, kCyclo4)) {
    const int rho = 2 * u / 5;
    static constexpr int kCorner[5][2] = {{1, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}};
    int k = 0;
    for (int y = 1; y <= N - 1; ++y)
      for (int x = 1; x <= N - 1; ++x) {
        if ((x + y) % 2 != 0) continue;
        if (grid_.CellKind(x, y) != 1 || grid_.CellKind(x + 1, y) != 1 ||
            grid_.CellKind(x, y + 1) != 1 || grid_.CellKind(x + 1, y + 1) != 1)
          continue;
        ++k;
        int r = rotationAt(x, y, 0);
        // The value indexes kCorner, so anything outside 1..4 becomes 1 first.
        if (r < 1 || r > 4) r = 1;
        // A table entry of 1 gives -rho and 0 gives +rho. For rotation 1 and u = 42 rho is 16, and
        // the tick runs from 16 pixels right of and below the centre to 8 pixels right of and
        // below it.
        const int sx = (1 - 2 * kCorner[r][0]) * rho, sy = (1 - 2 * kCorner[r][1]) * rho;
        c.pen(kRed);
        c.line(x * u - sx, y * u - sy, x * u - sx / 2, y * u - sy / 2);
        // Longer numbers start further left to stay near the middle of the circle: for u = 42 the
        // shift is 4, 0 or -4 for one, two or three digits.
        const int o = k >= 100 ? -(u / 10) : (k >= 10 ? 0 : u / 10);
        c.text(x * u + o - u / 4, y * u - u / 4, number(k));
      }
    return;
  }
  if (IsType(grid_, kCyclo6)) {
    // Each row holds the start and end of a tick in tenths of half a cell, measured from (x·b,
    // y·e). Row 0 repeats row 1, so the rotation can be used as the index directly.
    static constexpr int kTick[7][4] = {
        {-4, -20, 7, -26},   {-4, -20, 7, -26}, {-14, -24, -14, -36}, {-24, -20, -35, -26},
        {-24, -10, -35, -3}, {-14, -5, -14, 7}, {-4, -10, 7, -3}};
    const int b = g.hexColumnPitch, e = g.hexRowPitch, m = u / 2;
    int k = 0;
    for (int y = 1; y <= N - 1; ++y)
      for (int x = 1; x <= N - 1; ++x) {
        if (!isHexRingCentre(x, y)) continue;
        ++k;
        int r = rotationAt(x, y, 1);
        if (r < 1 || r > 6) r = 1;
        // With u = 24 half a cell is 12, and rotation 1 gives a tick from (-4, -24) to (8, -31).
        const int* t = kTick[r];
        c.pen(kRed);
        c.line(x * b + (t[0] * m) / 10, y * e + (t[1] * m) / 10, x * b + (t[2] * m) / 10,
               y * e + (t[3] * m) / 10);
        c.pen(kBlack);
        const int o = k < 10 ? u / 10 : (k <= 99 ? -(u / 10) : -(u / 5));
        c.text(x * b + o - (m * 15) / 10, y * e - 2 * m, number(k));
      }
  }
}

// ---------------------------------------------------------------------------------------------
// Scanword question cells.

void GridRenderer::DrawQuestionCells() {
  paint(&GridRenderer::drawQuestionCells);
}

void GridRenderer::drawQuestionCells(Canvas& c) {
  const GridGeometry& g = geometry_;
  const int N = g.fieldSize;
  c.pen(kRed);
  c.brush(kQuestionCell);
  // The coloured cells are painted even when the arrows are hidden; only the arrows depend on the
  // test below.
  for (int x = 1; x <= N; ++x)
    for (int y = 1; y <= N; ++y)
      if (grid_.ArrowCode(x, y) != 0) drawCellRect(c, x, y);

  // This pair of states is what HideArrows sets. Since the test sits here, whole redraws and
  // partial repaints respect it as well.
  if (!commands_.enabled("N35") && commands_.enabled("N36")) return;  // arrows hidden
  // Arrows are about to be visible, so the command that hides them becomes available.
  commands_.setEnabled("N35", true);
  c.both(kBlue);
  // A second pass over the grid is needed because an arrow reaches into a neighbouring cell, which
  // would cover it if cells and arrows were painted together.
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= N; ++j) {
      const ArrowShape a = ArrowShapeOf(grid_.ArrowCode(i, j), i, j, g.CellSize);
      if (a.shaftPoints == 0) continue;
      c.polyline(std::span<const QPoint>(a.shaft.data(), a.shaftPoints));
      c.polygon(a.head);
    }
}

void GridRenderer::RepaintArrowNeighbours(int x, int y) {
  if (geometry_.CellSize == 0) computeGeometry();
  Canvas c(*this);
  // A previous arrow may have left its shaft and head in the surrounding cells, and repainting
  // those removes it.
  for (const auto& [dx, dy] : kNeighbours) {
    const int nx = x + dx, ny = y + dy;
    const int kind = grid_.CellKind.at(nx, ny);
    if (kind < 1) {
      c.both(ToQColor(ViewBackgroundOf(kScan)));
    } else {
      c.pen(kRed);
      c.brush(kind == kFixedLetter ? ColourOfSetting(settings_.number("Panel6")) : kWhite);
    }
    drawCellRect(c, nx, ny);
  }
  // Repaints each cell that has an arrow code, so question cells among the neighbours get their
  // colour back, and then the arrows on top.
  drawQuestionCells(c);
}

// Works on the existing image: no resizing, no scroll change and no word numbers, unlike
// RedrawGrid.
void GridRenderer::RepaintWithoutArrows() {
  if (geometry_.CellSize == 0) computeGeometry();
  const GridGeometry& g = geometry_;
  const int u = g.CellSize;
  Canvas c(*this);
  const QColor bg = ToQColor(ViewBackgroundOf(grid_.GridType));
  c.both(bg);
  c.fill(0, 0, g.ImageSize, g.ImageSize, bg);
  c.pen(kBlack);
  const int mid = g.fieldSize * u / 2;
  c.line(0, mid, g.ImageSize, mid);
  c.line(mid, 0, mid, g.ImageSize);
  c.fontSize(3 * u / 7);
  c.pen(kRed);
  for (int x = 1; x <= g.fieldSize; ++x)
    for (int y = 1; y <= g.fieldSize; ++y) {
      const int kind = grid_.CellKind(x, y);
      if (kind <= 0) continue;
      setCellBrush(c, kind);
      drawCellRect(c, x, y);
      // Letters are left out while a fill is running.
      if (!fill_.running)
        c.cellText((x - 1) * u, (y - 1) * u, u, u, g.LetterOffsetX, g.LetterOffsetY,
                   letterText(grid_.CellLetter(x, y)));
    }
  // Still needed for the colour of the question cells. It stops before the arrows because
  // HideArrows has already switched N35 and N36.
  drawQuestionCells(c);
}

// ---------------------------------------------------------------------------------------------
// The hexagon field of the six-cell cyclocrossword.

void GridRenderer::DrawHexField() {
  paint(&GridRenderer::drawHexField);
}

void GridRenderer::drawHexField(Canvas& c) {
  const GridGeometry& g = geometry_;
  const int N = g.fieldSize, b = g.hexColumnPitch, e = g.hexRowPitch, hb = g.hexHalfColumn,
            he = g.hexHalfRow;
  // All hexagons come before the circles and lines, because neighbouring outlines overlap and a
  // later hexagon would paint over them.
  for (int x = 1; x <= N; ++x)
    for (int y = 1; y <= N; ++y) drawHexagon(c, x, y);
  c.pen(kRed);
  c.brush(kWhite);
  for (int x = 1; x <= N - 1; ++x)
    for (int y = 1; y <= N - 1; ++y)
      if (isHexRingCentre(x, y)) c.ellipse(x * b - 2 * hb, y * e - 2 * hb - 1, x * b, y * e - 1);
  c.pen(kBlack);
  // The middle index, used as a row for the horizontal line and as a column for the vertical one;
  // N = 35 gives 18.
  const int row = N / 2 + 1;
  for (int x = 1; x <= N; ++x) {
    // The centre line is built from pieces, one for each empty cell it crosses, so that it never
    // runs through a letter cell.
    if (grid_.CellKind(x, row) != 0) continue;
    const int h = (N * e) / 2;
    // With N odd, the line meets odd columns at the widest part of the hexagon and even columns
    // along the narrower bottom edge. With b = 32 the pieces are therefore 48 and 16 pixels long.
    if (x % 2 == 1)
      c.line((x - 1) * b - b / 4, h, x * b + b / 4, h);
    else
      c.line((x - 1) * b + b / 4, h, x * b - b / 4, h);
  }
  for (int y = 1; y <= N; ++y) {
    if (grid_.CellKind(row, y) != 0) continue;
    const int v = (N * b) / 2;
    c.line(v, (y - 1) * e - he, v, y * e - he);
  }
}

// ---------------------------------------------------------------------------------------------
// The circular grid.

// The disc the grid's letters were laid out in; before any layout, the one of the settings.
CircularDisc GridRenderer::layOutDisc(int cellSize) const {
  if (grid_.RayCount > 0)
    return ComputeCircularDisc(grid_.RayCount, grid_.RayLength, grid_.BandOffset, cellSize);
  return ComputeCircularDisc(settings_.number("SpinEdit13"), settings_.number("SpinEdit14"),
                             settings_.number("TrackBar6"), cellSize);
}

void GridRenderer::drawCircularDisc(Canvas& c) {
  const int u = geometry_.CellSize;
  disc_ = layOutDisc(u);
  // Remembered so that drawCircularLetters can tell whether disc_ still fits the current zoom.
  discCellSize_ = u;
  const QColor bg = ToQColor(ViewBackgroundOf(kCircular));
  const int side = geometry_.fieldSize * u;
  c.both(bg);
  c.fill(0, 0, side, side, bg);
  c.pen(kRed);
  for (const DiscCell& cell : disc_.cells) {
    // Cells without a letter take the background colour but keep their red outline.
    c.brush(cell.letter ? kWhite : bg);
    QPoint pts[kDiscOutlinePoints];
    for (int i = 0; i < kDiscOutlinePoints; ++i) pts[i] = {cell.outline[i].x, cell.outline[i].y};
    c.polygon(pts);
  }
  // The letters stand centred in their cells, so a number goes from its cell's centre most of
  // the way to the cell's outer corner, in the number size.
  c.fontSize(geometry_.NumberFontSize);
  const std::vector<DiscPoint> numbers = DiscNumberPoints(disc_);
  for (size_t i = 0; i < numbers.size(); ++i) {
    const QString s = QString::number(static_cast<int>(i) + 1);
    const QSize size = c.textSize(s);
    // Text is placed by its top left corner, so half its size is taken off: a number 10 x 16 at
    // (100, 50) starts at (95, 42).
    c.text(numbers[i].x - size.width() / 2, numbers[i].y - size.height() / 2, s);
  }
  c.fontSize(geometry_.LetterFontSize);
}

void GridRenderer::DrawCircularLetters() {
  paint(&GridRenderer::drawCircularLetters);
}

void GridRenderer::drawCircularLetters(Canvas& c) {
  // The cached disc is reused while the cell size stays the same. After a new layout at an
  // unchanged size it is drawCircularDisc that refreshes it, so a RedrawGrid has to come first.
  if (discCellSize_ != geometry_.CellSize || disc_.rayCount == 0)
    disc_ = layOutDisc(geometry_.CellSize);
  discCellSize_ = geometry_.CellSize;
  c.fontSize(geometry_.LetterFontSize);
  // A curved cell has no corner to start the text from: the letter is centred on the cell.
  for (const DiscLetter& l : DiscLetters(grid_, disc_)) {
    const QString text = letterText(l.letter);
    if (text.trimmed().isEmpty()) continue;
    const QSize size = c.textSize(text);
    c.text(l.centre.x - size.width() / 2, l.centre.y - size.height() / 2, text);
  }
}

// ---------------------------------------------------------------------------------------------
// Single cells and slots, as the fills and editing show their progress.

void GridRenderer::PaintCell(int x, int y) {
  if (geometry_.CellSize == 0) computeGeometry();
  const GridGeometry& g = geometry_;
  // Coordinates are checked before the matrices are read, which lets PaintSlot pass cells without
  // testing them.
  if (x < 1 || y < 1 || x > g.columns || y > g.fieldSize) return;
  Canvas c(*this);
  const int kind = grid_.CellKind(x, y);
  if (IsType(grid_, kCircular)) return;  // its cells are the disc's, redrawn whole
  if (IsType(grid_, kCyclo6)) {
    drawHexagon(c, x, y);
    // A ring centre is repainted as a bare hexagon; its circle and number come with the field and
    // number painters.
    if (kind == kLetterCell && !isHexRingCentre(x, y)) {
      c.fontSize(g.LetterFontSize);
      drawHexLetter(c, x, y);
    }
    return;
  }
  // Tested before the kind, because a question cell carries no letter and could otherwise be
  // painted as an empty one. Its arrow is not drawn here.
  if (grid_.ArrowCode(x, y) != 0) {
    c.pen(kRed);
    c.brush(kQuestionCell);
    drawCellRect(c, x, y);
    return;
  }
  if (kind <= 0) {
    c.both(ToQColor(ViewBackgroundOf(grid_.GridType)));
    drawCellRect(c, x, y);
    return;
  }
  c.pen(kRed);
  c.brush(kind == kFixedLetter ? ColourOfSetting(settings_.number("Panel6")) : kWhite);
  drawCellRect(c, x, y);
  // The word number of the cell, as the whole grid's drawing puts it, under the typed letter.
  if (settings_.flag("CheckBox13") && (IsType(grid_, kCross) || IsType(grid_, kCrossTwo) || IsType(grid_, kLine))) {
    // A cell's number depends on the words before it, so the whole grid is numbered to learn this
    // one value.
    if (const int n = NumberWords(grid_)(x, y); n > 0) {
      c.fontSize(g.NumberFontSize);
      c.text((x - 1) * g.columnWidth + 1, (y - 1) * g.CellSize + 1, QString::number(n).left(3));
    }
  }
  c.fontSize(g.LetterFontSize);
  QString text = letterText(grid_.CellLetter(x, y));
  if (IsType(grid_, kCrossTwo)) text += letterText(grid_.CellLetter2(x, y));
  c.cellText((x - 1) * g.columnWidth, (y - 1) * g.CellSize, g.columnWidth, g.CellSize,
             g.LetterOffsetX, g.LetterOffsetY, text);
}

void GridRenderer::PaintSlot(int slot) {
  // Slots count from 1, so 0 and numbers past the array are ignored.
  if (slot < 1 || slot > kMaxSlots) return;
  const auto& s = grid_.WordSlot[slot];
  const int x = s.x, y = s.y;
  if (IsType(grid_, kCyclo4)) {
    // The slot's position is the upper left of the ring's four cells.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
      PaintCell(x + dx, y + dy);
    return;
  }
  if (IsType(grid_, kCyclo6)) {
    // The slot's position is the ring centre, which is not painted itself, only the six cells
    // around it.
    for (const auto& [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {-1, 1}, {1, 0}, {1, 1}})
      PaintCell(x + dx, y + dy);
    return;
  }
  // A double-crossword cell holds two letters of the word.
  const int cells = IsType(grid_, kCrossTwo) ? (s.length + 1) / 2 : s.length;
  for (int i = 0; i < cells; ++i) {
    // Each PaintCell opens a Canvas of its own, so this method must not hold one.
    if (s.direction == 'G') PaintCell(x + i, y);
    if (s.direction == 'H') PaintCell(x, y + i);
  }
}

void GridRenderer::PaintColouredCell(int x, int y, const QColor& colour) {
  if (geometry_.CellSize == 0) computeGeometry();
  const GridGeometry& g = geometry_;
  if (x < 1 || y < 1 || x > g.columns || y > g.fieldSize) return;
  Canvas c(*this);
  c.pen(kRed);
  // The colour goes into the picture only and the grid does not record it, so the next RedrawGrid
  // brings the usual colour back.
  c.brush(colour);
  drawCellRect(c, x, y);
  c.fontSize(g.LetterFontSize);
  c.cellText((x - 1) * g.CellSize, (y - 1) * g.CellSize, g.CellSize, g.CellSize, g.LetterOffsetX, g.LetterOffsetY,
             letterText(grid_.CellLetter(x, y)));
}

}  // namespace zg
