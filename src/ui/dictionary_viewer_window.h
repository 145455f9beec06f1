#pragma once
// The dictionary viewer: the words of the main dictionary that the word settings admit, one
// letter at a time, with their definitions and the counts by length. For a fillword it is also
// the word picker: a click on a word adds it to the chosen words, a click on a chosen word takes
// it away.
#include <vector>

#include "dictionary/dictionary_listing.h"
#include "ui/tool_window.h"

class QLabel;
class QTabBar;
class QTableWidget;

namespace zg {

struct Workspace;

class DictionaryViewerWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DictionaryViewerWindow(Workspace& ws, QWidget* parent = nullptr);

  // ShowDictionary: loads the dictionary with the current word settings and lists the selected
  // letter.
  void showDictionary();
  // The listing of tab `index` (0-based), as a click on it does.
  void listLetter(int index, bool fromTab);
  // A click on a row of the word list ("filcross" only) and on a row of the chosen words.
  void chooseRow(int row);
  void removeChosenRow(int row);
  // The chosen-words list from the workspace, with its empty last row and the letter count.
  void refreshChosen();

  QTabBar* tabs() const { return tabs_; }
  QTableWidget* words() const { return words_; }
  QTableWidget* chosen() const { return chosen_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showCounts();
  // Label4: the grid's letter cells; counted when the window is shown and whenever the viewer
  // lists again, so a grid changed under the open window is not shown with the old count.
  void countCells();
  void setUpTabs();

  Workspace& ws_;
  QTabBar* tabs_;
  QTableWidget* words_;
  QTableWidget* chosen_;
  QWidget* chosenPanel_;
  std::vector<QLabel*> counts_;  // lengths 2..15
  QLabel* total_;
  QLabel* letters_;  // Label2
  QLabel* cells_;    // Label4
  std::vector<ListedWord> rows_;
  std::string listedPath_;
};

}  // namespace zg
