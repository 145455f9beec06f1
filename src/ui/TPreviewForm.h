#pragma once
// The preview of the printable puzzle picture.
#include "ui/tool_window.h"

namespace zg {

class TPreviewForm : public ToolWindow {
  Q_OBJECT
 public:
  explicit TPreviewForm(QWidget* parent = nullptr)
      : ToolWindow("TPreviewForm", "Просмотр", 435, 294, parent) {}
};

}  // namespace zg
