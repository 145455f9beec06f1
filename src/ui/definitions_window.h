#pragma once
// The definitions window "Определения": one string grid that shows the rows the definitions
// build left in the Workspace. A click on a scanword row highlights its answer in the grid; a
// double click on its marks toggles its picture mark. The text of a definition is edited in
// place (double click, F2, or a click on the selected row): the editor opens on the definition
// alone, without the row's number, and the window hands the finished text on.
#include "ui/tool_window.h"
#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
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
  // The definition an entry row shows, as its editor opens on it; empty for rows of no entry.
  void setDefinitionSource(std::function<QString(int row)> source) { source_ = std::move(source); }
  // The text column of the rows that show an entry: the only cells that can be edited.
  bool editableCell(int row, int column) const;
  QString definitionOf(int row) const { return source_ ? source_(row) : QString(); }
  // "Вносить исправленные определения в словарь": an edited definition also goes into the main
  // dictionary, so that later puzzles offer it. Remembered between sessions; off at first.
  bool addsToDictionary() const;
  QCheckBox* addToDictionaryBox() const { return addToDictionary_; }

 signals:
  void rowClicked(int row);
  void rowDoubleClicked(int row);
  // The user finished editing the definition of an entry row (Enter or leaving the cell).
  void definitionEdited(int row, const QString& text);

 protected:
  // Closing by the window's button is remembered in the state, so the next sync keeps it shut.
  void closeEvent(QCloseEvent* event) override;

 private:
  DefinitionRows& rows_;
  QTableWidget* grid_;
  QCheckBox* addToDictionary_;
  std::function<QString(int)> source_;
  std::vector<std::array<std::string, 4>> shownRows_;
  int shownColumns_ = 0;
  std::array<int, 4> shownWidths_{};
};

}  // namespace zg
