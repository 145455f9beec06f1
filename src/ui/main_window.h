#pragma once
// The main window "Загадник": the command map (menus, tool bar, grid pop-up menu), the grid
// picture in its green scroll box, the status bar and the four timers. Every handler changes
// the Workspace and then mirrors its command states and texts onto the widgets.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/painter.h"
#include "model/grid_ops.h"
#include "words/grid_history.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSlider;
class QTimer;

namespace zg {

struct Workspace;
class GridRenderer;
class GridView;
class HighlightFrame;
class AboutBox;
class SolveControlWindow;
class DefinitionsWindow;
class AlternativesWindow;
class LetterFixerWindow;
class HelpWindow;
class TipsWindow;
class ProverbsWindow;
class ToolWindow;
class GridEditor;
class WordCommands;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The windows created after the main window; the start-up fills these in as it creates them.
  struct Windows {
    QPointer<QWidget> viewer;      // DictionaryViewerWindow
    QPointer<QWidget> parameters;  // ParametersWindow
    QPointer<AboutBox> about;
    QPointer<SolveControlWindow> solveControl;
    QPointer<DefinitionsWindow> definitions;
    QPointer<AlternativesWindow> choice;
    QPointer<LetterFixerWindow> fixer;
    QPointer<QWidget> converter;  // ConverterWindow
    QPointer<ProverbsWindow> proverbs;
    QPointer<QWidget> editor;    // DictionaryEditorWindow
    QPointer<QWidget> merge;     // DictionaryMergeWindow
    QPointer<QWidget> preview;   // PreviewWindow
    QPointer<QWidget> pictures;  // PictureViewerWindow
    QPointer<QWidget> pictureAdd;  // PictureAddWindow
    QPointer<QWidget> search;    // DictionarySearchWindow
  };

  // Ctrl, Alt and Shift while held (grid editing reads them).
  struct ModifierFlags {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
  };

  MainWindow(Workspace& ws, GridRenderer& renderer, QWidget* parent = nullptr);
  ~MainWindow() override;

  Windows& windows() { return windows_; }
  const ModifierFlags& modifiers() const { return modifiers_; }
  bool firstTime() const { return firstTime_; }

  // The action of a control name (N6, Solve_Btn, ToolButton1, ...), or null.
  QAction* action(std::string_view name) const;
  // Runs a command as its menu item, tool button or pop-up item would.
  void runCommand(std::string_view name);
  // Mirrors the command states, the status bar, the solve-control and definitions windows and
  // switches Timer1 to follow the fill.
  void syncAll();

  // "Открыть" and "Сохранить" after their dialogs. The file opened or saved last is the one
  // "Сохранить" writes back to, the one the title shows and the first of "Последние файлы".
  bool openGrid(const std::string& path);
  bool saveGrid(const std::string& path);
  const std::string& gridFile() const { return gridFile_; }

  // The open and save dialogs, replaceable so that the commands can run without a modal loop.
  // save: a save dialog; the answer is a path or empty for cancel.
  using FileChooser =
      std::function<QString(bool save, const QString& caption, const QString& filter)>;
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  // "Файл" → "Последние файлы": rebuilt from the list each time it opens; files that are gone
  // are dropped with a note at the foot of the menu.
  QMenu* recentFilesMenu() const { return recentMenu_; }
  void refreshRecentFiles();
  // The cell of the last right click, which the pop-up menu's items ("Фиксировать", the arrows)
  // act on.
  void setMouseCell(CellPos cell) { mouseCell_ = cell; }
  CellPos mouseCell() const { return mouseCell_; }

  // The first activation shows a missing main dictionary; every activation clears the modifier
  // flags, hides the parameters window and the viewer and redraws the grid.
  void onActivated();

  // The definitions window's click and double click (scanwords): mark the answer's first cell,
  // toggle its picture mark.
  void highlightDefinitionRow(int row);
  void toggleDefinitionPicture(int row);
  // The definitions window's editing: the definition an entry row shows, and the user's text for
  // it, kept in the list (and so in the grid file and the printed puzzle) as one undo step.
  QString definitionOfRow(int row) const;
  void editDefinitionRow(int row, const QString& text);
  // The definition of the entry as a new line of the main dictionary (the definitions window's
  // check box); the status bar or a message says how it went.
  void addDefinitionToDictionary(int entry);
  void addDefinitionToDictionary(const std::string& rawWord, const std::string& definition);
  // "Вносить исправленные определения в словарь" is checked: a definition the user rewrote, in
  // the definitions window or in the alternative choice window, goes into the dictionary.
  bool addsEditedDefinitions() const;
  // Rebuilds the definitions window's rows from the list as it stands, keeping picture marks.
  void redisplayDefinitions();
  HighlightFrame* highlightFrame() const { return highlight_; }

