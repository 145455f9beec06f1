#include "ui/desktop.h"

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <thread>

#include "render/grid_renderer.h"
#include "ui/splash_window.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/solve_control_window.h"
#include "ui/definitions_window.h"
#include "ui/alternatives_window.h"
#include "ui/letter_fixer_window.h"
#include "ui/parameters_window.h"
#include "ui/picture_add_window.h"
#include "ui/picture_viewer_window.h"
#include "ui/preview_window.h"
#include "ui/dictionary_search_window.h"
#include "ui/dictionary_merge_window.h"
#include "ui/dictionary_viewer_window.h"
#include "ui/dictionary_editor_window.h"
#include "ui/proverbs_window.h"
#include "ui/converter_window.h"
#include "ui/qt_shell.h"
#include "ui/qt_text.h"

namespace zg {

Desktop::Desktop(DesktopOptions options)
    : ws_(unsetShell_, options.clock ? *options.clock : systemClock_, startupPainter_) {
  const std::string home =
      options.homeDir.empty() ? QDir::currentPath().toStdString() : options.homeDir;
  if (options.shell) {
    ws_.shell = options.shell;
  } else {
    qtShell_ = std::make_unique<QtShell>(ws_.settings, home);
    ws_.shell = qtShell_.get();
  }

  // 1. The splash window; its creation reads the settings file and starts the session.
  auto splash = std::make_unique<SplashWindow>(ws_, home, !options.speedFactor, options.showSplash);
  if (options.speedFactor) ws_.fill.SpeedFactor = *options.speedFactor;
  // A desktop on the real clock lets copies of the slot solver use half the cores (up to four).
  if (!options.clock)
    ws_.fill.solverThreads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);

  // 2. The application title.
  QApplication::setApplicationDisplayName(Qs("Загадник"));

  // 3. The windows, in their fixed order, the main window first.
  renderer_ = std::make_unique<GridRenderer>(ws_);
  main_ = std::make_unique<MainWindow>(ws_, *renderer_);
  if (qtShell_) {
    qtShell_->setParentWindow(main_.get());
    qtShell_->setProgressHandler([this] { main_->syncAll(); });
  }
  MainWindow::Windows& w = main_->windows();
  QWidget* parent = main_.get();
  w.viewer = new DictionaryViewerWindow(ws_, parent);
  w.parameters = new ParametersWindow(ws_, parent);
  w.about = new AboutBox(parent);
  w.solveControl = new SolveControlWindow(ws_.solveControl, parent);
  w.definitions = new DefinitionsWindow(ws_.definitionsWindow, parent);
  QObject::connect(w.definitions, &DefinitionsWindow::rowClicked, main_.get(),
                   &MainWindow::highlightDefinitionRow);
  QObject::connect(w.definitions, &DefinitionsWindow::rowDoubleClicked, main_.get(),
                   &MainWindow::toggleDefinitionPicture);
  QObject::connect(w.definitions, &DefinitionsWindow::definitionEdited, main_.get(),
                   &MainWindow::editDefinitionRow);
  w.definitions->setDefinitionSource([m = main_.get()](int row) { return m->definitionOfRow(row); });
  // Ctrl+Z and Ctrl+Y work in the definitions window as in the main window.
  for (const char* name : {"UndoAction", "RedoAction"})
    if (QAction* a = main_->findChild<QAction*>(name)) w.definitions->addAction(a);
  w.choice = new AlternativesWindow(parent);
  w.fixer = new LetterFixerWindow(ws_.alphabet, parent);
  w.converter = new ConverterWindow(ws_, parent);
  w.proverbs = new ProverbsWindow(parent);
  w.editor = new DictionaryEditorWindow(ws_, parent);
  w.merge = new DictionaryMergeWindow(ws_, parent);
  w.preview = new PreviewWindow(parent);
  w.pictures = new PictureViewerWindow(ws_.homeDir, *ws_.shell, parent);
  auto* pictureAdd = new PictureAddWindow(ws_.homeDir, *ws_.shell, parent);
  w.pictureAdd = pictureAdd;
  QObject::connect(pictureAdd, &PictureAddWindow::pictureAdded, w.pictures, [viewer = w.pictures] {
    if (viewer && viewer->isVisible()) qobject_cast<PictureViewerWindow*>(viewer.data())->readIndex();
  });
  w.search = new DictionarySearchWindow(ws_, parent);
  main_->syncAll();

  // 4. The splash goes; the caller runs the message loop.
  splash.reset();
}

Desktop::~Desktop() {
  // The main window owns the other windows and hands the painter back before it goes.
  main_.reset();
  ws_.painter = &startupPainter_;
}

}  // namespace zg
