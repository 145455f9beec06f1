/*
 * Runs the main form. Menus, toolbar and shortcuts are built from one command table, and their
 * items go through runCommand, whose handlers change the shared workspace; syncAll then copies
 * that state back to the widgets. Engines draw through viewPainter_, which passes the call to the
 * renderer and then refreshes the view. Fills and layout runs advance in timer ticks, so the
 * window stays usable meanwhile. Undo steps are recorded in history_, and recording is refused
 * while a fill runs. The build steps of the constructor depend on one another's results and keep
 * their order.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QWidgetAction>
#include <algorithm>
#include <set>
#include <vector>

#include "fill/fill_run.h"
#include "fill/grid_editing.h"
#include "fill/scanword_commands.h"
#include "fill/session.h"
#include "fill/word_session.h"
#include "fill/workspace.h"
#include "generators/classic_generator.h"
#include "model/commands.h"
#include "render/arrow_commands.h"
#include "render/geometry.h"
#include "render/grid_renderer.h"
#include "ui/about_box.h"
#include "ui/picture_viewer_window.h"
#include "ui/preview_window.h"
#include "ui/solve_control_window.h"
#include "ui/definitions_window.h"
#include "ui/letter_fixer_window.h"
#include "ui/help_window.h"
#include "ui/tips_window.h"
#include "ui/proverbs_window.h"
#include "ui/dictionary_viewer_window.h"
#include "ui/desktop_actions.h"
#include "ui/grid_view.h"
#include "ui/highlight_frame.h"
#include "ui/qt_text.h"
#include "ui/recent_files.h"
#include "ui/word_commands.h"
#include "words/clue_editing.h"
#include "words/definitions.h"

namespace zg {

namespace {

// The grid type each item of "Сетка" → "Тип" sets up.
const std::pair<const char*, const char*> kTypeItems[] = {
    {"N17", gridtype::kCross},    {"N24", gridtype::kCrossTwo},        {"N28", gridtype::kScan},
    {"N18", gridtype::kCyclo4},   {"N61", gridtype::kCyclo6},          {"N23", gridtype::kCircular},
    {"N20", gridtype::kEstonian}, {"LineClass", gridtype::kLineClass}, {"N26", gridtype::kLine},
    {"N47", gridtype::kFillword},
};

// Items that start a new group of their menu.
const std::set<std::string, std::less<>> kSeparatorBefore = {
    "N13", "N5", "N6", "N8", "N29", "N25", "N59", "N67", "N44", "N42", "N3", "N22"};

// Draws one character as an icon. The font size is given in pixels, not points, so the glyph keeps
// its proportion to the 24-pixel square whatever the screen resolution.
QIcon GlyphIcon(const QString& glyph) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f("DejaVu Sans");
  f.setPixelSize(18);
  p.setFont(f);
  p.setPen(QColor(20, 60, 120));
  p.drawText(pm.rect(), Qt::AlignCenter, glyph);
  return QIcon(pm);
}

// The answers whose scanword rows carry the user's picture mark ("*" in column 0), so that a
// rebuild of the rows keeps them.
std::vector<std::string> PictureMarks(const DefinitionRows& window) {
  std::vector<std::string> words;
  // Marks are read from a four-column list alone, where column 2 holds the answer; a list of
  // another shape gives an empty result, and restoring into one does nothing.
  if (window.columnCount != 4) return words;
  for (const auto& row : window.rows)
    if (row[0] == "*" && !row[2].empty()) words.push_back(row[2]);
  return words;
}

// Puts a mark back where column 1 of the rebuilt row holds "*" and the row's answer was marked
// before. Matching by answer instead of row number still works when the rebuild has moved, added
// or dropped rows.
void RestorePictureMarks(DefinitionRows& window, const std::vector<std::string>& words) {
  if (window.columnCount != 4) return;
  for (auto& row : window.rows)
    if (row[1] == "*" && std::find(words.begin(), words.end(), row[2]) != words.end()) row[0] = "*";
}

// Open and save take the icons of the current style, the other buttons a glyph from the table. A
// name found in neither gets an empty icon, and the tool button then shows its caption instead.
QIcon ToolIcon(std::string_view name, QStyle* style) {
  if (name == "ToolButton2") return style->standardIcon(QStyle::SP_DialogOpenButton);
  if (name == "ToolButton3") return style->standardIcon(QStyle::SP_DialogSaveButton);
  static const std::pair<const char*, const char*> glyphs[] = {
      {"ToolButton1", "▦"},  {"ToolButton13", "◫"}, {"ToolButton12", "↻"}, {"ToolButton10", "⇔"},
      {"ToolButton11", "⊘"}, {"ToolButton14", "▤"}, {"ToolButton5", "А"},  {"ToolButton6", "✎"},
      {"ToolButton8", "⇄"},  {"ToolButton7", "⊕"},  {"ToolButton15", "?"},
  };
  for (const auto& [n, g] : glyphs)
    if (name == n) return GlyphIcon(Qs(g));
  return {};
}

// The coloured title band of the grid pop-up menu.
QWidgetAction* TitleBand(QMenu* menu) {
  auto* band = new QLabel(Qs("Загадник 6"), menu);
  band->setObjectName("PopupTitle");
  band->setAlignment(Qt::AlignCenter);
  band->setMinimumHeight(24);
  band->setStyleSheet(
      "QLabel { color: white; font-weight: bold; padding: 3px 12px;"
      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0a2a6e, stop:1 #3a7bd5); }");
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(band);
  // Disabled, the band is a heading only: clicking it triggers nothing. The menu is the parent of
  // both the label and the action, so they are deleted with it.
  action->setEnabled(false);
  return action;
}

}  // namespace

// --- Painter forwarding -----------------------------------------------------------------------

void MainWindow::ViewPainter::RedrawGrid() {
  // The renderer must finish its image before afterRedraw runs, because that reads the image's
  // size and the scroll position chosen by the redraw. DrawHexField follows the same order.
  target_.RedrawGrid();
  form_.afterRedraw();
}
// The partial drawings from here on ask for a repaint of the view and leave scroll ranges and
// position alone, unlike RedrawGrid and DrawHexField.
void MainWindow::ViewPainter::DrawWordNumbers() {
  target_.DrawWordNumbers();
  form_.view_->update();
}
void MainWindow::ViewPainter::DrawQuestionCells() {
  target_.DrawQuestionCells();
  form_.view_->update();
}
void MainWindow::ViewPainter::DrawHexField() {
  target_.DrawHexField();
  form_.afterRedraw();
}
void MainWindow::ViewPainter::DrawCircularLetters() {
  target_.DrawCircularLetters();
  form_.view_->update();
}
void MainWindow::ViewPainter::RepaintArrowNeighbours(int x, int y) {
  target_.RepaintArrowNeighbours(x, y);
  form_.view_->update();
}
void MainWindow::ViewPainter::PaintCell(int x, int y) {
  target_.PaintCell(x, y);
  form_.view_->update();
}
void MainWindow::ViewPainter::PaintSlot(int slot) {
  target_.PaintSlot(slot);
  form_.view_->update();
}

// --- Construction ----------------------------------------------------------------------------

MainWindow::MainWindow(Workspace& ws, GridRenderer& renderer, QWidget* parent)
    : QMainWindow(parent), ws_(ws), renderer_(renderer), viewPainter_(*this, renderer) {
  setObjectName("TForm1");
  setWindowTitle(Qs("Загадник"));

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("ScrollBox1");
  scroll_->setFrameShape(QFrame::NoFrame);
  // A picture smaller than the view stands in its middle, the centre lines across the view.
  scroll_->setAlignment(Qt::AlignCenter);
  // syncAll sets the background of the grid type as this viewport's Window palette colour, which
  // needs auto fill to be painted in the margins.
  scroll_->viewport()->setAutoFillBackground(true);
  // The view asks for the image through this function whenever it needs it, so it keeps no copy
  // that could go stale after a redraw.
  view_ = new GridView([this]() -> const QImage& { return renderer_.image(); });
  scroll_->setWidget(view_);
  // As a child of view_, the frame uses picture coordinates and scrolls along with the picture.
  highlight_ = new HighlightFrame(view_);
  setCentralWidget(scroll_);
  connect(view_, &GridView::pressed, this, &MainWindow::onGridPressed);

  // The order is needed. buildRecentFiles looks up the "SaveAs" action that buildCommands creates,
  // buildZoomKeys writes to the slider made by buildStatusBar, and bindHandlers passes one of the
  // timers to WordCommands. buildEditMenu finds the toolbar and the "Сетка" menu already there.
  buildCommands();
  buildRecentFiles();
  buildStatusBar();
  buildZoomKeys();
  buildTimers();
  bindHandlers();
  buildEditMenu();
  buildEditing();
  chooseFile_ = [this](bool save, const QString& caption, const QString& filter) {
    const QString dir = gridFile_.empty() ? Qs(ws_.homeDir) : Qs(gridFile_);
    return save ? QFileDialog::getSaveFileName(this, caption, dir, filter)
                : QFileDialog::getOpenFileName(this, caption, dir, filter);
  };

  // The painter calls of every engine go through the view from now on.
  ws_.painter = &viewPainter_;
  // Installed on the application, the filter sees events of widgets in other windows too, so
  // eventFilter has to sort out which concern this one. It uses scroll_ and zoom_, which exist by
  // now.
  qApp->installEventFilter(this);
  resize(1024, 720);
  // keepViewCentre measures the next resize against this size. The renderer gets the same numbers
  // before the first redraw, which chooses its scroll position from them.
  viewClient_ = scroll_->viewport()->size();
  renderer_.setViewClientSize(viewClient_.width(), viewClient_.height());
  ws_.painter->RedrawGrid();
  syncAll();
}

MainWindow::~MainWindow() {
  // The filter goes first, so that no event reaches eventFilter while the window's members are
  // being destroyed.
  qApp->removeEventFilter(this);
  // Engines that outlive the window must not paint into it.
  if (ws_.painter == &viewPainter_) ws_.painter = &renderer_;
}

// Finds or creates the menu at a path of captions joined by "|". For "Сетка|Тип" it splits at the
// last bar, gets "Сетка" by calling itself, and adds "Тип" to that. Results are cached under "M:"
// or "P:" plus the path, so equal captions in the main menu and the pop-up remain two menus.
QMenu* MainWindow::menuAt(QMenu* root, const std::string& path, bool popup) {
  if (path.empty()) return root;
  std::string key = (popup ? "P:" : "M:") + path;
  if (auto it = menus_.find(key); it != menus_.end()) return it->second;
  size_t bar = path.rfind('|');
  std::string parentPath = bar == std::string::npos ? std::string() : path.substr(0, bar);
  std::string caption = bar == std::string::npos ? path : path.substr(bar + 1);
  QMenu* menu;
  // A one-part path of the main menu is added to the menu bar and does not use root, which is why
  // callers may pass null for main menu paths.
  if (!popup && parentPath.empty()) {
    menu = menuBar()->addMenu(Qs(caption));
  } else {
    QMenu* parent = menuAt(popup ? popup_ : root, parentPath, popup);
    if (popup && parentPath.empty()) parent = popup_;
    menu = parent->addMenu(Qs(caption));
  }
  menus_[key] = menu;
  return menu;
}

void MainWindow::buildCommands() {
  QToolBar* tools = addToolBar(Qs("Панель инструментов"));
  tools->setObjectName("ToolBar1");
  tools->setMovable(false);
  tools->setIconSize(QSize(22, 22));
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  popup_->addAction(TitleBand(popup_));

  std::map<int, QActionGroup*> radioGroups;
  const auto table = CommandTable();
  // Items are appended as they come, so the order of the table is the order in the menus and on
  // the toolbar.
  for (const CommandInfo& c : table) {
    if (!*c.caption) continue;  // spare names of the arrow range carry no item
    QAction* action = nullptr;
    if (c.place == CommandPlace::ToolBar) {
      action = tools->addAction(ToolIcon(c.name, style()), Qs(c.caption));
      action->setToolTip(Qs(c.caption));
      if (std::string_view(c.name) == "ToolButton13" || std::string_view(c.name) == "ToolButton5")
        tools->insertSeparator(action);
    } else {
      bool popup = c.place == CommandPlace::PopupMenu;
      std::string menuPath = c.menu;
      std::string ownPath = menuPath.empty() ? c.caption : menuPath + "|" + c.caption;
      // An item whose caption heads other items of its menu is a submenu (the pop-up "Стрелки").
      bool isSubmenu = false;
      for (const CommandInfo& other : table)
        if (other.place == c.place && ownPath == other.menu) isSubmenu = true;
      // The pop-up menu itself is the parent for its top-level items. In the main menu an empty
      // path gives null, and the item then becomes a direct entry of the menu bar.
      QMenu* parent = popup ? (menuPath.empty() ? popup_ : menuAt(popup_, menuPath, true))
                            : (menuPath.empty() ? nullptr : menuAt(nullptr, menuPath, false));
      if (kSeparatorBefore.count(c.name) && parent) parent->addSeparator();
      if (isSubmenu) {
        // A submenu is represented by its own menuAction, so the object name, enabled state and
        // lookup by command name apply to the submenu as to an ordinary item.
        action = menuAt(popup_, ownPath, popup)->menuAction();
      } else if (parent) {
        action = parent->addAction(Qs(c.caption));
      } else {
        action = menuBar()->addAction(Qs(c.caption));
      }
    }
    action->setObjectName(c.name);
    if (*c.keys) {
      action->setShortcut(QKeySequence(QString::fromLatin1(c.keys)));
      action->setShortcutVisibleInContextMenu(true);
    }
    if (c.checkable) {
      action->setCheckable(true);
      if (c.radioGroup != 0) {
        // The first command of a radio group finds null here and creates the group; later ones
        // join it. A QActionGroup is exclusive by default, so checking one action unchecks the
        // others.
        auto& group = radioGroups[c.radioGroup];
        if (!group) group = new QActionGroup(this);
        group->addAction(action);
      }
    }
    // The handler keeps its own copy of the name. Going through runCommand rather than straight to
    // the handler gives each item the enabled check, the end of a layout run and the final sync.
    std::string name = c.name;
    connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
    actions_[name] = action;
  }
}

void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  auto* pane0 = new QLabel(Qs("Проверено вариантов"), bar);
  pane0->setObjectName("RzStatusPane");
  variantPane_ = new QLabel(bar);
  variantPane_->setObjectName("RzStatusPane1");
  variantPane_->setMinimumWidth(110);

  auto* pane2 = new QWidget(bar);
  pane2->setObjectName("RzStatusPane2");
  auto* zoomLayout = new QHBoxLayout(pane2);
  zoomLayout->setContentsMargins(4, 0, 4, 0);
  zoomLayout->addWidget(new QLabel(Qs("Масштаб"), pane2));
  zoom_ = new QSlider(Qt::Horizontal, pane2);
  zoom_->setObjectName("TrackBar1");
  zoom_->setRange(kMinZoom, kMaxZoom);
  // The value is set before valueChanged is connected at the end of this method, so it starts no
  // redraw while the window is half built.
  zoom_->setValue(kDefaultZoom);
  zoom_->setPageStep(1);
  zoom_->setFixedWidth(130);
  zoomLayout->addWidget(zoom_);

  loadingPane_ = new QLabel(bar);
  loadingPane_->setObjectName("RzStatusPane4");
  loadingPane_->setFixedWidth(200);
  loadingPane_->setAlignment(Qt::AlignCenter);

  auto* pane3 = new QWidget(bar);
  pane3->setObjectName("RzStatusPane3");
  pane3->setFixedWidth(80);
  auto* progressLayout = new QHBoxLayout(pane3);
  progressLayout->setContentsMargins(2, 2, 2, 2);
  progress_ = new QProgressBar(pane3);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
  progressLayout->addWidget(progress_);

  bar->addWidget(pane0);
  bar->addWidget(variantPane_, 1);
  bar->addPermanentWidget(pane2);
  bar->addPermanentWidget(loadingPane_);
  bar->addPermanentWidget(pane3);

  // During a fill the new size shows at the fill's own next redraw.
  connect(zoom_, &QSlider::valueChanged, this, [this](int value) {
    // The renderer learns the zoom even during a fill; just the redraw is held back.
    renderer_.setZoom(value);
    if (!ws_.fill.running) ws_.painter->RedrawGrid();
  });
}

void MainWindow::buildTimers() {
  // Intervals are in milliseconds, and no timer starts here. Timer2 gets no slot in this method,
  // because bindHandlers lends it to the word commands.
  const std::pair<const char*, int> timers[4] = {
      {"Timer1", 1}, {"Timer2", 10}, {"Timer3", 10}, {"Timer4", 100}};
  for (int i = 0; i < 4; ++i) {
    timers_[i] = new QTimer(this);
    timers_[i]->setObjectName(timers[i].first);
    timers_[i]->setInterval(timers[i].second);
  }
  connect(timers_[0], &QTimer::timeout, this, &MainWindow::fillTick);
  connect(timers_[3], &QTimer::timeout, this, &MainWindow::layoutTick);
  // Timer3 fires once after the fixer closed, so the value is applied with the window gone.
  timers_[2]->setSingleShot(true);
  connect(timers_[2], &QTimer::timeout, this, &MainWindow::applyFixer);
}

// Handlers are stored by command name, so binding a name a second time replaces its earlier
// handler.
void MainWindow::bind(const std::string& name, std::function<void()> handler) {
  handlers_[name] = std::move(handler);
}

void MainWindow::bindHandlers() {
  // A feature that several items offer is bound under each of their names, since runCommand looks
  // up just the name that was clicked.
  for (const char* name : {"N63", "N8", "ToolButton2"}) bind(name, [this] { chooseGridToOpen(); });
  for (const char* name : {"N64", "N7", "ToolButton3"}) bind(name, [this] { chooseGridToSave(); });
  bind("SaveAs", [this] { chooseGridToSaveAs(); });
  // A click changes the QAction alone. The state is also written to ws_.commands, because
  // syncCommands copies from there to the actions and would otherwise undo the click.
  for (const char* name : {"N2", "N9", "N10"})
    bind(name, [this, name] { ws_.commands.setChecked(name, true); });
  bind("N13", [this] { ws_.solveControl.visible = true; });
  bind("N5", [this] { close(); });
  for (const auto& [name, type] : kTypeItems) {
    std::string id = type;
    bind(name, [this, id] {
      // The name is copied because the command below may change the grid. Choosing the present
      // type skips the question about unsaved changes; for another type, a refusal leaves
      // everything as it was.
      const std::string before = ws_.grid.GridType;
      if (before != id && !settleUnsavedChanges()) return;
      SelectGridTypeCommand(ws_, id);
      // Another type is another grid: "Сохранить" asks for its file.
      if (ws_.grid.GridType != before) {
        // The comparison with the earlier type, not the click, decides this cleanup: a command
        // that left the type alone keeps the history, file name and selection. For a new type the
        // old undo steps no longer fit.
        history_.clear();
        markSaved();
        editor_->clearSelection();
        gridFile_.clear();
        highlight_->hideAway();
        // A new fillword starts with an empty list of chosen words.
        if (id == gridtype::kFillword) {
          ws_.fillword.chosen.clear();
          if (auto* viewer = qobject_cast<DictionaryViewerWindow*>(windows_.viewer.data()))
            viewer->refreshChosen();
        }
      }
    });
  }
  for (const char* name : {"N6", "N43", "ToolButton1"})
    bind(name, [this] {
      // A refusal stops here, before anything is lost. Afterwards the history is dropped because
      // its steps belong to the old grid, and gridFile_ is emptied so that the next save asks for
      // a name instead of overwriting the old file.
      if (!settleUnsavedChanges()) return;
      history_.clear();
      NewGridCommand(ws_);
      markSaved();
      editor_->clearSelection();
      gridFile_.clear();
      highlight_->hideAway();
    });
  for (const char* name : {"N901", "N902", "ToolButton12"})
    bind(name, [this] { changeGrid([this] { RotateGridCommand(ws_); }); });
  for (const char* name : {"N27", "N19"})
    bind(name, [this] { changeGrid([this] { RemoveFixedLettersCommand(ws_); }); });
  bind("N40", [this] { fixCell(mouseCell_); });
  bind("ToolButton10", [this] { SetSymmetry(ws_.settings, Symmetry::BothAxes); });
  bind("ToolButton11", [this] { SetSymmetry(ws_.settings, Symmetry::None); });
  bind("N56", [this] {
    // Qt toggles a checkable action before it emits triggered, so isChecked already gives the new
    // state. It must be stored before UpdateManualFillCommands runs, and before the sync after
    // this handler.
    ws_.commands.setChecked("N56", actions_["N56"]->isChecked());
    UpdateManualFillCommands(ws_);
  });
  bind("N35", [this] {
    HideArrowsCommand(ws_, renderer_);
    view_->update();  // the repaint goes to the picture directly, not through the painter
  });
  bind("N36", [this] { ShowArrowsCommand(ws_); });
  bind("N58", [this] { changeGrid([this] { ClearArrowsCommand(ws_); }); });
  // The code is captured by value, so each arrow item keeps its own number. holdView comes before
  // the change, because the redraw it causes settles the scroll position.
  for (int code = 1; code <= kArrowMenuItems; ++code)
    bind(ArrowItemName(code).c_str(), [this, code] {
      holdView();
      changeGrid([this, code] { SetArrowCommand(ws_, mouseCell_, code); });
    });
  for (const char* name : {"Solve_Btn", "N44"})
    bind(name, [this] {
      // The record has to come before the start: once ws_.fill.running is set, recordChange stores
      // nothing.
      recordChange();  // a completed fill is undone to the grid it started from
      StartFillCommand(ws_);
    });
  for (const char* name : {"N29", "N39"}) bind(name, [this] { placeQuestions(); });
  bind("ToolButton14", [this] { ShowNextKeptLayoutCommand(ws_); });
  bind("N25", [this] { InterruptFill(ws_); });
  bind("N52", [this] { ContinueFill(ws_); });
  bind("Opr_Btn", [this] { ws_.definitionsWindow.visible = true; });
  for (const char* name : {"WMFPreview", "ToolButton13"})
    bind(name, [this] { ShowPuzzlePicture(ws_, windows_.preview); });
  bind("N3", [this] {
    recordChange();
    ClearGridLetters(ws_);
  });
  bind("N22", [this] { chooseDictionary(); });
  bind("N59", [this] { AddPuzzleToUsedWordsCommand(ws_); });
  for (const char* name : {"N4", "ToolButton5"})
    bind(name, [this] {
      if (auto* viewer = qobject_cast<DictionaryViewerWindow*>(windows_.viewer.data()))
        viewer->showDictionary();
    });
  bind("N45", [this] {
    if (windows_.proverbs)
      windows_.proverbs->appendFile(ws_.homeDir, *ws_.shell,
                                    CodePageOfLanguage(ws_.alphabet.language));
  });
  bind("N12", [this] {
    ws_.solveControl.visible = false;
    showWindow(windows_.parameters);
  });
  bind("N32", [this] { showHelp(); });
  bind("N11", [this] {
    if (windows_.about) windows_.about->exec();
  });
  bind("N74", [this] { showTips(); });
  // The dictionary tools.
  for (const char* name : {"N37", "ToolButton6"}) bind(name, [this] { showWindow(windows_.editor); });
  for (const char* name : {"N33", "ToolButton8"}) bind(name, [this] { showWindow(windows_.converter); });
  for (const char* name : {"N38", "ToolButton7"}) bind(name, [this] { showWindow(windows_.merge); });
  for (const char* name : {"N70", "ToolButton15"}) bind(name, [this] { showWindow(windows_.search); });
  bind("N67", [this] {
    // Shown again while open, the viewer reads the base afresh as a new showing does.
    if (auto* viewer = qobject_cast<PictureViewerWindow*>(windows_.pictures.data()); viewer && viewer->isVisible())
      viewer->readIndex();
    showWindow(windows_.pictures);
  });
  bind("N69", [this] { showWindow(windows_.pictureAdd); });
  // The word operations act at the point of the right click that opened the pop-up menu.
  words_ = new WordCommands(ws_, renderer_, *this, *timers_[1], [this](const Grid& grid, const DefinitionList& list) {
    // The word commands hand over the grid and list to be stored. While a fill runs they are
    // dropped, the same rule recordChange follows.
    if (!ws_.fill.running) history_.record(grid, list);
  });
  bind("N53", [this] { words_->deleteWord(mousePixel_); });
  bind("N55", [this] { words_->insertWord(mousePixel_); });
  bind("N42", [this] { words_->replaceWord(mousePixel_, true); });
  bind("N73", [this] { words_->placeKeyWord(); });
  bind("N57", [this] { words_->showFillwordWords(); });
}

// This call does not pass through runCommand, so it has to bring the widgets up to date itself.
void MainWindow::replaceWordAt(QPoint pixel) {
  words_->replaceWord(pixel, false);
  syncAll();
}

// --- Commands --------------------------------------------------------------------------------

QAction* MainWindow::action(std::string_view name) const {
  // Looks the name up without inserting it, as operator[] would do; an unknown name gives null,
  // which callers have to check.
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

// The common path of the commands: refuse a disabled one, end a layout run, call the handler, then
// sync the widgets. A name with a handler but no action still runs. The exception for N13 exists
// because it just makes the solve-control window visible, which is of use while the layout goes
// on.
void MainWindow::runCommand(std::string_view name) {
  QAction* a = action(name);
  if (a && !a->isEnabled()) return;
  // Any command ends a scanword layout run first: it then works on the best layout so far.
  if (LayoutRunning(ws_) && name != "N13") {
    StopLayout(ws_);
    timers_[3]->stop();
    // Qt keeps override cursors on a stack, so this restore pairs with the one set in
    // placeQuestions. layoutTick does the same when a run ends by itself; its timer is stopped
    // here, so the cursor is not restored twice.
    QApplication::restoreOverrideCursor();
  }
  if (auto it = handlers_.find(name); it != handlers_.end()) {
    it->second();
  } else if (a) {
    // A command the user can click must answer, even before its feature is there.
    QString caption = a->text();
    // The ampersand marks the menu's access key and would show up as a stray character in the
    // message.
    caption.remove('&');
    ws_.shell->message(MessageKind::Information,
                       "Команда «" + caption.toStdString() + "» пока не поддерживается.");
  }
  syncAll();
}

void MainWindow::syncCommands() {
  UpdateManualFillCommands(ws_);  // the grid type may have changed under "Ручное заполнение"
  for (auto& [name, action] : actions_) {
    // Names that the command store does not know keep whatever state their action has.
    if (!ws_.commands.has(name)) continue;
    action->setEnabled(ws_.commands.enabled(name));
    // setChecked emits toggled but not triggered, so copying the state does not run the command
    // again.
    if (action->isCheckable()) action->setChecked(ws_.commands.checked(name));
  }
  // The recent files open grids: usable when "Открыть" is.
  if (recentMenu_) recentMenu_->menuAction()->setEnabled(ws_.commands.enabled("N63"));
  // "Тип" has no control of its own: it is usable while any of its types is.
  if (auto it = menus_.find("M:Сетка|Тип"); it != menus_.end()) {
    bool any = false;
    // One enabled type is enough: with nine of the ten disabled, the submenu still opens. Were it
    // disabled, the enabled type could not be reached from there.
    for (const auto& [name, type] : kTypeItems) any = any || ws_.commands.enabled(name);
    it->second->menuAction()->setEnabled(any);
  }
}

void MainWindow::syncStatus() {
  variantPane_->setText(Qs(ws_.status.variantCount));
  loadingPane_->setText(Qs(ws_.status.loadingText));
  // QProgressBar ignores a value outside its range and would keep showing the old one, so the
  // value is brought into 0 to 100 first: 130 shows as 100.
  progress_->setValue(std::clamp(ws_.status.progress, 0, 100));
  if (windows_.solveControl) windows_.solveControl->sync();
}

// Copies the workspace state to the widgets and can be called at any time after construction,
// however often. Code that changes the workspace outside runCommand has to call it, or leave it to
// a method that does.
void MainWindow::syncAll() {
  syncCommands();
  syncStatus();
  if (windows_.definitions) windows_.definitions->sync();
  Rgb bg = ViewBackgroundOf(ws_.grid.GridType);
  QPalette pal = scroll_->viewport()->palette();
  pal.setColor(QPalette::Window, QColor(bg.r, bg.g, bg.b));
  scroll_->viewport()->setPalette(pal);
  // The fill timer follows ws_.fill.running here, so code that starts or ends a fill needs a
  // syncAll afterwards. The isActive test avoids restarting a timer that is already counting.
  if (ws_.fill.running && !timers_[0]->isActive()) timers_[0]->start();
  if (!ws_.fill.running && timers_[0]->isActive()) timers_[0]->stop();
  updateTitle();
  updateHistoryActions();
}

// Builds the title from the parts that exist. A modified "a.cro" with the dictionary "b.dct" gives
// "*a.cro, словарь b.dct — Загадник"; with neither file nor dictionary the program's name stands
// alone.
void MainWindow::updateTitle() {
  QStringList parts;
  if (!gridFile_.empty()) parts << QFileInfo(Qs(gridFile_)).fileName();
  if (!dictionaryName_.isEmpty()) parts << Qs("словарь ") + dictionaryName_;
  // Ending with the program's name, the title is not given it a second time by the platform.
  QString title = parts.isEmpty() ? Qs("Загадник") : parts.join(Qs(", ")) + Qs(" — Загадник");
  if (editor_ && gridModified()) title = "*" + title;  // unsaved changes
  // syncAll comes through here after each command, so an unchanged title is not set again.
  if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::placeQuestions() {
  // The wait cursor is set before the call, which may itself take time. If the layout is finished
  // on return, the cursor is restored at once; otherwise it stays, and layoutTick or runCommand
  // restores it when the run ends.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PlaceQuestions(ws_);
  if (LayoutRunning(ws_)) {
    timers_[3]->start();
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void MainWindow::layoutTick() {
  // The run goes on in slices of about a tenth of a second, so the solve-control window shows
  // its time, progress and best rating and the window stays responsive.
  QElapsedTimer slice;
  slice.start();
  // The clock is read between calls of LayoutTick, so a call under way when 80 ms pass still
  // finishes. With the timer at 100 ms, a slice normally leaves some time for user input before
  // the next one.
  bool running = true;
  while (running && slice.elapsed() < 80) running = LayoutTick(ws_, 2);
  if (running) {
    syncStatus();
    return;
  }
  timers_[3]->stop();
  QApplication::restoreOverrideCursor();
  syncAll();
}

void MainWindow::fillTick() {
  FillTickCommand(ws_);
  if (ws_.fill.running) {
    // While the fill goes on, the panes and progress are enough. The tick that ends it needs the
    // full sync, which also stops this timer and updates the commands.
    syncStatus();
  } else {
    syncAll();
  }
}

void MainWindow::afterRedraw() {
  view_->refresh();
  scroll_->viewport()->update();  // the margins' centre lines
  // The scroll box learns the new picture size only once it is shown; set the ranges now so
  // that the position the redraw chose is not clamped away.
  ScrollPosition p = renderer_.lastScrollPosition();
  QSize picture = renderer_.image().size();
  QSize client = scroll_->viewport()->size();
  QScrollBar* h = scroll_->horizontalScrollBar();
  QScrollBar* v = scroll_->verticalScrollBar();
  // Ranges come before values, because a scroll bar clamps its value to the current range. A
  // picture 1500 wide in a view of 1000 gives 0 to 500; a picture smaller than the view gives 0 to
  // 0, so it does not scroll.
  h->setRange(0, std::max(0, picture.width() - client.width()));
  v->setRange(0, std::max(0, picture.height() - client.height()));
  h->setValue(p.horizontal);
  v->setValue(p.vertical);
}

void MainWindow::keepViewCentre() {
  // The point of the picture at the middle of the view stays there when the view changes size:
  // the first redraw centres the picture in a view that is not laid out yet, and a user who
  // resizes the window keeps looking at the same cells.
  const QSize client = scroll_->viewport()->size();
  const QSize picture = renderer_.image().size();
  QScrollBar* h = scroll_->horizontalScrollBar();
  QScrollBar* v = scroll_->verticalScrollBar();
  // viewClient_ still holds the old size here, which is what the old centre is computed from.
  // Scrolled to 200 in a view 1000 wide, the centre is 700; when the view shrinks to 800, the new
  // value is 700 - 400 = 300.
  const int centreX = h->value() + viewClient_.width() / 2;
  const int centreY = v->value() + viewClient_.height() / 2;
  // Stored only after the old centre has been taken; from here on it is the reference for the next
  // resize.
  viewClient_ = client;
  h->setRange(0, std::max(0, picture.width() - client.width()));
  v->setRange(0, std::max(0, picture.height() - client.height()));
  h->setValue(centreX - client.width() / 2);
  v->setValue(centreY - client.height() / 2);
}

void MainWindow::extendCentreLines() {
  // A picture smaller than the view stands in its middle; its two centre lines go on across the
  // margins around it, so that they cross the whole view as they do a larger picture.
  const QImage& image = renderer_.image();
  const GridGeometry& g = renderer_.geometry();
  // The middle of the picture in its own pixels: 15 rows of 20 pixels put the horizontal line at
  // 150.
  const int y0 = g.fieldSize * g.CellSize / 2;
  const int x0 = g.columns * g.columnWidth / 2;
  QWidget* viewport = scroll_->viewport();
  QPainter p(viewport);
  p.setPen(Qt::black);
  // view_ is placed inside the viewport, so its position turns picture coordinates into viewport
  // coordinates. The lines are drawn on only if the picture is black at both ends of its centre
  // line, which means it has such a line; the bounds are tested first, because pixelColor needs a
  // valid position.
  const QPoint at = view_->pos();
  if (y0 >= 0 && y0 < image.height() && image.width() > 0 &&
      image.pixelColor(0, y0) == Qt::black && image.pixelColor(image.width() - 1, y0) == Qt::black)
    p.drawLine(0, at.y() + y0, viewport->width(), at.y() + y0);
  if (x0 >= 0 && x0 < image.width() && image.height() > 0 &&
      image.pixelColor(x0, 0) == Qt::black && image.pixelColor(x0, image.height() - 1) == Qt::black)
    p.drawLine(at.x() + x0, 0, at.x() + x0, viewport->height());
}

void MainWindow::highlightDefinitionRow(int row) {
  DefinitionsContext context = MakeDefinitionsContext(ws_);
  int slot = DefinitionsRowSlot(context, row);
  // A row that belongs to no slot leaves the frame where it is, shown or hidden.
  if (slot <= 0) return;
  // The overlay lives on the picture itself, so the scroll position needs no correction.
  const auto& s = ws_.grid.WordSlot[slot];
  FrameRect r = HighlightFrameAt(s.x, s.y, renderer_.geometry());
  highlight_->place(r.left, r.top, renderer_.geometry().CellSize);
}

void MainWindow::toggleDefinitionPicture(int row) {
  ToggleDefinitionsPicture(ws_.definitionsWindow, row);
  syncAll();
}

QString MainWindow::definitionOfRow(int row) const {
  // Entries are numbered from 1, and EntryCount itself is still valid. A row without an entry
  // gives an empty string. The stored bytes are in the code page of the alphabet and need
  // converting for display.
  const int entry = DefinitionsRowEntry(ws_.definitionsWindow, row);
  if (entry < 1 || entry > ws_.definitions.EntryCount) return {};
  return Qs(ToUtf8(ws_.definitions.entries[static_cast<size_t>(entry)].definition,
                   CodePageOfLanguage(ws_.alphabet.language)));
}

void MainWindow::editDefinitionRow(int row, const QString& text) {
  if (ws_.fill.running) return;  // the list belongs to the fill while it runs
  // Both the old list and the picture marks are taken before EditDefinition, which changes the
  // list and rebuilds its rows. Read afterwards, the undo step would hold the new text and the
  // user's marks would be gone.
  const DefinitionList before = ws_.definitions;
  DefinitionsContext context = MakeDefinitionsContext(ws_);
  const auto marks = PictureMarks(ws_.definitionsWindow);
  if (!EditDefinition(context, row, ToCore(text, CodePageOfLanguage(ws_.alphabet.language)))) return;
  RestorePictureMarks(ws_.definitionsWindow, marks);
  // Reached only if the edit was accepted, so a refused one leaves no undo step. The grid has not
  // changed and is recorded together with the old list.
  history_.record(ws_.grid, before);
  // Comes after the edit, so the dictionary receives the new text.
  if (addsEditedDefinitions()) addDefinitionToDictionary(DefinitionsRowEntry(ws_.definitionsWindow, row));
  syncAll();
}

bool MainWindow::addsEditedDefinitions() const {
  return windows_.definitions && windows_.definitions->addsToDictionary();
}

void MainWindow::addDefinitionToDictionary(int entry) {
  // The same bounds as in definitionOfRow: a row without an entry adds nothing to the dictionary.
  if (entry < 1 || entry > ws_.definitions.EntryCount) return;
  const DefinitionEntry& e = ws_.definitions.entries[static_cast<size_t>(entry)];
  addDefinitionToDictionary(e.answer, e.definition);
}

// The word and definition arrive as bytes in the alphabet's code page and go to the dictionary
// unchanged; the UTF-8 form of the word serves the messages alone. Success and a duplicate show in
// the status bar for 8 seconds, while a failure is reported as an error message with its cause.
void MainWindow::addDefinitionToDictionary(const std::string& rawWord, const std::string& definition) {
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  const QString word = Qs(ToUtf8(rawWord, cp));
  const QString name = QFileInfo(Qs(ws_.dictionaryPath)).fileName();
  std::string error;
  switch (AddClueToDictionary(ws_.dictionaryPath, ws_.alphabet, rawWord, definition, error)) {
    case ClueToDictionary::Added:
      statusBar()->showMessage(Qs("Определение слова «") + word + Qs("» внесено в словарь ") + name, 8000);
      break;
    case ClueToDictionary::AlreadyThere:
      statusBar()->showMessage(Qs("Такое определение слова «") + word + Qs("» в словаре уже есть"), 8000);
      break;
    case ClueToDictionary::Failed:
      ws_.shell->message(MessageKind::Error,
                         "Определение слова «" + word.toStdString() + "» не внесено в словарь: " + error);
      break;
  }
}

void MainWindow::redisplayDefinitions() {
  // The marks live in the rows that ShowDefinitions rebuilds, so they are collected first and put
  // back if it reports success.
  const auto marks = PictureMarks(ws_.definitionsWindow);
  DefinitionsContext context = MakeDefinitionsContext(ws_);
  if (ShowDefinitions(context, false)) RestorePictureMarks(ws_.definitionsWindow, marks);
}

void MainWindow::showWindow(QWidget* window) {
  // Windows that do not exist may be passed as null. For an open window, raising and activating
  // bring it to the front even though show changes nothing.
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

void MainWindow::buildEditMenu() {
  // At the end of "Сетка": the main menu keeps its own headings.
  QMenu* edit = menuAt(nullptr, "Сетка", false);
  edit->addSeparator();
  // Undo and redo are not in actions_, so syncCommands does not touch them; updateHistoryActions
  // enables them instead.
  QAction* undo = edit->addAction(Qs("Отменить"), this, [this] { stepHistory(true); });
  undo->setObjectName("UndoAction");
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = edit->addAction(Qs("Повторить"), this, [this] { stepHistory(false); });
  redo->setObjectName("RedoAction");
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  undo_ = undo;
  redo_ = redo;
  // The same two actions as tool buttons, before the export group.
  if (auto* tools = findChild<QToolBar*>("ToolBar1")) {
    QAction* before = action("ToolButton13");
    const QList<QAction*> all = tools->actions();
    const qsizetype at = before ? all.indexOf(before) : -1;
    // buildCommands put a separator in front of ToolButton13. Inserting before that separator
    // keeps the two buttons in the preceding group. With at at 0 or -1 there is nothing to look
    // back at, and a null position makes insertAction append at the end.
    if (at > 0 && all[at - 1]->isSeparator()) before = all[at - 1];
    undo->setIcon(GlyphIcon(Qs("↶")));
    redo->setIcon(GlyphIcon(Qs("↷")));
    undo->setToolTip(Qs("Отменить (Ctrl+Z)"));
    redo->setToolTip(Qs("Повторить (Ctrl+Y)"));
    tools->insertAction(before, undo);
    tools->insertAction(before, redo);
    // The toolbar creates the button when the action is inserted, so the names can be given only
    // now.
    tools->widgetForAction(undo)->setObjectName("UndoButton");
    tools->widgetForAction(redo)->setObjectName("RedoButton");
  }
  updateHistoryActions();
}

void MainWindow::updateHistoryActions() {
  // Leaves quietly if the two actions have not been created yet.
  if (!undo_ || !redo_) return;
  undo_->setEnabled(history_.canUndo() && !ws_.fill.running);
  redo_->setEnabled(history_.canRedo() && !ws_.fill.running);
}

// Stores the grid and definitions as they are now, so it must be called before the change that it
// lets the user undo.
void MainWindow::recordChange() {
  if (!ws_.fill.running) history_.record(ws_.grid, ws_.definitions);
}

void MainWindow::stepHistory(bool back) {
  if (ws_.fill.running) return;  // the grid belongs to the fill while it runs
  // The history writes the stored state straight into the workspace and reports false when there
  // is no further step. All that follows brings commands, definitions, picture and selection in
  // line with the restored grid.
  const bool moved = back ? history_.undo(ws_.grid, ws_.definitions) : history_.redo(ws_.grid, ws_.definitions);
  if (!moved) return;
  RestoredGridCommands(ws_);
  // The window shows the list the step went back to (a replaced word, an edited definition).
  if (ws_.grid.GridFilled && ws_.definitions.EntryCount > 0) redisplayDefinitions();
  // Comes before the redraw, because afterRedraw applies the scroll position which that redraw
  // settles.
  holdView();
  ws_.painter->RedrawGrid();
  editor_->select(editor_->cursor());
  afterEdit();
}

void MainWindow::fixCell(CellPos cell) {
  // Cells count from 1 to kCellMax. The cell comes from the last mouse position, so one outside
  // that range is ignored.
  if (!windows_.fixer || cell.x < 1 || cell.y < 1 || cell.x > kCellMax || cell.y > kCellMax) return;
  // The redraw after the fixer keeps the view where it is.
  ScrollState& s = renderer_.scroll();
  s.KeepScrollPosition = true;
  s.savedHorizontal = scroll_->horizontalScrollBar()->value();
  s.savedVertical = scroll_->verticalScrollBar()->value();
  char shown = 0;
  // The copy is taken before BeginFixLetter, which works on the grid itself. applyFixer needs it
  // to restore the cell after Escape and to tell whether anything changed.
  fixerBefore_ = ws_.grid;
  if (!BeginFixLetter(ws_.grid, cell, shown)) return;
  fixerCell_ = cell;
  // Each opening connects anew, so the previous connection is removed first; otherwise they would
  // pile up with every use.
  disconnect(windows_.fixer, &LetterFixerWindow::closedWithValue, this, nullptr);
  connect(windows_.fixer, &LetterFixerWindow::closedWithValue, this, [this] { timers_[2]->start(); });
  windows_.fixer->open(shown);
}

void MainWindow::applyFixer() {
  timers_[2]->stop();
  if (!windows_.fixer) return;
  // Read even after Escape, because reading also empties the box for the next opening.
  const char value = windows_.fixer->takeValue();
  Grid& g = ws_.grid;
  if (windows_.fixer->cancelled()) {
    // Escape leaves the cell as it was before the fixer opened.
    g.CellKind(fixerCell_.x, fixerCell_.y) = fixerBefore_.CellKind(fixerCell_.x, fixerCell_.y);
    g.CellLetter(fixerCell_.x, fixerCell_.y) = fixerBefore_.CellLetter(fixerCell_.x, fixerCell_.y);
    holdView();
    ws_.painter->RedrawGrid();
  } else {
    holdView();
    ApplyFixedLetter(g, fixerCell_, value, *ws_.painter);
    // A fixer closed on the value the cell had is no step to undo.
    if (!SameGrid(fixerBefore_, g)) history_.record(fixerBefore_, ws_.definitions);
  }
  afterEdit();
}

void MainWindow::chooseGridToOpen() {
  // The question about unsaved changes comes before the file dialog, so a refusal saves the user
  // from choosing a file in vain. An empty path means that the dialog was cancelled.
  if (!settleUnsavedChanges()) return;
  QString path = chooseFile_(false, Qs("Открыть"), Qs("Файлы сеток (*.cro)"));
  if (!path.isEmpty()) openGrid(path.toStdString());
}

void MainWindow::chooseGridToSave() {
  // A grid that came from a file, or was saved once, goes back to its file without a question.
  if (!gridFile_.empty()) {
    saveGrid(gridFile_);
    return;
  }
  chooseGridToSaveAs();
}

void MainWindow::chooseGridToSaveAs() {
  QString path = chooseFile_(true, Qs("Сохранить как"), Qs("Файлы сеток (*.cro)"));
  if (path.isEmpty()) return;
  // A name typed without an ending gets one: "puzzle" becomes "puzzle.cro", while "puzzle.txt"
  // stays as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += ".cro";
  saveGrid(path.toStdString());
}

bool MainWindow::openGrid(const std::string& path) {
  bool ok = OpenGridFile(ws_, path);
  // A file that cannot be opened leaves history, file name, selection and recent list as they
  // were; the sync below runs either way.
  if (ok) {
    history_.clear();
    markSaved();
    editor_->clearSelection();
    // Stored as an absolute path, so it stays valid in the recent list and for the next save if
    // the working directory changes.
    gridFile_ = QFileInfo(Qs(path)).absoluteFilePath().toStdString();
    RecentFiles().add(Qs(gridFile_));
    refreshRecentFiles();
    highlight_->hideAway();
  }
  syncAll();
  return ok;
}

bool MainWindow::saveGrid(const std::string& path) {
  if (!SaveGridFile(ws_, path)) return false;
  // Saving keeps the undo history and notes its current revision as the saved one, whereas opening
  // a file clears the history. A failed save has returned above, so the grid keeps its old file
  // name.
  savedRevision_ = history_.revision();
  gridFile_ = QFileInfo(Qs(path)).absoluteFilePath().toStdString();
  RecentFiles().add(Qs(gridFile_));
  refreshRecentFiles();
  updateTitle();
  return true;
}

void MainWindow::buildRecentFiles() {
  QMenu* file = menuAt(nullptr, "Файл", false);
  QAction* saveAs = action("SaveAs");
  const QList<QAction*> items = file->actions();
  const qsizetype at = saveAs ? items.indexOf(saveAs) : -1;
  // The submenu goes right after "SaveAs". If that is the last item or is absent, before is null
  // and insertMenu appends at the end.
  QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
  recentMenu_ = new QMenu(Qs("Последние файлы"), file);
  recentMenu_->setObjectName("RecentFiles");
  recentMenu_->menuAction()->setObjectName("RecentFilesMenu");
  file->insertMenu(before, recentMenu_);
  connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::refreshRecentFiles);
  // The note of the files that went is shown once, at the next opening of the menu.
  connect(recentMenu_, &QMenu::aboutToHide, this, [this] { droppedRecent_.clear(); });
  // The list as stored until the menu first opens; the check for missing files happens then.
  for (const QString& f : RecentFiles().list()) {
    QAction* a = recentMenu_->addAction(QFileInfo(f).fileName());
    connect(a, &QAction::triggered, this, [this, f] { openRecent(f); });
  }
  if (recentMenu_->isEmpty()) recentMenu_->addAction(Qs("(пусто)"))->setEnabled(false);
}

void MainWindow::refreshRecentFiles() {
  RecentFiles recent;
  // The names are added to those already waiting, because openGrid and saveGrid also refresh the
  // list while the menu is closed. Files found missing then would otherwise disappear without the
  // note; repeats are removed so that each is named once.
  droppedRecent_ << recent.dropMissing();
  droppedRecent_.removeDuplicates();
  const QStringList& dropped = droppedRecent_;
  recentMenu_->clear();
  const QStringList files = recent.list();
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString f = files[i];
    // The number is the item's access key: the first file gets "&1", and the one at position kMax
    // wraps round to "&0".
    QAction* a = recentMenu_->addAction(
        QString("&%1 %2").arg((i + 1) % RecentFiles::kMax).arg(QFileInfo(f).fileName()));
    a->setObjectName(QString("RecentFile%1").arg(i + 1));
    a->setData(f);
    a->setToolTip(f);
    connect(a, &QAction::triggered, this, [this, f] { openRecent(f); });
  }
  if (files.isEmpty()) recentMenu_->addAction(Qs("(пусто)"))->setEnabled(false);
  if (!dropped.isEmpty()) {
    QStringList names;
    for (const QString& d : dropped) names << QFileInfo(d).fileName();
    recentMenu_->addSeparator();
    QAction* note = recentMenu_->addAction(Qs("Убраны, файлов больше нет: ") + names.join(", "));
    note->setObjectName("RecentFilesNote");
    note->setEnabled(false);
  }
}

void MainWindow::openRecent(const QString& path) {
  // Checked before the question about unsaved changes, so the user is not asked to settle them for
  // a file that is gone.
  if (!QFileInfo(path).isFile()) {
    RecentFiles().remove(path);
    refreshRecentFiles();
    ws_.shell->message(MessageKind::Warning, "Файл " + path.toStdString() +
                                                 " не найден; он убран из последних файлов.");
    return;
  }
  if (!settleUnsavedChanges()) return;
  openGrid(path.toStdString());
}

void MainWindow::buildZoomKeys() {
  const std::pair<const char*, int> keys[] = {{"ZoomIn", 1}, {"ZoomOut", -1}};
  for (const auto& [name, steps] : keys) {
    auto* a = new QAction(this);
    a->setObjectName(name);
    // Ctrl with "=" is accepted as well, because on many keyboards plus is on that key and would
    // need Shift.
    if (steps > 0)
      a->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    else
      a->setShortcuts(QKeySequence::ZoomOut);
    connect(a, &QAction::triggered, this, [this, steps] { zoomBy(steps); });
    // The actions are in no menu; a shortcut works only once its action belongs to a widget, here
    // the window.
    addAction(a);
  }
  zoom_->setToolTip(Qs("Масштаб: Ctrl + колесо мыши, Ctrl++ и Ctrl+−"));
}

// Moving the slider is all that is needed, since its valueChanged handler passes the zoom on and
// redraws. At either limit the value does not change, so no signal is sent and nothing is redrawn.
void MainWindow::zoomBy(int steps) {
  zoom_->setValue(std::clamp(zoom_->value() + steps, zoom_->minimum(), zoom_->maximum()));
}

void MainWindow::chooseDictionary() {
  QString path = QFileDialog::getOpenFileName(this, Qs("Загрузить новый"), Qs(ws_.homeDir),
                                              Qs("Файлы словарей(*.dct);;Все файлы(*)"));
  if (path.isEmpty()) return;
  UseDictionary(ws_, path.toStdString());
  // The flag is cleared once reported, because onActivated looks at the same flag on the first
  // activation and would repeat the message.
  if (ws_.dictionaryMissing) {
    ws_.shell->message(MessageKind::Error, "Основной словарь не найден");
    ws_.dictionaryMissing = false;
  }
  // The caption names the dictionary in use once the user has chosen one.
  dictionaryName_ = QFileInfo(path).fileName();
  updateTitle();
}

void MainWindow::showHelp() {
  // Created at the first request and then reused; as its parent, this window deletes it.
  // openContents runs on each request, so the manual starts at its contents again.
  if (!help_) help_ = new HelpWindow(this);
  help_->openContents(ws_.homeDir);
  showWindow(help_);
}

void MainWindow::showTips() {
  if (!tips_) tips_ = new TipsWindow(this);
  // Moves on by one before showing, so repeated requests lead through the tips in order.
  tips_->showTip(tips_->currentTip() + 1);
  showWindow(tips_);
}

// --- Window events ---------------------------------------------------------------------------

void MainWindow::onActivated() {
  // Kept in a local because firstTime_ is cleared at once, while the scroll decision further down
  // still needs to know.
  const bool first = firstTime_;
  if (firstTime_) {
    // Cleared before the message is shown, since closing a message box activates this window again
    // and leads back here.
    firstTime_ = false;
    if (ws_.dictionaryMissing) {
      ws_.dictionaryMissing = false;
      ws_.shell->message(MessageKind::Error, "Основной словарь не найден");
    }
  }
  // Keys released while another window was active are not seen by eventFilter, so flags left from
  // before are dropped.
  modifiers_ = {};
  if (windows_.parameters) windows_.parameters->hide();
  if (windows_.viewer) windows_.viewer->hide();
  // Coming back to the window should not move the picture under the user's eyes; the first
  // activation centres it in the window's final size.
  ScrollState& s = renderer_.scroll();
  // If a position is already being kept, as fixCell arranges before it opens the fixer, the values
  // saved then are not replaced.
  if (!first && !s.KeepScrollPosition) {
    s.KeepScrollPosition = true;
    s.savedHorizontal = scroll_->horizontalScrollBar()->value();
    s.savedVertical = scroll_->verticalScrollBar()->value();
  }
  ws_.painter->RedrawGrid();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The event comes for losing activation as well as for gaining it, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) onActivated();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == scroll_->viewport()) {
    // The renderer gets the new size before the view is centred again, so a later redraw works
    // with the same dimensions.
    renderer_.setViewClientSize(scroll_->viewport()->width(), scroll_->viewport()->height());
    keepViewCentre();
  }
  // Qt has filled the viewport's background by the time this event is sent and paints the child
  // view afterwards, so the lines lie above the background and below the picture.
  if (event->type() == QEvent::Paint && watched == scroll_->viewport()) extendCentreLines();
  if (event->type() == QEvent::Wheel && (watched == view_ || watched == scroll_->viewport())) {
    // Ctrl + wheel zooms, one step per notch; small steps of touch pads add up to a notch.
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      wheelDelta_ += wheel->angleDelta().y();
      // A full notch is 120 units. Three moves of 50 add up to 150, which gives one step and
      // leaves 30 for later. Integer division rounds towards zero, so turning the other way
      // behaves the same: -150 gives -1 and leaves -30.
      const int steps = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
      wheelDelta_ -= steps * QWheelEvent::DefaultDeltasPerStep;
      if (steps != 0) zoomBy(steps);
      // The event ends here, or the scroll area would also scroll the picture.
      return true;
    }
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
    return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys of other windows, and those delivered to objects that are not widgets, do not touch the
  // modifier flags.
  if (!widget || widget->window() != this) return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  Qt::KeyboardModifiers held = key->modifiers();
  if (event->type() == QEvent::KeyPress) {
    // One flag per key, the first of Ctrl, Alt, Shift that the key reports.
    if ((held & Qt::ControlModifier) || key->key() == Qt::Key_Control)
      modifiers_.ctrl = true;
    else if ((held & Qt::AltModifier) || key->key() == Qt::Key_Alt)
      modifiers_.alt = true;
    else if ((held & Qt::ShiftModifier) || key->key() == Qt::Key_Shift)
      modifiers_.shift = true;
  } else {
    // Some platforms still report the modifier that is being released.
    if (key->key() == Qt::Key_Control) held &= ~Qt::ControlModifier;
    if (key->key() == Qt::Key_Alt) held &= ~Qt::AltModifier;
    if (key->key() == Qt::Key_Shift) held &= ~Qt::ShiftModifier;
    // The flags are cleared together once none of the three keys is held. With Ctrl and Shift
    // down, releasing one leaves them as they are.
    if (!(held & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) modifiers_ = {};
  }
  // Key events are observed and passed on, so the focused widget still receives them.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::exitProgram() {
  // Closing can be reached more than once; the flag makes the session end and exitRequested go out
  // a single time.
  if (exited_) return;
  exited_ = true;
  // Stopped first, so no fill tick can work on the workspace after EndSession.
  timers_[0]->stop();
  EndSession(ws_);
  emit exitRequested();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Once the program has begun to exit, the question is not asked again. Before that, a refusal
  // ignores the event, which keeps the window open.
  if (!exited_ && !settleUnsavedChanges()) {
    event->ignore();
    return;
  }
  exitProgram();
  event->accept();
}

}  // namespace zg
