/*
 * Records a puzzle as a QPicture in units of one fifth of a nominal pixel. ComputePictureFrame
 * first turns the settings and the used part of the grid into sizes, an origin and the page's
 * extent; BuildPuzzlePicture then paints a white page and has a Recorder draw on it with that
 * frame. Recorder::run picks the drawing steps by grid type and lays them over each other, with
 * the answer key below the puzzle. The frame and the drawing methods share their geometry: a
 * margin, band or cell size changed on one side has to change on the other, or parts land off the
 * page.
 */
#include "render/puzzle_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "fill/fillword_state.h"
#include "generators/circular_layout.h"
#include "generators/cyclo_generator.h"
#include "model/alphabet.h"
#include "model/grid.h"
#include "model/grid_ops.h"
#include "model/settings.h"
#include "render/grid_renderer.h"
#include "render/question_layout.h"
#include "render/question_pictures.h"
#include "words/definition_list.h"
#include "words/key_word.h"

namespace zg {

namespace {

// Written into the Recorder's own copy of the cell kinds, where it makes both content() and
// window() false. It is above zero, so a test for a kind > 0 on that copy has to exclude it
// separately, as drawRings4 does.
constexpr int kOutside = 2;
constexpr int kCoordinateLimit = 32767;
// A pen of one picture unit would be a fifth of a pixel when the picture plays back, too thin
// to print; one pixel of the played-back picture is the thinnest line drawn.
constexpr int kThinnestPen = 5;

QString FromCore(const std::string& eightBit, CodePage cp) { return QString::fromStdString(ToUtf8(eightBit, cp)); }

bool Is(const Grid& g, const char* type) { return g.GridType == type; }

// Whether room is kept below the puzzle. Four types keep it even when no key is wanted, so their
// page has the same height with and without answers; the others get it only with the key, and
// kCyclo6 never does.
bool HasAnswerBand(const Grid& g, bool answerKey) {
  if (Is(g, gridtype::kCyclo6)) return false;
  if (Is(g, gridtype::kCross) || Is(g, gridtype::kCrossTwo) || Is(g, gridtype::kEstonian) ||
      Is(g, gridtype::kLineClass))
    return true;
  return answerKey;
}

// Text is placed by its top left corner, as the frame's coordinates give it.
QFont PictureFont(const QString& face, int points) {
  QFont f(face);
  // Four pixels to three points, rounded to the nearest: 10 points give 41 / 3 = 13, 35 points
  // give 141 / 3 = 47. A size in pixels does not depend on the device's resolution, and Qt does
  // not accept zero, hence the lower bound.
  f.setPixelSize(std::max(1, (points * 4 + 1) / 3));
  return f;
}

void TextAt(QPainter& p, double x, double y, const QString& s) {
  // drawText places the baseline, so the ascent is added to y. It comes from the painter's current
  // font, which therefore has to be set before the call.
  const QFontMetricsF fm(p.font());
  p.drawText(QPointF(x, y + fm.ascent()), s);
}

QPen PenOf(const QColor& c, int width) {
  QPen pen(c, std::max(width, kThinnestPen));
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// Works on single bytes laid out as in Windows-1251: 0xE0 to 0xFF move down by 0x20, so 0xE0
// becomes 0xC0, and 0xB8 stands apart from that run and becomes 0xA8. Other bytes, Latin letters
// among them, stay as they are.
std::string Capitals(std::string s) {
  for (char& ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0xE0) ch = static_cast<char>(c - 0x20);
    else if (c == 0xB8) ch = static_cast<char>(0xA8);
  }
  return s;
}

// The circular grid's disc at cell size u: the one its letters were laid out in, else the one of
// the settings.
CircularDisc PictureDisc(const Grid& g, const Settings& s, int u) {
  if (g.RayCount > 0) return ComputeCircularDisc(g.RayCount, g.RayLength, g.BandOffset, u);
  return ComputeCircularDisc(s.number("SpinEdit13"), s.number("SpinEdit14"), s.number("TrackBar6"), u);
}

// The rectangle the disc's letter cells cover.
QRect DiscExtent(const CircularDisc& d) {
  int l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
  for (const DiscCell& c : d.cells)
    if (c.letter)
      for (const DiscPoint& p : c.outline) l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  // Without a letter cell the bounds keep their reversed start values; an empty rectangle is
  // returned instead of one built from those extremes.
  if (l > r) return {};
  return QRect(QPoint(l, t), QPoint(r, b));
}

// The answer disc of a circular grid is drawn at half the cell size.
int DiscKeyCell(int cs) { return cs / 2; }

// The start marker of a six-cell ring at rotation r, relative to the centre of its centre cell:
// a triangle on the side facing ring position 1 for r = 1 and position 8 - r otherwise, pointing
// out of the centre cell.
QPolygonF RingMarker(int r, int W, int Hh) {
  const QPoint upperRight(W / 3, -(Hh / 2)), right((2 * W) / 3, 0), upperLeft(-(W / 3), -(Hh / 2)),
      left(-((2 * W) / 3), 0), lowerLeft(-(W / 3), Hh / 2), lowerRight(W / 3, Hh / 2);
  struct Side {
    QPoint p0, p1;
  };
  const Side sides[7] = {{upperRight, right},     {upperRight, right},     {upperLeft, upperRight},
                         {left, upperLeft},       {lowerLeft, left},       {lowerRight, lowerLeft},
                         {right, lowerRight}};
  // The side is picked by rotation and the tip pushed outwards from its middle. With W = 95, Hh =
  // 110 and r = 1 the side runs from (31, -55) to (63, 0), its middle is (47, -27) and the tip
  // lands at (66, -38). Entry 0 only fills the table, as r is held to 1..6.
  const Side s = sides[std::clamp(r, 1, 6)];
  const int mx = (s.p0.x() + s.p1.x()) / 2, my = (s.p0.y() + s.p1.y()) / 2;
  QPoint tip;
  switch (std::clamp(r, 1, 6)) {
    case 1: tip = {mx + W / 5, my - Hh / 10}; break;
    case 2: tip = {mx, s.p0.y() - Hh / 5}; break;
    case 3: tip = {mx - W / 5, my - Hh / 10}; break;
    case 4: tip = {mx - W / 5, my + Hh / 10}; break;
    case 5: tip = {mx, s.p0.y() + Hh / 5}; break;
    default: tip = {mx + W / 5, my + Hh / 10}; break;
  }
  return QPolygonF(QList<QPointF>{s.p0, s.p1, tip, s.p0});
}

// Draws one puzzle with an already open painter. It keeps references to the grid, definitions,
// settings, alphabet and frame and plain pointers to the optional parts, so all of them must
// outlive it; the setters have to be called before run(). Methods that switch the font put back
// the one of size FS when they finish, because others measure and write with whatever font the
// painter holds.
class Recorder {
 public:
  Recorder(const Grid& grid, const DefinitionList& defs, const Settings& settings, const Alphabet& alphabet,
           CodePage cp, const PictureFrame& frame, QPainter& p)
      : g_(grid), defs_(defs), s_(settings), abc_(alphabet), cp_(cp), f_(frame), p_(p) {
    face_ = FromCore(settings.text("RzFontComboBox1"), cp);
    if (face_.isEmpty()) face_ = "Arial";
    kind_ = grid.CellKind;
    markOutside();
  }

