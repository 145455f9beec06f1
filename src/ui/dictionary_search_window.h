#pragma once
// The search of the main dictionary by a letter mask, optionally of one level.
#include "ui/tool_window.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace zg {

struct Workspace;

class DictionarySearchWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DictionarySearchWindow(Workspace& ws, QWidget* parent = nullptr);
  // "Искать".
  void search();

 private:
  Workspace& ws_;
  QTableWidget* results_ = nullptr;  // StringGrid2
  QLineEdit* mask_ = nullptr;        // Edit3
  QSpinBox* level_ = nullptr;        // RzNumericEdit1
  QLabel* count_ = nullptr;          // Label2
};

}  // namespace zg
