#pragma once
// The dictionary editor: every entry of a dictionary file with its four fields.
#include "ui/tool_window.h"

namespace zg {

class DictionaryEditorWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DictionaryEditorWindow(QWidget* parent = nullptr)
      : ToolWindow("TSlovarRead", "Редактор словарей", 640, 480, parent) {}
};

}  // namespace zg
