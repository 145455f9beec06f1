#pragma once
// Joining a main dictionary and a supplement into one dictionary.
#include "ui/tool_window.h"

namespace zg {

class DictionaryMergeWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DictionaryMergeWindow(QWidget* parent = nullptr)
      : ToolWindow("TSlivForm", "Слияние словарей", 480, 300, parent) {}
};

}  // namespace zg
