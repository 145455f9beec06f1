#pragma once
// The grid painter port. Generators, fills and editing call these after they change the grid;
// the desktop implements them on its grid picture, headless runs use the base class, which
// draws nothing.
namespace zg {

class GridPainter {
 public:
  virtual ~GridPainter() = default;
  virtual void RedrawGrid() {}
  virtual void DrawWordNumbers() {}
  virtual void DrawQuestionCells() {}
  virtual void DrawHexField() {}
  virtual void DrawCircularLetters() {}
  virtual void RepaintArrowNeighbours(int /*x*/, int /*y*/) {}
  // One cell with its current kind and letter.
  virtual void PaintCell(int /*x*/, int /*y*/) {}
  // Placing or removing a word of a slot (the fills show their progress this way).
  virtual void PaintSlot(int /*slot*/) {}
};

using NullPainter = GridPainter;

}  // namespace zg
