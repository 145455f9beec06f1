#pragma once
// The dictionary viewer: the words of the main dictionary by letter and length.
#include "ui/tool_window.h"

namespace zg {

class DictionaryViewerWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DictionaryViewerWindow(QWidget* parent = nullptr)
      : ToolWindow("TSlovarBase", "Словарь", 644, 538, parent) {}
};

}  // namespace zg