  // Later steps paint over earlier ones, so the filled cells come before the letters, numbers and
  // rings that stand on them. kCyclo6 skips the square cells and the key and is drawn whole by
  // drawHexRings. The font is set again after the key, since the numbers that follow rely on it.
  // Key word numbers need both the cells passed to setKeyWord and one of three types.
  void run(bool answerKey) {
    p_.setFont(PictureFont(face_, f_.FS));
    p_.setBackgroundMode(Qt::TransparentMode);
    if (Is(g_, gridtype::kLineClass)) {
      drawLineClass();
    } else if (Is(g_, gridtype::kCircular)) {
      drawDisc();
    } else if (!Is(g_, gridtype::kCyclo6)) {
      drawCells();
    }
    if (Is(g_, gridtype::kFillword)) drawFillwordLetters();
    if (Is(g_, gridtype::kScan)) drawQuestions();
    if (answerKey && Is(g_, gridtype::kCircular)) drawDiscKey();
    else if (answerKey && !Is(g_, gridtype::kCyclo6)) drawAnswerKey();
    p_.setFont(PictureFont(face_, f_.FS));
    if (Is(g_, gridtype::kCross) || Is(g_, gridtype::kLine) || Is(g_, gridtype::kCrossTwo)) drawNumbers();
    if (Is(g_, gridtype::kEstonian)) drawEstonianMarks();
    if (Is(g_, gridtype::kCyclo4)) drawRings4();
    if (Is(g_, gridtype::kCyclo6)) drawHexRings();
    if (keyWord_ && (Is(g_, gridtype::kCross) || Is(g_, gridtype::kScan) || Is(g_, gridtype::kLineClass)))
      drawKeyWordNumbers();
    drawKeyWordLine();
  }

  void setKeyWord(const KeyWordCells* cells) { keyWord_ = cells; }
  void setFillword(const FillwordState* state) { fillword_ = state; }
  void setQuestionPictures(QuestionPictures* pictures) { pictures_ = pictures; }

 private:
  QColor colour(const char* key) const { return ColourOfSetting(s_.number(key)); }
  int kind(int x, int y) const { return kind_.at(x, y); }
  int arrow(int x, int y) const { return g_.ArrowCode.at(x, y); }
  // True for letter cells and for question cells, which hold no letter but have an arrow code. An
  // empty cell enclosed by the puzzle is a window instead, and a cell marked kOutside is neither.
  bool content(int x, int y) const {
    const int k = kind(x, y);
    return k == kLetterCell || k == kFixedLetter || (k == 0 && arrow(x, y) != 0);
  }
  bool window(int x, int y) const { return kind(x, y) == 0 && arrow(x, y) == 0; }
  // Column x runs from (x - 1) * CW to x * CW in the field, and X1 moves the frame's origin to
  // zero. With the first used column 5 the frame has x1 = 3, so that column starts at 4 * CS - 3 *
  // CS, one cell in.
  double left(int x) const { return (x - 1) * f_.CW - f_.X1; }
  double top(int y) const { return (y - 1) * f_.CS - f_.Y1; }

  // Cells that are not part of the puzzle and reach the field's border are outside: not drawn.
  void markOutside() {
    // The flood starts from a square one cell wider than the field and the frame, so it can run
    // round a puzzle that touches the field's edge. A cell is marked when it is queued and is thus
    // queued once. Only the four direct neighbours are followed: an empty cell that meets the
    // outside at a corner alone stays a window.
    const int lo = std::max(kCellMin, std::min(1, f_.y1) - 1);
    const int hi = std::min(kCellMax, std::max<int>({g_.FieldSize, f_.x2, f_.y2}) + 1);
    std::deque<std::pair<int, int>> queue;
    auto visit = [&](int x, int y) {
      if (x < lo || x > hi || y < lo || y > hi) return;
      if (kind_(x, y) != 0 || g_.ArrowCode(x, y) != 0) return;
      kind_(x, y) = kOutside;
      queue.emplace_back(x, y);
    };
    for (int i = lo; i <= hi; ++i) {
      visit(i, lo), visit(i, hi), visit(lo, i), visit(hi, i);
    }
    while (!queue.empty()) {
      auto [x, y] = queue.front();
      queue.pop_front();
      visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
    }
  }

  void roundRect(double l, double t, double r, double b) {
    const QRectF rect(QPointF(l, t), QPointF(r, b));
    if (f_.RR > 0) p_.drawRoundedRect(rect, f_.RR / 2.0, f_.RR / 2.0);
    else p_.drawRect(rect);
  }

  // Windows are drawn first and larger by the line width on each side, then the outline, and the
  // cells last, so that cell borders cover the overlap. With CheckBox47 set nothing is filled and
  // only lines remain.
  void drawCells() {
    const bool skeleton = s_.flag("CheckBox47");
    const int lw = f_.LW;
    // Windows (blocks).
    p_.setPen(PenOf(colour("Panel1"), lw));
    p_.setBrush(skeleton ? QBrush(Qt::NoBrush) : QBrush(colour("Panel1")));
    for (int y = f_.y1; y <= f_.y2; ++y)
      for (int x = f_.x1; x <= f_.x2; ++x)
        if (window(x, y)) roundRect(left(x) - lw, top(y) - lw, left(x) + f_.CW + lw, top(y) + f_.CS + lw);
    // The outline around the puzzle.
    if (s_.flag("CheckBox6")) {
      p_.setPen(PenOf(colour("Panel2"), lw));
      for (int y = f_.y1; y <= f_.y2; ++y)
        for (int x = f_.x1; x <= f_.x2; ++x) {
          if (!content(x, y)) continue;
          const double l = left(x), t = top(y), r = l + f_.CW, b = t + f_.CS;
          // Each side whose neighbour is not content gets a second line, one line width further
          // out, which thickens the edge there. Windows inside the puzzle are edged in the same
          // way.
          if (!content(x - 1, y)) p_.drawLine(QPointF(l - lw, t), QPointF(l - lw, b));
          if (!content(x + 1, y)) p_.drawLine(QPointF(r + lw, t), QPointF(r + lw, b));
          if (!content(x, y - 1)) p_.drawLine(QPointF(l, t - lw), QPointF(r, t - lw));
          if (!content(x, y + 1)) p_.drawLine(QPointF(l, b + lw), QPointF(r, b + lw));
        }
    }
    // The cells.
    p_.setPen(PenOf(colour("Panel2"), lw));
    for (int y = f_.y1; y <= f_.y2; ++y)
      for (int x = f_.x1; x <= f_.x2; ++x) {
        if (!content(x, y)) continue;
        QColor fill = colour("Panel5");
        if (kind(x, y) == kFixedLetter && !Is(g_, gridtype::kFillword)) fill = colour("Panel6");
        // Tested last, so the colour of a question cell wins over the two letter colours.
        if (arrow(x, y) != 0) fill = colour("Panel8");
        p_.setBrush(skeleton ? QBrush(Qt::NoBrush) : QBrush(fill));
        roundRect(left(x), top(y), left(x) + f_.CW, top(y) + f_.CS);
      }
  }

