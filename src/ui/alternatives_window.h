#pragma once
// The alternative choice window: the dictionary lines that fit a slot of the grid.
#include "ui/tool_window.h"

namespace zg {

class AlternativesWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit AlternativesWindow(QWidget* parent = nullptr)
      : ToolWindow("TForm8", "Альтернативный выбор", 520, 360, parent) {}
};

}  // namespace zg
