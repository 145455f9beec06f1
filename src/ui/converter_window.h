#pragma once
// The converter of delimited text files into dictionary files.
#include "ui/tool_window.h"

namespace zg {

class ConverterWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit ConverterWindow(QWidget* parent = nullptr)
      : ToolWindow("TconvertForm", "Кодировщик", 560, 400, parent) {}
};

}  // namespace zg
