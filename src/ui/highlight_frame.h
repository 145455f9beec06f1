#pragma once
// `HighlightFrame`: the transparent overlay with a red frame that marks the first cell of the
// answer selected in the definitions window. A click on it moves it out of view.
#include <QWidget>

namespace zg {

class HighlightFrame : public QWidget {
  Q_OBJECT
 public:
  explicit HighlightFrame(QWidget* parent);
  // Over the picture cell whose top left is (left, top), cellSize + 1 pixels square.
  void place(int left, int top, int cellSize);
  void hideAway();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace zg
