#pragma once
// The search of the main dictionary by a letter mask.
#include "ui/tool_window.h"

namespace zg {

class DictionarySearchWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DictionarySearchWindow(QWidget* parent = nullptr)
      : ToolWindow("TSearchForm", "Поиск", 420, 380, parent) {}
};

}  // namespace zg
