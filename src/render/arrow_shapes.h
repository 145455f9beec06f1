#pragma once
// The fourteen arrows of the scanword question cells on screen: a shaft that leaves the question
// cell towards the answer's first cell and a triangular head that shows the answer's direction.
#include <QPoint>
#include <array>

namespace zg {

struct ArrowShape {
  std::array<QPoint, 3> shaft{};
  int shaftPoints = 0;  // 0: no arrow (codes outside 1..14)
  std::array<QPoint, 3> head{};
};

// The arrow of the question cell (i, j) with the given code, for cell size u; (i·u, j·u) is the
// cell's lower right corner.
ArrowShape ArrowShapeOf(int code, int i, int j, int u);

}  // namespace zg
