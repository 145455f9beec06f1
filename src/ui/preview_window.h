#pragma once
// The preview of the printable puzzle picture.
#include "ui/tool_window.h"

namespace zg {

class PreviewWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit PreviewWindow(QWidget* parent = nullptr)
      : ToolWindow("TPreviewForm", "Просмотр", 435, 294, parent) {}
};

}  // namespace zg