  // The first-row (capital) form of a stored letter; empty when it is not a letter.
  QString capital(char ch) const {
    const auto c = static_cast<uint8_t>(ch);
    if (c == ' ' || c == 0) return {};
    // A small letter is turned into the capital at the same place in the alphabet, and a capital
    // is kept. Only when no alphabet is loaded are bytes from 0xC0 up taken as letters and raised
    // by Capitals. Anything else gives an empty string, which callers take as nothing to draw.
    if (int pos = abc_.positionOfSmall(c); pos > 0) return FromCore(std::string(1, char(abc_.capitalAt(pos))), cp_);
    if (abc_.positionOfCapital(c) > 0) return FromCore(std::string(1, ch), cp_);
    if (abc_.count == 0 && c >= 0xC0) return FromCore(Capitals(std::string(1, ch)), cp_);
    return {};
  }

  void drawFillwordLetters() {
    p_.setPen(Qt::black);
    p_.setFont(PictureFont(face_, 3 * f_.FS));
    for (int y = f_.y1; y <= f_.y2; ++y)
      for (int x = f_.x1; x <= f_.x2; ++x) {
        const int k = kind(x, y);
        if (k != kLetterCell && k != kFixedLetter) continue;
        const QString letter = capital(g_.CellLetter(x, y));
        if (letter.isEmpty()) continue;
        // Centred in the cell, so that a wide letter does not run over its right side.
        const QFontMetricsF fm(p_.font());
        TextAt(p_, left(x) + (f_.CS - fm.horizontalAdvance(letter)) / 2, top(y) + (f_.CS - fm.height()) / 2, letter);
      }
    p_.setFont(PictureFont(face_, f_.FS));
  }

  void drawArrow(int code, int i, int j) {
    const int CS = f_.CS;
    auto p = [&](int key) { return 2 * s_.number(std::string("SpinEdit") + std::to_string(key)); };
    // Arrow sizes are kept in 55ths of a cell, so they follow the cell size; k adds 7 of these to
    // the distance, m does not. With CS = 95 and a setting of 10, p gives 20, k gives 27 * 95 / 55
    // = 46 and m gives 34.
    auto k = [&](int v) { return ((v + 7) * CS) / 55; };
    auto m = [&](int v) { return (v * CS) / 55; };
    const int e8 = (8 * CS) / 55, e4 = (4 * CS) / 55;
    const int head = s_.radio("RadioButton1");
    // How far behind the tip the head's back point lies. At e8 it is level with the two rear
    // corners and the head is a plain triangle; smaller values cut a notch into the back.
    const int n = head == 1 ? e8 : head == 2 ? (6 * CS) / 55 : e4;
    const int p24 = p(24), p25 = p(25), p26 = p(26), p27 = p(27), p28 = p(28), p29 = p(29), p30 = p(30),
              p31 = p(31);
    // T is the tip, S the start on the question cell's edge or corner, Bend the corner between
    // them. i * CS and j * CS are that cell's right and bottom edges, (i - 1) * CS and (j - 1) *
    // CS its left and top. Codes 1 to 7 end pointing right, 8 to 14 pointing down, which the
    // head's shape below relies on.
    QPoint T, S, Bend;
    bool bend = true;
    switch (code) {
      case 1: T = {i * CS + k(p25), j * CS - k(p24)}; S = {i * CS, T.y()}; bend = false; break;
      case 2: T = {i * CS + k(p29 + p31), (j + 1) * CS - k(p30)}; S = {i * CS, j * CS}; Bend = {T.x() - m(p31), T.y()}; break;
      case 3: T = {(i - 1) * CS + k(p26 + p28), (j + 1) * CS - k(p27)}; S = {T.x() - m(p28), j * CS}; Bend = {T.x() - m(p28), T.y()}; break;
      case 4: T = {(i - 1) * CS - k(p29 - p31), (j + 1) * CS - k(p30)}; S = {(i - 1) * CS, j * CS}; Bend = {T.x() - m(p31), T.y()}; break;
      case 5: T = {(i - 1) * CS - k(p29 - p31), (j - 2) * CS + k(p30)}; S = {(i - 1) * CS, (j - 1) * CS}; Bend = {T.x() - m(p31), T.y()}; break;
      case 6: T = {(i - 1) * CS + k(p26 + p28), (j - 2) * CS + k(p27)}; S = {T.x() - m(p28), (j - 1) * CS}; Bend = {T.x() - m(p28), T.y()}; break;
      case 7: T = {i * CS + k(p29 + p31), (j - 2) * CS + k(p30)}; S = {i * CS, (j - 1) * CS}; Bend = {T.x() - m(p31), T.y()}; break;
      case 8: T = {i * CS - k(p24), j * CS + k(p25)}; S = {T.x(), j * CS}; bend = false; break;
      case 9: T = {(i - 2) * CS + k(p30), j * CS + k(p29 + p31)}; S = {(i - 1) * CS, j * CS}; Bend = {T.x(), T.y() - m(p31)}; break;
      case 10: T = {(i - 2) * CS + k(p27), (j - 1) * CS + k(p26 + p28)}; S = {(i - 1) * CS, T.y() - m(p28)}; Bend = {T.x(), T.y() - m(p28)}; break;
      case 11: T = {(i - 2) * CS + k(p30), (j - 1) * CS - k(p29 - p31)}; S = {(i - 1) * CS, (j - 1) * CS}; Bend = {T.x(), T.y() - m(p31)}; break;
      case 12: T = {(i + 1) * CS - k(p30), (j - 1) * CS - k(p29 - p31)}; S = {i * CS, (j - 1) * CS}; Bend = {T.x(), T.y() - m(p31)}; break;
      case 13: T = {(i + 1) * CS - k(p27), (j - 1) * CS + k(p26 + p28)}; S = {i * CS, T.y() - m(p28)}; Bend = {T.x(), T.y() - m(p28)}; break;
      case 14: T = {(i + 1) * CS - k(p30), j * CS + k(p29 + p31)}; S = {i * CS, j * CS}; Bend = {T.x(), T.y() - m(p31)}; break;
      default: return;
    }
    // The points so far are field coordinates; this moves them to the frame's origin, as left()
    // and top() do for cells.
    const QPoint shift(-f_.X1, -f_.Y1);
    T += shift, S += shift, Bend += shift;
    p_.setPen(PenOf(colour("Panel7"), f_.AW));
    p_.setBrush(colour("Panel7"));
    if (bend) {
      p_.drawLine(S, Bend);
      p_.drawLine(Bend, T);
    } else {
      p_.drawLine(S, T);
    }
    QPolygon headShape;
    if (code <= 7)
      headShape << T << QPoint(T.x() - e8, T.y() - e4) << QPoint(T.x() - n, T.y()) << QPoint(T.x() - e8, T.y() + e4);
    else
      headShape << T << QPoint(T.x() - e4, T.y() - e8) << QPoint(T.x(), T.y() - n) << QPoint(T.x() + e4, T.y() - e8);
    p_.setPen(PenOf(colour("Panel7"), 1));
    p_.drawPolygon(headShape);
  }

