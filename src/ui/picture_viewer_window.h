#pragma once
// The picture viewer of the picture base.
#include "ui/tool_window.h"

namespace zg {

class PictureViewerWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit PictureViewerWindow(QWidget* parent = nullptr)
      : ToolWindow("TPicView", "Просмотр рисунков", 427, 273, parent) {}
};

}  // namespace zg
