#pragma once
// The word operations of the grid's pop-up menu on the desktop: "Удалить слово", "Вставить
// слово", "Замена слов" (also Alt + click), "Ключевое слово" and "Показать по словам". The
// alternative choice window is not modal: its "ОК" starts Timer2, whose one tick writes the
// chosen line into the grid and the definitions. Every change is one undo step.
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

#include "model/grid.h"
#include "words/definition_list.h"
#include "words/word_operations.h"

class QTimer;

namespace zg {

struct Workspace;
class GridRenderer;
class MainWindow;

class WordCommands : public QObject {
  Q_OBJECT
 public:
  // record: remembers the state before a change for undo.
  using Record = std::function<void(const Grid&, const DefinitionList&)>;
  WordCommands(Workspace& ws, GridRenderer& renderer, MainWindow& main, QTimer& timer2, Record record);

  // The operations at a point of the grid picture (pixels).
  void deleteWord(QPoint pixel);
  void insertWord(QPoint pixel);
  // saveView: the pop-up command saves the view and sets the mode; the Alt + click does not.
  void replaceWord(QPoint pixel, bool saveView);
  void placeKeyWord();
  void showFillwordWords();

  // Timer2: the choice of the alternative choice window goes into the grid.
  void applyChoice();

  const std::optional<WordTarget>& target() const { return target_; }
  WordOperation mode() const { return mode_; }

 private:
  bool busy() const;
  void saveView(bool definitionsToo);
  void restoreDefinitionsView();
  void openChoice(QPoint pixel);
  void refilter(LevelRange levels);
  void connectWindow();

  Workspace& ws_;
  GridRenderer& renderer_;
  MainWindow& main_;
  QTimer& timer2_;
  Record record_;
  WordOperation mode_ = WordOperation::Change;
  std::optional<WordTarget> target_;
  Alternatives alternatives_;
  int savedDefinitionsRow_ = 0;
  int savedDefinitionsColumn_ = 0;
  bool restoreDefinitions_ = false;
  bool windowConnected_ = false;
};

}  // namespace zg