  // The entry that names this question cell wins. Failing that, the q-th entry is taken, q being
  // the cell's place in reading order: the third question cell gets entry 3, or none when there
  // are fewer entries.
  const DefinitionEntry* entryOf(int i, int j, int q) const {
    for (int e = 1; e <= defs_.EntryCount; ++e)
      if (defs_.entries[e].questionX == i && defs_.entries[e].questionY == j) return &defs_.entries[e];
    return q <= defs_.EntryCount ? &defs_.entries[q] : nullptr;
  }

  void drawQuestions() {
    int q = 0;
    for (int j = f_.y1; j <= f_.y2; ++j)
      for (int i = f_.x1; i <= f_.x2; ++i) {
        const int code = arrow(i, j);
        if (code >= 1 && code <= 14) drawArrow(code, i, j);
        if (code == 0) continue;
        // Counted before anything can skip the cell, so a question without an entry or shown as a
        // picture still uses up its number. Codes outside 1 to 14 get no arrow but count as
        // questions too.
        ++q;
        const DefinitionEntry* e = entryOf(i, j, q);
        if (!e) continue;
        if (pictures_ && s_.flag("CheckBox42") &&
            pictures_->draw(p_, e->answer, QPoint((i - 1) * f_.CS - f_.X1, (j - 1) * f_.CS - f_.Y1), f_.CS, f_.FW))
          continue;
        std::string text = e->definition;
        if (s_.flag("CheckBox41")) text = Capitals(text);
        if (s_.flag("CheckBox40")) text = std::to_string(q) + " " + text;
        writeQuestion(text, i, j);
      }
  }

  void writeQuestion(const std::string& text, int i, int j) {
    QuestionLayoutOptions opt;
    opt.width = f_.CS - 2 * f_.FW;
    opt.cellSize = f_.CS;
    opt.fontSize = f_.FS;
    opt.hyphens = s_.flag("CheckBox38");
    opt.autoFormat = s_.flag("CheckBox37");
    opt.lineSpacing = s_.number("SpinEdit43");
    opt.centred = s_.radio("RadioButton6") == 1;
    // The layout is measured with the same fonts and text conversion that draw it below, so its
    // line breaks hold in the picture. Widths and heights are rounded up, so that rounding does
    // not let a line run over.
    TextMeasure measure;
    measure.width = [&](const std::string& t, int size) {
      return static_cast<int>(std::ceil(QFontMetricsF(PictureFont(face_, size)).horizontalAdvance(FromCore(t, cp_))));
    };
    measure.height = [&](int size) { return static_cast<int>(std::ceil(QFontMetricsF(PictureFont(face_, size)).height())); };
    const QuestionLayout lay = LayOutQuestion(text, opt, measure);
    p_.setPen(Qt::black);
    p_.setFont(PictureFont(face_, lay.fontSize));
    // A setting of 5 is neutral: 7 adds 8 units between lines, 3 takes 8 away.
    const int spacing = (opt.lineSpacing - 5) * 4;
    for (size_t b = 0; b < lay.lines.size(); ++b) {
      const QString line = FromCore(lay.lines[b], cp_);
      const int w = measure.width(lay.lines[b], lay.fontSize);
      const int row = static_cast<int>(b);
      if (opt.centred)
        TextAt(p_, (f_.CS - w) / 2 + (i - 1) * f_.CS - f_.X1, row * (lay.lineHeight + spacing) + (j - 1) * f_.CS - f_.Y1 + lay.top, line);
      else
        TextAt(p_, (i - 1) * f_.CS + f_.FW - f_.X1, row * lay.lineHeight + (j - 1) * f_.CS + 2 - f_.Y1 + lay.top, line);
    }
    p_.setFont(PictureFont(face_, f_.FS));
  }

  void drawAnswerKey() {
    // The key starts from two cells below the last row. Its cells measure 75 units before any
    // shrinking, the same figure ComputePictureFrame uses for the band's height, and kCrossTwo
    // doubles their width for its two letters. Rows and columns count from the frame's first ones,
    // which lie before the puzzle, so the first used cell normally stands one key cell in.
    const int ytop = (f_.Y2 - f_.Y1) + 2 * f_.CS;
    const int csk = static_cast<int>(std::lround(75 * f_.shrink));
    const int cwk = Is(g_, gridtype::kCrossTwo) ? 2 * csk : csk;
    p_.setFont(PictureFont("Arial", static_cast<int>(std::lround(35 * f_.shrink))));
    const QFontMetricsF fm(p_.font());
    const QColor line = colour("Panel2");
    for (int x = f_.x1; x <= f_.x2; ++x)
      for (int y = f_.y1; y <= f_.y2; ++y) {
        if (kind(x, y) == kOutside) continue;
        const QRectF cell(QPointF((x - 1 - f_.x1) * cwk, (y - 1 - f_.y1) * csk + ytop),
                          QPointF((x - f_.x1) * cwk, (y - f_.y1) * csk + ytop));
        QColor fill = Qt::black;
        if (content(x, y)) {
          fill = colour("Panel5");
          if (kind(x, y) == kFixedLetter && !Is(g_, gridtype::kFillword)) fill = colour("Panel6");
          // Question cells are black like the windows and get no letter: the key shows only the
          // answers.
          if (arrow(x, y) != 0) fill = Qt::black;
        }
        p_.setPen(QPen(line, 2));
        p_.setBrush(fill);
        p_.drawRect(cell);
        if (!content(x, y) || arrow(x, y) != 0) continue;
        QString text = capital(g_.CellLetter(x, y));
        if (text.isEmpty()) continue;
        if (Is(g_, gridtype::kCrossTwo)) text += capital(g_.CellLetter2(x, y));
        p_.setPen(Qt::black);
        TextAt(p_, cell.left() + cwk / 2 - fm.horizontalAdvance(text) / 2, cell.top() + csk / 2 - fm.height() / 2, text);
      }
    if (Is(g_, gridtype::kFillword)) drawFillwordPaths(ytop, csk);
    p_.setFont(PictureFont(face_, f_.FS));
  }

