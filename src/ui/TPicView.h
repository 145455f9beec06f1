#pragma once
// The picture viewer of the picture base.
#include "ui/tool_window.h"

namespace zg {

class TPicView : public ToolWindow {
  Q_OBJECT
 public:
  explicit TPicView(QWidget* parent = nullptr)
      : ToolWindow("TPicView", "Просмотр рисунков", 427, 273, parent) {}
};

}  // namespace zg
