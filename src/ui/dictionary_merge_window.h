#pragma once
// Joining a main dictionary and a supplement into one dictionary.
#include "ui/tool_window.h"

class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace zg {

struct Workspace;

class DictionaryMergeWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DictionaryMergeWindow(Workspace& ws, QWidget* parent = nullptr);
  // "Соединить словари". True when the combined dictionary was written.
  bool merge();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void browse(QLineEdit* edit);

  Workspace& ws_;
  QLineEdit* main_ = nullptr;        // Edit1
  QLineEdit* supplement_ = nullptr;  // Edit2
  QLineEdit* combined_ = nullptr;    // Edit3
  QRadioButton* addAll_ = nullptr;   // RadioButton3
  QRadioButton* skip_ = nullptr;     // RadioButton4
  QRadioButton* ask_ = nullptr;      // RadioButton5
  QProgressBar* progress_ = nullptr;
};

}  // namespace zg