  // The answer of a fillword is where its words run: each word's path through the key's letters,
  // a translucent band from its first letter to its last, with a dot on the first.
  void drawFillwordPaths(int ytop, int csk) {
    if (!fillword_ || fillword_->FillwordCount <= 0) return;
    // Paths laid for another grid, or letters changed since: the key shows the letters alone.
    for (int w = 1; w <= std::min(fillword_->FillwordCount, kMaxSlots); ++w)
      for (int i = 1; i <= kMaxWordLength; ++i) {
        const PathCell c = fillword_->WordPath[w][i];
        if (c.x != 0 && (kind(c.x, c.y) != kLetterCell && kind(c.x, c.y) != kFixedLetter)) return;
      }
    // Repeats the cell positions of drawAnswerKey, moved half a cell to the middle; the two have
    // to stay in step.
    auto centre = [&](PathCell c) {
      return QPointF((c.x - 1 - f_.x1) * csk + csk / 2.0, (c.y - 1 - f_.y1) * csk + ytop + csk / 2.0);
    };
    QColor band = colour("Panel7");
    band.setAlpha(110);
    QPen pen(band, csk / 3.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    for (int w = 1; w <= std::min(fillword_->FillwordCount, kMaxSlots); ++w) {
      QPolygonF path;
      // A step with x = 0 is unused and left out; a path with fewer than two cells gives no line
      // and is skipped.
      for (int i = 1; i <= kMaxWordLength; ++i)
        if (const PathCell c = fillword_->WordPath[w][i]; c.x != 0) path << centre(c);
      if (path.size() < 2) continue;
      p_.setPen(pen);
      p_.setBrush(Qt::NoBrush);
      p_.drawPolyline(path);
      p_.setPen(Qt::NoPen);
      p_.setBrush(band);
      // Half a key cell across against the band's third, so the dot stands out at the word's
      // start: with 75-unit cells, 37.5 against 25.
      p_.drawEllipse(path.first(), csk / 4.0, csk / 4.0);
    }
  }

  void drawNumbers() {
    if (!s_.flag("CheckBox13")) return;
    const CellMatrix<int> numbers = NumberWords(g_);
    p_.setPen(Qt::black);
    for (int y = f_.y1; y <= f_.y2; ++y)
      for (int x = f_.x1; x <= f_.x2; ++x)
        if (numbers.at(x, y) > 0) TextAt(p_, left(x) + 3 + f_.LW, top(y) + 3 + f_.LW, QString::number(numbers.at(x, y)));
  }

  // The thick lines between the words of an Estonian crossword and its start numbers. Both come
  // from the words themselves: the fill's own marks (word starts in CrossMark, coverage in
  // CrossSlotSum) do not survive a grid file, whose reading sets the crossing marks instead.
  void drawEstonianMarks() {
    const int CS = f_.CS;
    const int count = std::min(g_.SlotCount, kMaxSlots);
    CellMatrix<int32_t> cover, starts;
    for (int k = 1; k <= count; ++k) {
      const Slot& s = g_.WordSlot[k];
      for (int i = 0; i < s.length; ++i) {
        const int x = s.direction == 'G' ? s.x + i : s.x, y = s.direction == 'G' ? s.y : s.y + i;
        // Across words add 1 and down words 2, so a cell where both cross holds 3. The comparisons
        // with 1 and 2 further down depend on these weights.
        if (x >= kCellMin && x <= kCellMax && y >= kCellMin && y <= kCellMax) cover(x, y) += s.direction == 'G' ? 1 : 2;
      }
      if (s.x >= kCellMin && s.x <= kCellMax && s.y >= kCellMin && s.y <= kCellMax) starts(s.x, s.y) = 1;
    }
    p_.setPen(PenOf(colour("Panel2"), 15 * f_.LW));
    for (int k = 1; k <= count; ++k) {
      const Slot& s = g_.WordSlot[k];
      const int x = s.x, y = s.y, L = s.length;
      if (s.direction == 'G') {
        // A bar is drawn at a word's end only where another letter cell lies beyond it, since
        // elsewhere the cell border suffices. A word at x = 3 with 4 letters looks at columns 7
        // and 2 and puts its bars at 6 * CS and 2 * CS.
        for (int bx : {x + L, x - 1})
          if (g_.CellKind.at(bx, y) > 0) {
            const int lx = (bx == x + L ? x + L - 1 : x - 1) * CS + 1 - f_.X1;
            p_.drawLine(QPointF(lx, top(y)), QPointF(lx, top(y) + CS));
          }
      } else if (s.direction == 'H') {
        for (int by : {y + L, y - 1})
          if (g_.CellKind.at(x, by) > 0) {
            const int ly = (by == y + L ? y + L - 1 : y - 1) * CS + 1 - f_.Y1;
            p_.drawLine(QPointF(left(x), ly), QPointF(left(x) + CS, ly));
          }
      }
    }
    // Neighbours that no word joins: two cells beside each other covered only by down words (2),
    // or one above the other covered only by across words (1).
    for (int x = f_.x1; x < f_.x2; ++x)
      for (int y = f_.y1; y < f_.y2; ++y) {
        if (cover.at(x, y) == 2 && cover.at(x + 1, y) == 2)
          p_.drawLine(QPointF(x * CS + 1 - f_.X1, top(y)), QPointF(x * CS + 1 - f_.X1, top(y) + CS));
        if (cover.at(x, y) == 1 && cover.at(x, y + 1) == 1)
          p_.drawLine(QPointF(left(x), y * CS + 1 - f_.Y1), QPointF(left(x) + CS, y * CS + 1 - f_.Y1));
      }
    if (!s_.flag("CheckBox13")) return;
    p_.setPen(Qt::black);
    int number = 0;
    for (int y = f_.y1; y <= f_.y2; ++y)
      for (int x = f_.x1; x <= f_.x2; ++x)
        if (starts.at(x, y)) TextAt(p_, left(x) + 2 + f_.LW, top(y) + 3 + f_.LW, QString::number(++number));
  }

  // The rings of the four-cell cyclocrossword: a numbered circle where four cells meet and a
  // tick towards the cell that holds the ring word's first letter.
  void drawRings4() {
    // Indexed by rotation, as steps from the ring's upper left cell: 1 is the lower right cell, 2
    // the lower left, 3 the upper left, 4 the upper right.
    static constexpr int kOffsets[5][2] = {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}};
    const int CS = f_.CS, R = CS / 3;
    int counter = 0;
    for (int y = f_.y1; y < f_.y2; ++y)
      for (int x = f_.x1; x < f_.x2; ++x) {
        // Rings sit on every other grid corner, like the squares of one colour on a chessboard.
        if ((x + y) % 2 != 0) continue;
        if (!(kind(x, y) > 0 && kind(x + 1, y) > 0 && kind(x, y + 1) > 0 && kind(x + 1, y + 1) > 0)) continue;
        if (kind(x, y) == kOutside || kind(x + 1, y) == kOutside || kind(x, y + 1) == kOutside ||
            kind(x + 1, y + 1) == kOutside)
          continue;
        int slot = 0;
        for (int k = 1; k <= g_.SlotCount; ++k)
          if (g_.WordSlot[k].x == x && g_.WordSlot[k].y == y) slot = k;
        ++counter;
        const int r = slot > 0 ? std::clamp<int>(g_.SlotRotation[slot], 1, 4) : 1;
        const int dx = kOffsets[r][0], dy = kOffsets[r][1];
        const double cx = x * CS - f_.X1, cy = y * CS - f_.Y1;
        p_.setPen(PenOf(colour("Panel2"), f_.LW));
        // The tick runs along the diagonal from R to R / 2 on each axis. Its inner end is about
        // 0.7 R from the centre, inside the circle, so the circle has to be drawn afterwards to
        // cover it and leave just the outer part showing.
        p_.drawLine(QPointF(cx - (1 - 2 * dx) * R, cy - (1 - 2 * dy) * R),
                    QPointF(cx - ((1 - 2 * dx) * R) / 2, cy - ((1 - 2 * dy) * R) / 2));
        p_.setBrush(colour("Panel5"));
        p_.drawEllipse(QPointF(cx, cy), R, R);
        if (s_.flag("CheckBox13")) {
          p_.setPen(Qt::black);
          const QString t = QString::number(counter);
          const QFontMetricsF fm(p_.font());
          TextAt(p_, cx - fm.horizontalAdvance(t) / 2, cy - fm.height() / 2, t);
        }
      }
  }