  // Mouse and keyboard editing of the grid picture.
  GridEditor& editor() { return *editor_; }
  // Whether the grid has changes that were not saved (the title then shows "*").
  bool gridModified() const;
  // "Замена слов" at a point of the grid picture without saving the view (Alt + click).
  void replaceWordAt(QPoint pixel);
  WordCommands* wordCommands() const { return words_; }

  QMenu* popupMenu() const { return popup_; }
  GridView* gridView() const { return view_; }
  QScrollArea* scrollBox() const { return scroll_; }

 signals:
  // "Выход" or closing, after the used-words file was written.
  void exitRequested();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Forwards the painter calls to the renderer and tells the view to repaint.
  class ViewPainter final : public GridPainter {
   public:
    ViewPainter(MainWindow& form, GridPainter& target) : form_(form), target_(target) {}
    void RedrawGrid() override;
    void DrawWordNumbers() override;
    void DrawQuestionCells() override;
    void DrawHexField() override;
    void DrawCircularLetters() override;
    void RepaintArrowNeighbours(int x, int y) override;
    void PaintCell(int x, int y) override;
    void PaintSlot(int slot) override;

   private:
    MainWindow& form_;
    GridPainter& target_;
  };

  void buildCommands();
  void buildStatusBar();
  void buildTimers();
  void bind(const std::string& name, std::function<void()> handler);
  void bindHandlers();
  QMenu* menuAt(QMenu* root, const std::string& path, bool popup);

  void afterRedraw();
  void extendCentreLines();
  void keepViewCentre();
  void onGridPressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void fixCell(CellPos cell);
  // Grid editing (main_window_editing.cpp): the picture's mouse and key events go to the editor.
  void buildEditing();
  void onGridMoved(QPoint pixel);
  void onGridReleased(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers mods, bool inside);
  void onGridKey(QKeyEvent* event);
  void holdView();     // the next redraw keeps the scroll position
  void afterEdit();    // mirrors what an edit changed: commands, panes, the typing cursor
  // A change made by `change`, recorded as one undo step when the grid is not the same after it.
  void changeGrid(const std::function<void()>& change);
  // Before the grid gives way to another one (new, opened, another type, closing): a modified
  // grid asks "Да" (save), "Нет" or "Отмена"; false when the user cancelled or the save did not
  // happen.
  bool settleUnsavedChanges();
  void markSaved();
  std::unique_ptr<GridEditor> editor_;
  QLabel* coordinatePane_ = nullptr;
  long savedRevision_ = 0;
  Grid fixerBefore_;  // the grid before the fixer opened
  // Undo and redo of grid changes (menu "Сетка"): the state before each change is kept.
  void buildEditMenu();
  // "Отменить" and "Повторить" (menu, tool buttons, keys) follow the history and a running fill.
  void updateHistoryActions();
  void recordChange();
  void stepHistory(bool back);
  GridHistory history_;
  void applyFixer();  // Timer3
  void fillTick();    // Timer1
  void placeQuestions();
  void layoutTick();  // Timer4
  void showWindow(QWidget* window);
  void chooseGridToOpen();
  void chooseGridToSave();
  void chooseGridToSaveAs();
  void openRecent(const QString& path);
  void buildRecentFiles();
  void buildZoomKeys();
  void zoomBy(int steps);
  void updateTitle();
  void chooseDictionary();
  void showHelp();
  void showTips();
  void syncCommands();
  void syncStatus();
  void exitProgram();

  Workspace& ws_;
  GridRenderer& renderer_;
  ViewPainter viewPainter_;
  Windows windows_;
  ModifierFlags modifiers_;
  bool firstTime_ = true;
  bool exited_ = false;
  CellPos mouseCell_;
  QPoint mousePixel_;  // the point of that click, for the word operations
  WordCommands* words_ = nullptr;
  CellPos fixerCell_;
  std::string gridFile_;        // the grid file "Сохранить" writes back to
  QString dictionaryName_;      // a dictionary chosen by "Загрузить новый"
  FileChooser chooseFile_;
  QMenu* recentMenu_ = nullptr;
  QStringList droppedRecent_;  // recent files found missing, not yet told in the menu
  int wheelDelta_ = 0;  // Ctrl + wheel turns not yet a whole zoom step
  QSize viewClient_;  // the view's size the scroll position was last chosen for

  std::map<std::string, QAction*, std::less<>> actions_;
  std::map<std::string, std::function<void()>, std::less<>> handlers_;
  std::map<std::string, QMenu*> menus_;
  QMenu* popup_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  GridView* view_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  HighlightFrame* highlight_ = nullptr;
  QLabel* variantPane_ = nullptr;  // RzStatusPane1
  QLabel* loadingPane_ = nullptr;  // RzStatusPane4
  QSlider* zoom_ = nullptr;        // TrackBar1
  QProgressBar* progress_ = nullptr;
  QTimer* timers_[4] = {};
  QPointer<HelpWindow> help_;
  QPointer<TipsWindow> tips_;
};

}  // namespace zg
