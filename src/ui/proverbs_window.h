#pragma once
// The proverbs window "Пословицы": the proverbs of "proverbs.voc" grouped by letter count.
#include <string>

#include "base/codepage.h"
#include "ui/tool_window.h"

class QTableWidget;

namespace zg {

class Shell;

class ProverbsWindow : public ToolWindow {
  Q_OBJECT
 public:
  static constexpr int kColumnWidth = 900;
  explicit ProverbsWindow(QWidget* parent = nullptr);

  // Appends the whole file again and shows the window. A missing file is reported and adds
  // nothing; returns false then.
  bool appendFile(const std::string& homeDir, Shell& shell, CodePage cp);
  QTableWidget* grid() const { return grid_; }

 private:
  QTableWidget* grid_;
};

}  // namespace zg