  // The circular grid: its curved letter cells and the numbers of the word starts by the rim; the
  // answers in a smaller disc below.
  void drawDiscCells(const CircularDisc& d, QPointF shift, int width) {
    p_.setPen(PenOf(colour("Panel2"), width));
    p_.setBrush(s_.flag("CheckBox47") ? QBrush(Qt::NoBrush) : QBrush(colour("Panel5")));
    for (const DiscCell& cell : d.cells) {
      if (!cell.letter) continue;
      QPolygonF outline;
      for (const DiscPoint& q : cell.outline) outline << QPointF(q.x, q.y) + shift;
      p_.drawPolygon(outline);
    }
  }

  void drawDisc() {
    const CircularDisc d = PictureDisc(g_, s_, f_.CS);
    const QRect e = DiscExtent(d);
    // Moves the disc so that its letter cells start one cell in from the left and the top, the
    // margin ComputePictureFrame counts in for this type.
    const QPointF shift(f_.CS - e.left(), f_.CS - e.top());
    drawDiscCells(d, shift, f_.LW);
    if (!s_.flag("CheckBox13")) return;
    p_.setPen(Qt::black);
    const QFontMetricsF fm(p_.font());
    const std::vector<DiscPoint> numbers = DiscNumberPoints(d);
    for (size_t i = 0; i < numbers.size(); ++i) {
      const QString t = QString::number(static_cast<int>(i) + 1);
      TextAt(p_, numbers[i].x + shift.x() - fm.horizontalAdvance(t) / 2, numbers[i].y + shift.y() - fm.height() / 2, t);
    }
  }

  void drawDiscKey() {
    const int u = DiscKeyCell(f_.CS);
    const CircularDisc d = PictureDisc(g_, s_, u);
    const QRect e = DiscExtent(d);
    // The disc is computed afresh at the smaller cell size, so it has its own extent. Its top goes
    // two cells below Y2 - Y1, where the frame has reserved the same disc's height.
    const QPointF shift(u - e.left(), (f_.Y2 - f_.Y1) + 2 * f_.CS - e.top());
    drawDiscCells(d, shift, 2);
    QFont font = PictureFont("Arial", 35);
    font.setPixelSize(std::max(1, u / 3));
    p_.setFont(font);
    p_.setPen(Qt::black);
    const QFontMetricsF fm(font);
    for (const DiscLetter& l : DiscLetters(g_, d)) {
      const QString t = capital(l.letter);
      if (t.isEmpty()) continue;
      TextAt(p_, l.centre.x + shift.x() - fm.horizontalAdvance(t) / 2, l.centre.y + shift.y() - fm.height() / 2, t);
    }
    p_.setFont(PictureFont(face_, f_.FS));
  }

  // The six-cell cyclocrossword: hexagons in columns of pitch CS, odd columns half a hexagon
  // lower; only the cells of complete rings, as the solver gets them.
  QPointF hexCentre(int x, int y) const {
    // With CS = 95 and Hh = 110, before the origin is taken off, cell (1, 1) has its centre at
    // (95, 275) and (2, 1) at (190, 220): the odd column lies 55 lower. ComputePictureFrame
    // derives the top and bottom of the page from the same offsets.
    const int sh = x % 2 != 0 ? (3 * f_.Hh) / 2 : f_.Hh;
    return QPointF(x * f_.CS - f_.X1, y * f_.Hh + sh - f_.Y1);
  }

  void drawHexRings() {
    const int W = f_.CS, Hh = f_.Hh;
    // A hexagon with flat top and bottom, 4/3 W wide at a column pitch of W. Its right corner at
    // 2/3 W meets the next column's corner at W - W/3, so neighbours share their slanted sides.
    const QPointF corners[6] = {{-double(W / 3), -double(Hh / 2)}, {double(W / 3), -double(Hh / 2)},
                                {double((2 * W) / 3), 0},          {double(W / 3), double(Hh / 2)},
                                {-double(W / 3), double(Hh / 2)},  {-double((2 * W) / 3), 0}};
    // Rings centre on cells with both coordinates odd. Marking cells before drawing means that one
    // shared by several rings is painted once.
    CellMatrix<uint8_t> onRing;
    for (int y = 1; y <= kFieldMax; y += 2)
      for (int x = 1; x <= kFieldMax; x += 2) {
        if (!IsHexRing(g_, x, y)) continue;
        onRing(x, y) = 1;
        for (int k = 1; k <= 6; ++k) onRing(x + kRing6Offsets[k].dx, y + kRing6Offsets[k].dy) = 1;
      }
    p_.setPen(PenOf(colour("Panel2"), f_.LW));
    p_.setBrush(colour("Panel5"));
    for (int x = f_.x1; x <= f_.x2; ++x)
      for (int y = f_.y1; y <= f_.y2; ++y) {
        if (!onRing.at(x, y)) continue;
        const QPointF c = hexCentre(x, y);
        QPolygonF hexagon;
        for (const QPointF& corner : corners) hexagon << c + corner;
        p_.drawPolygon(hexagon);
      }
    // The ring numbers in the centre cells, and the marker on the centre's side that faces the
    // cell holding the first letter of the ring's word.
    int slot = 1, counter = 0;
    for (int y = f_.y1; y <= f_.y2; ++y)
      for (int x = f_.x1; x <= f_.x2; ++x) {
        if (x % 2 == 0 || y % 2 == 0 || !IsHexRing(g_, x, y)) continue;
        for (int k = 1; k <= std::min(g_.SlotCount, kMaxSlots); ++k)
          if (g_.WordSlot[k].x == x && g_.WordSlot[k].y == y) slot = k;
        ++counter;
        const QPointF c = hexCentre(x, y);
        const int r = std::clamp<int>(g_.SlotRotation[slot], 1, 6);
        p_.setPen(PenOf(Qt::black, f_.LW));
        p_.setBrush(colour("Panel1"));
        p_.drawPolygon(RingMarker(r, W, Hh).translated(c));
        if (s_.flag("CheckBox13")) {
          const QString t = QString::number(counter);
          const QFontMetricsF fm(p_.font());
          TextAt(p_, c.x() - fm.horizontalAdvance(t) / 2, c.y() - fm.height() / 2, t);
        }
      }
  }

