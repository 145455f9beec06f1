#pragma once
// The converter of delimited text files into dictionary files.
#include <array>
#include <string>

#include "dictionary/text_converter.h"
#include "ui/tool_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace zg {

struct Workspace;

class ConverterWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit ConverterWindow(Workspace& ws, QWidget* parent = nullptr);

  // The separators and levels as "Открыть" prepares them; the message when they cannot be used.
  LineStructure structure() const;
  // "Открыть" after its two dialogs: converts the source into the target. True when written.
  bool convert(const std::string& source, const std::string& target);

 private:
  void open();

  Workspace& ws_;
  std::array<QRadioButton*, 4> tab_{};  // RadioButton1..4 "Табулятор"
  std::array<QLineEdit*, 4> other_{};   // Edit1..4 "Другой"
  QCheckBox* hasLevel_ = nullptr;       // CheckBox1
  QCheckBox* hasSections_ = nullptr;
  QLineEdit* defaultLevel_ = nullptr;  // Edit5
  QLabel* defaultLevelLabel_ = nullptr;
  QComboBox* encoding_ = nullptr;
  QListWidget* rejected_ = nullptr;  // ListBox1
  QLabel* processed_ = nullptr;      // Panel1
  QProgressBar* progress_ = nullptr;
};

}  // namespace zg
