#pragma once
// The puzzle picture as an enhanced metafile (EMF) for page-layout programs that want one,
// written through libEMF: the recorded picture is replayed into a list of simple drawing
// operations (rectangles, lines, polygons, ellipses, text at a baseline) and each operation
// becomes one record. The old WMF is not written: the one Debian library with a WMF writer,
// libwmf's canvas, overruns its record table, garbles 8-bit (Cyrillic) text and leaves off the
// closing record, so the program offers EMF, SVG and PDF in its place (kNoWmfMessage).
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "render/puzzle_picture.h"

namespace zg {

// One drawing operation in the target's units: pen (none when penWidth is 0) and brush (none
// when !filled) as they stood when it was drawn.
struct DrawOp {
  enum Kind { Rect, Ellipse, Line, Polygon, Polyline, Text } kind = Rect;
  QPolygonF points;  // Rect, Ellipse: the two corners; Line: its ends; Text: the baseline start
  QColor pen = Qt::black;
  double penWidth = 0;
  QColor brush = Qt::white;
  bool filled = false;
  QString text;        // Text
  QString fontFamily;  // Text
  double fontHeight = 0;  // Text: the em height in the target's units
  double ascent = 0;      // Text: from the baseline up to the top of the line
};

// The picture replayed at size (width × height target units).
std::vector<DrawOp> PictureOperations(const PuzzlePicture& picture, int width, int height);

// Why a .wmf is refused, in Russian (UTF-8).
inline constexpr const char* kNoWmfMessage =
    "файлы WMF не записываются: в Debian нет библиотеки, которая пишет их без ошибок (у libwmf "
    "искажается русский текст); сохраните рисунок в EMF — метафайл, который открывают те же "
    "программы вёрстки, — или в SVG или PDF";

// The EMF bytes of the picture at its nominal size (96 units per inch). False with the reason in
// Russian (UTF-8).
bool EncodeEmf(const PuzzlePicture& picture, const QString& title, QByteArray& out, std::string& error);

}  // namespace zg