  // The linear classic crossword: its word line, and each definition in a box above (odd
  // slots) or below (even slots) its word.
  void drawLineClass() {
    const int CS = f_.CS;
    const bool skeleton = s_.flag("CheckBox47");
    const int spacing = (s_.number("SpinEdit43") - 5) * 5;
    for (int k = 1; k <= g_.SlotCount && k <= defs_.EntryCount; ++k) {
      const Slot& s = g_.WordSlot[k];
      const int x = s.x, y = s.y, L = s.length;
      p_.setPen(PenOf(Qt::black, f_.LW));
      p_.setBrush(skeleton ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
      const double l = (x - 1) * CS - f_.X1, r = (x + L - 1) * CS - f_.X1;
      // The word's row runs from (y - 1) * CS to y * CS. For y = 25 an upper box covers rows 22 to
      // 24 and a lower one rows 26 to 28, each moved one unit onto the word's edge. These are the
      // three rows ComputePictureFrame adds on either side.
      const double t = k % 2 ? (y - 4) * CS + 1 - f_.Y1 : y * CS - 1 - f_.Y1;
      roundRect(l, t, r, t + 3 * CS);
      // The definition broken at the places a word may be split, centred in the box; a text that
      // would run past the box (a word wider than it, or more lines than it holds) is written
      // smaller, one point at a time.
      const std::string text = defs_.entries[k].definition;
      const int boxWidth = L * CS - 6 * f_.FW;
      const BreakMarks marks = MarkBreaks(text, true);
      std::vector<std::string> lines;
      int size = 2 * f_.FS, h = 0;
      // Each size breaks the whole text again from the start, so on leaving the loop lines belongs
      // to the final size.
      for (; size >= 1; --size) {
        const QFontMetricsF fm(PictureFont(face_, size));
        lines.clear();
        bool forced = false;
        size_t start = 0;
        while (start < text.size()) {
          size_t end = start, best = std::string::npos;
          while (end < text.size() && fm.horizontalAdvance(FromCore(text.substr(start, end - start + 1), cp_)) < boxWidth) {
            // best is the last allowed break that still fits; a rest that fits whole is taken to
            // its end.
            if (marks.M[end] == '-' || end + 1 == text.size()) best = end;
            ++end;
          }
          if (end == text.size()) best = end - 1;
          // No allowed break fits in the box, so the piece is cut after the last character that
          // does. At least one character is taken even if it is too wide, otherwise the loop would
          // not advance. A forced cut also sends the text to the next smaller size.
          if (best == std::string::npos) {
            best = std::max(start, end == start ? start : end - 1);
            forced = true;
          }
          std::string piece = text.substr(start, best - start + 1);
          if (best + 1 < text.size() && marks.B[best] == '-') piece += '-';
          lines.push_back(piece);
          start = best + 1;
        }
        h = static_cast<int>(std::ceil(fm.height()));
        const int total = static_cast<int>(lines.size()) * (h + spacing) - spacing;
        // The lines must fit three rows less a margin at top and bottom. With CS = 95 and FW = 5
        // the limit is 275: without extra spacing, 13 lines of 20 units (260) pass and 14 (280) do
        // not. Size 1 is accepted whatever the outcome.
        if (!forced && total <= 3 * CS - 2 * f_.FW) break;
        if (size == 1) break;
      }
      p_.setFont(PictureFont(face_, size));
      const QFontMetricsF fm(p_.font());
      const int total = static_cast<int>(lines.size()) * (h + spacing) - spacing;
      const int v0 = std::max(0, (3 * CS - total) / 2);
      p_.setPen(Qt::black);
      for (size_t b = 0; b < lines.size(); ++b) {
        QString line = FromCore(lines[b], cp_).trimmed();
        TextAt(p_, (L * CS - fm.horizontalAdvance(line)) / 2 + l, static_cast<int>(b) * (h + spacing) + t + v0, line);
      }
    }
    p_.setPen(PenOf(colour("Panel2"), f_.LW));
    p_.setBrush(skeleton ? QBrush(Qt::NoBrush) : QBrush(colour("Panel5")));
    for (int x = f_.x1; x <= f_.x2; ++x)
      if (g_.hasLetter(x, 25) || g_.CellKind.at(x, 25) > 0) roundRect(left(x), 24 * CS - f_.Y1, left(x) + CS, 25 * CS - f_.Y1);
    p_.setFont(PictureFont(face_, f_.FS));
  }

  // Each letter's position number one third into the cell the key word command chose for it.
  void drawKeyWordNumbers() {
    const std::string& word = s_.text("Edit8");
    // The length is compared in bytes, one for each letter in the 8-bit code page. Below, a single
    // letter that differs from the grid suppresses all the numbers, not just its own.
    if (word.empty() || !keyWord_->placed || keyWord_->length != static_cast<int>(word.size())) return;
    // Cells chosen for another grid or another key word, or letters changed since: no numbers.
    for (int b = 1; b <= keyWord_->length; ++b) {
      const CellPos c = keyWord_->cellOf(b);
      if (c.x == 0 || g_.CellLetter.at(c.x, c.y) != static_cast<char>(abc_.lowerFirst(static_cast<uint8_t>(word[b - 1]))))
        return;
    }
    p_.setPen(Qt::black);
    p_.setFont(PictureFont(face_, 3 * f_.FS));
    for (int b = 1; b <= keyWord_->length; ++b) {
      const CellPos c = keyWord_->cellOf(b);
      if (c.x == 0) continue;
      TextAt(p_, c.x * f_.CS - f_.X1 - (2 * f_.CS) / 3, c.y * f_.CS - f_.Y1 - (2 * f_.CS) / 3,
             QString::number(b));
    }
    p_.setFont(PictureFont(face_, f_.FS));
  }

  void drawKeyWordLine() {
    const std::string& word = s_.text("Edit8");
    if (word.empty()) return;
    p_.setPen(Qt::black);
    p_.setFont(PictureFont(face_, f_.FS));
    // The text starts 100 units above the line from which drawAnswerKey counts its rows, in the
    // gap between puzzle and key.
    TextAt(p_, 1, f_.Y2 - f_.Y1 + 2 * f_.CS - 100, FromCore(word + "  -  " + s_.text("Edit9"), cp_));
  }

  const Grid& g_;
  const DefinitionList& defs_;
  const Settings& s_;
  const Alphabet& abc_;
  CodePage cp_;
  const PictureFrame& f_;
  QPainter& p_;
  QString face_;
  // A copy of the grid's cell kinds, so that markOutside can write kOutside without changing the
  // puzzle. Code that reads g_.CellKind directly does not see those marks.
  CellMatrix<int32_t> kind_;
  // These three may stay null; what depends on them is then left out or, for question pictures,
  // written as text.
  const KeyWordCells* keyWord_ = nullptr;
  const FillwordState* fillword_ = nullptr;
  QuestionPictures* pictures_ = nullptr;
};

}  // namespace

PictureFrame ComputePictureFrame(const Grid& grid, const Settings& settings, bool answerKey) {
  PictureFrame f;
  // Sizes are in fifths of a nominal pixel: a setting of 5 gives a cell of 95 units, or 19 pixels.
  f.CS = 19 * settings.number("SpinEdit41");
  // Settings 1, 2 and 3 give 1, 6 and 11 units; PenOf then raises the first to kThinnestPen when a
  // line is drawn.
  f.LW = 5 * (settings.number("SpinEdit18") - 1) + 1;
  f.AW = 5 * (settings.number("SpinEdit38") - 1) + 1;
  f.FS = 5 * settings.number("SpinEdit19");
  f.RR = 5 * settings.number("SpinEdit20");
  f.FW = 5 * settings.number("SpinEdit37");
  const bool two = Is(grid, gridtype::kCrossTwo);
  f.CW = two ? (f.CS * 40) / 25 : f.CS;
  // Question cells of a scanword are part of the puzzle although they hold no letter.
  int x1 = kCellMax, x2 = kCellMin, y1 = kCellMax, y2 = kCellMin;
  for (int y = 1; y <= kFieldMax; ++y)
    for (int x = 1; x <= kFieldMax; ++x)
      if (grid.CellKind(x, y) != 0 || grid.ArrowCode(x, y) != 0) {
        x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
      }
  // The bounds start out reversed, so they are still crossed when no cell is used. The frame goes
  // back before empty is cleared, and BuildPuzzlePicture then draws only the page.
  if (x2 < x1) return f;
  f.empty = false;
  // Two cells before the first used one, so that it starts one cell in; a puzzle that starts in
  // the field's first column or row starts at the picture's edge instead of being cut off.
  f.x1 = std::max(0, x1 - 2), f.y1 = std::max(0, y1 - 2), f.x2 = x2, f.y2 = y2;
  // The linear classic crossword keeps three more rows above and below its line for the boxes.
  if (Is(grid, gridtype::kLineClass)) f.y1 = std::max(kCellMin, f.y1 - 3), f.y2 = std::min(kCellMax, y2 + 3);
  // X1 and Y1 are where the page begins in field units, X2 and Y2 the far edges of the last used
  // column and row. Used columns 5 to 10 with CS = 95 give x1 = 3, X1 = 285, X2 = 950 and a width
  // of 665 + 95 = 760: six columns and a cell of margin on each side.
  f.X1 = f.x1 * f.CS, f.X2 = f.x2 * f.CS, f.Y1 = f.y1 * f.CS, f.Y2 = f.y2 * f.CS;
  if (two) f.X1 = f.X1 * 40 / 25, f.X2 = f.X2 * 40 / 25;
  f.width = f.X2 - f.X1 + f.CS;
  f.gridHeight = f.Y2 - f.Y1 + f.CS;
  f.Hh = static_cast<int>(std::nearbyint(f.CS / 0.866));
  const bool disc = Is(grid, gridtype::kCircular);
  if (disc) {
    // The disc with a cell of margin; Y2 - Y1 + CS is its height, as for the square types.
    const QRect e = DiscExtent(PictureDisc(grid, settings, f.CS));
    f.X1 = 0, f.Y1 = 0, f.X2 = e.width() + f.CS, f.Y2 = e.height() + f.CS;
    f.width = f.X2 - f.X1 + f.CS;
    f.gridHeight = f.Y2 - f.Y1 + f.CS;
  }
  if (Is(grid, gridtype::kCyclo6)) {
    // Hexagons lie at the pitches CS across and Hh down, odd columns half a hexagon lower: the
    // frame is the hexagons' own extent with one cell of margin on every side.
    const int top = y1 * f.Hh + f.Hh / 2, bottom = y2 * f.Hh + 2 * f.Hh;
    const int leftEdge = x1 * f.CS - (2 * f.CS) / 3, rightEdge = x2 * f.CS + (2 * f.CS) / 3;
    f.X1 = leftEdge - f.CS, f.X2 = rightEdge, f.Y1 = top - f.CS, f.Y2 = bottom;
    f.width = f.X2 - f.X1 + f.CS;
    f.gridHeight = f.Y2 - f.Y1 + f.CS;
  }
  f.height = f.gridHeight;
  f.answerBand = HasAnswerBand(grid, answerKey);
  f.answerKey = answerKey && !Is(grid, gridtype::kCyclo6);
  // The key takes two cells of gap plus 75 units for each row of the page, or the smaller disc's
  // height for a circular grid. A gridHeight of 760 at CS = 95 is 8 rows, so the height becomes
  // 760 + 190 + 600 = 1550.
  if (f.answerBand && disc) f.height += 2 * f.CS + DiscExtent(PictureDisc(grid, settings, DiscKeyCell(f.CS))).height();
  else if (f.answerBand) f.height += 2 * f.CS + (f.gridHeight / f.CS) * 75;
  // Coordinates stay below 32768.
  const int height3 = f.height;
  if (f.height > kCoordinateLimit) {
    // The width is reduced by the ratio to the old height, so this has to come before the height
    // is overwritten. With the height limited first, the product in the next step stays within 32
    // bits.
    f.width = static_cast<int>(std::nearbyint(double(f.width) / f.height * kCoordinateLimit));
    f.height = kCoordinateLimit;
  }
  if (f.width > kCoordinateLimit) {
    f.height = f.height * kCoordinateLimit / f.width;
    f.width = kCoordinateLimit;
  }
  if (f.height != height3) {
    // Widened to 64 bits, since a coordinate over the limit times the height could overflow an
    // int.
    auto scale = [&](int& v) { v = static_cast<int>(static_cast<long long>(v) * f.height / height3); };
    for (int* v : {&f.X1, &f.X2, &f.Y1, &f.Y2, &f.CS, &f.CW, &f.Hh, &f.gridHeight}) scale(*v);
    // Kept for sizes that do not come from the scaled fields, such as the key's 75-unit cells: a
    // height of 65534 is halved to 32767, shrink is 0.5 and those cells become 38.
    f.shrink = double(f.height) / height3;
  }
  return f;
}

void BuildPuzzlePicture(const Grid& grid, const DefinitionList& definitions, const Settings& settings,
                        const Alphabet& alphabet, CodePage codePage, const PictureOptions& options,
                        PuzzlePicture& out) {
  // Whatever picture out held is dropped. The frame has to be ready before the painter's first
  // call, because the white page and every position in the Recorder are taken from it.
  out.picture = QPicture();
  out.frame = ComputePictureFrame(grid, settings, options.answerKey);
  // Five units make one nominal pixel, the size exporters work with: a frame 760 wide gives a
  // picture of 152.
  out.width = out.frame.width / 5;
  out.height = out.frame.height / 5;
  QPainter p(&out.picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A white page under the puzzle, so that every replay shows the same ground.
  p.fillRect(QRect(0, 0, out.frame.width, out.frame.height), Qt::white);
  if (!out.frame.empty) {
    Recorder recorder(grid, definitions, settings, alphabet, codePage, out.frame, p);
    recorder.setKeyWord(options.keyWord);
    recorder.setFillword(options.fillword);
    QuestionPictures pictures(options.pictures, options.definitionRows, codePage);
    recorder.setQuestionPictures(&pictures);
    // The frame's flag is passed rather than the caller's option, since the frame clears it for
    // kCyclo6, which has no band for a key.
    recorder.run(out.frame.answerKey);
  }
  p.end();
  // Set once recording has ended, so that the bounds are the whole page, margins included, and not
  // just what the strokes cover.
  out.picture.setBoundingRect(QRect(0, 0, out.frame.width, out.frame.height));
}

}  // namespace zg
