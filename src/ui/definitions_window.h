#pragma once
// The definitions window "Определения": one string grid that shows the rows the definitions
// build left in the Workspace. A click on a scanword row highlights its answer in the grid; a
// double click toggles its picture mark.
#include "ui/tool_window.h"
#include <array>
#include <string>
#include <vector>

class QTableWidget;

namespace zg {

struct DefinitionRows;

class DefinitionsWindow : public ToolWindow {
  Q_OBJECT
 public:
  static constexpr int kRows = 500;
  static constexpr int kRowHeight = 18;

  DefinitionsWindow(DefinitionRows& rows, QWidget* parent = nullptr);

  // Rewrites the grid from the rows and shows or hides the window as they say.
  void sync();
  QTableWidget* grid() const { return grid_; }

 signals:
  void rowClicked(int row);
  void rowDoubleClicked(int row);

 protected:
  // Closing by the window's button is remembered in the state, so the next sync keeps it shut.
  void closeEvent(QCloseEvent* event) override;

 private:
  DefinitionRows& rows_;
  QTableWidget* grid_;
  std::vector<std::array<std::string, 4>> shownRows_;
  int shownColumns_ = 0;
  std::array<int, 4> shownWidths_{};
};

}  // namespace zg
