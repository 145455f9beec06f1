#pragma once
// The dictionary viewer: the words of the main dictionary by letter and length.
#include "ui/tool_window.h"

namespace zg {

class TSlovarBase : public ToolWindow {
  Q_OBJECT
 public:
  explicit TSlovarBase(QWidget* parent = nullptr)
      : ToolWindow("TSlovarBase", "Словарь", 644, 538, parent) {}
};

}  // namespace zg
