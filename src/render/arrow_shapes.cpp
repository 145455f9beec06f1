/*
 * Turns an arrow code and a cell position into pixel points for a shaft and a triangular head. A
 * constant table holds the shaft points in fractions of the cell size, and ArrowShapeOf scales
 * them and builds the head at the last shaft point. Nothing is stored between calls, so the same
 * arguments give the same shape.
 */
#include "render/arrow_shapes.h"

namespace zg {

namespace {

// One coordinate: (cell index + cell)·u + s·S + h·H + q·Q, with S = u div 6, H = u div 2 and
// Q = H div 2.
struct Term {
  // A negative fraction counts back from the cell's right or lower edge, a positive one reaches
  // into the next cell.
  int cell, s, h, q;
};
struct Point {
  Term x, y;
};
struct ArrowTable {
  int points;
  bool down;  // head direction: down, or else right
  Point p[3];
};

// Codes 1..7 answer across, 8..14 down; entry 0 is unused.
constexpr ArrowTable kTable[15] = {
    {0, false, {}},
    {2, false, {{{0, -1, 0, 0}, {0, 0, -1, 0}}, {{1, -5, 0, 0}, {0, 0, -1, 0}}}},
    {3,
     false,
     {{{0, -1, 0, 0}, {0, -1, 0, 0}},
      {{0, 1, 0, 0}, {1, -4, 0, 0}},
      {{0, 3, 0, 0}, {1, -4, 0, 0}}}},
    {3,
     false,
     {{{0, 0, -1, 0}, {0, -1, 0, 0}},
      {{0, 0, -1, 0}, {1, -4, 0, 0}},
      {{0, 0, 0, -1}, {1, -4, 0, 0}}}},
    {3,
     false,
     {{{0, -6, 0, 0}, {0, -1, 0, 0}},
      {{0, -10, 0, 0}, {1, -4, 0, 0}},
      {{0, -8, 0, 0}, {1, -4, 0, 0}}}},
    {3,
     false,
     {{{0, -6, 0, 0}, {-1, 1, 0, 0}},
      {{0, -10, 0, 0}, {-2, 4, 0, 0}},
      {{0, -8, 0, 0}, {-2, 4, 0, 0}}}},
    {3,
     false,
     {{{0, 0, -1, 0}, {-1, 1, 0, 0}},
      {{0, 0, -1, 0}, {-2, 4, 0, 0}},
      {{0, 0, 0, -1}, {-2, 4, 0, 0}}}},
    {3,
     false,
     {{{0, -1, 0, 0}, {-1, 1, 0, 0}},
      {{0, 1, 0, 0}, {-2, 4, 0, 0}},
      {{0, 3, 0, 0}, {-2, 4, 0, 0}}}},
    {2, true, {{{0, 0, -1, 0}, {0, -1, 0, 0}}, {{0, 0, -1, 0}, {1, -5, 0, 0}}}},
    {3,
     true,
     {{{0, -6, 0, 0}, {0, -1, 0, 0}},
      {{0, -9, 0, 0}, {1, -6, 0, 0}},
      {{0, -9, 0, 0}, {1, -4, 0, 0}}}},
    {3,
     true,
     {{{0, -6, 0, 0}, {0, 0, -1, 0}},
      {{0, -9, 0, 0}, {0, 0, -1, 0}},
      {{0, -9, 0, 0}, {0, -1, 0, 0}}}},
    {3,
     true,
     {{{0, -6, 0, 0}, {0, -5, 0, 0}},
      {{0, -9, 0, 0}, {0, -10, 0, 0}},
      {{0, -9, 0, 0}, {0, -8, 0, 0}}}},
    {3,
     true,
     {{{0, -1, 0, 0}, {0, -5, 0, 0}},
      {{0, 2, 0, 0}, {0, -10, 0, 0}},
      {{0, 2, 0, 0}, {0, -8, 0, 0}}}},
    {3,
     true,
     {{{0, -1, 0, 0}, {0, 0, -1, 0}},
      {{0, 2, 0, 0}, {0, 0, -1, 0}},
      {{0, 2, 0, 0}, {0, -1, 0, 0}}}},
    {3,
     true,
     {{{0, -1, 0, 0}, {0, -1, 0, 0}},
      {{0, 2, 0, 0}, {1, -6, 0, 0}},
      {{0, 2, 0, 0}, {1, -4, 0, 0}}}},
};

}  // namespace

ArrowShape ArrowShapeOf(int code, int i, int j, int u) {
  ArrowShape a;
  if (code < 1 || code > 14) return a;
  const int h = u / 2, s = u / 6, q = h / 2, t = h / 3;
  // For code 1 at cell (1, 1) with u = 42, s is 7 and h is 21. The first x is 42 - 7 = 35, the
  // second is 2·42 - 35 = 49, and y is 42 - 21 = 21. The shaft thus runs from (35, 21) to (49,
  // 21), 7 pixels into the cell on the right.
  auto value = [&](const Term& v, int base) {
    return (base + v.cell) * u + v.s * s + v.h * h + v.q * q;
  };
  const ArrowTable& e = kTable[code];
  a.shaftPoints = e.points;
  for (int k = 0; k < e.points; ++k) a.shaft[k] = QPoint(value(e.p[k].x, i), value(e.p[k].y, j));
  // The tip is the last used shaft point, not the last array element: a straight arrow fills two
  // of the three. In the example above the head is (49, 21), (42, 14), (42, 28).
  const QPoint tip = a.shaft[e.points - 1];
  if (e.down)
    a.head = {tip, QPoint(tip.x() - t, tip.y() - s), QPoint(tip.x() + t, tip.y() - s)};
  else
    a.head = {tip, QPoint(tip.x() - s, tip.y() - t), QPoint(tip.x() - s, tip.y() + t)};
  return a;
}

}  // namespace zg
