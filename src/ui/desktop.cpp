#include "ui/desktop.h"

#include <QApplication>

#include "render/grid_renderer.h"
#include "ui/SplashForm.h"
#include "ui/TAboutBox.h"
#include "ui/TForm1.h"
#include "ui/TForm4.h"
#include "ui/TForm6.h"
#include "ui/TForm8.h"
#include "ui/TForm9.h"
#include "ui/TParaForm.h"
#include "ui/TPicView.h"
#include "ui/TPreviewForm.h"
#include "ui/TSearchForm.h"
#include "ui/TSlivForm.h"
#include "ui/TSlovarBase.h"
#include "ui/TSlovarRead.h"
#include "ui/TVocal.h"
#include "ui/TconvertForm.h"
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
  auto splash = std::make_unique<SplashForm>(ws_, home, !options.speedFactor, options.showSplash);
  if (options.speedFactor) ws_.fill.SpeedFactor = *options.speedFactor;

  // 2. The application title.
  QApplication::setApplicationDisplayName(Qs("Загадник"));

  // 3. The windows, in their fixed order, the main window first.
  renderer_ = std::make_unique<GridRenderer>(ws_);
  main_ = std::make_unique<TForm1>(ws_, *renderer_);
  if (qtShell_) {
    qtShell_->setParentWindow(main_.get());
    qtShell_->setProgressHandler([this] { main_->syncAll(); });
  }
  TForm1::Windows& w = main_->windows();
  QWidget* parent = main_.get();
  w.viewer = new TSlovarBase(parent);
  w.parameters = new TParaForm(ws_, parent);
  w.about = new TAboutBox(parent);
  w.solveControl = new TForm4(ws_.solveControl, parent);
  w.definitions = new TForm6(ws_.definitionsWindow, parent);
  QObject::connect(w.definitions, &TForm6::rowClicked, main_.get(),
                   &TForm1::highlightDefinitionRow);
  QObject::connect(w.definitions, &TForm6::rowDoubleClicked, main_.get(),
                   &TForm1::toggleDefinitionPicture);
  w.choice = new TForm8(parent);
  w.fixer = new TForm9(ws_.alphabet, parent);
  w.converter = new TconvertForm(parent);
  w.proverbs = new TVocal(parent);
  w.editor = new TSlovarRead(parent);
  w.merge = new TSlivForm(parent);
  w.preview = new TPreviewForm(parent);
  w.pictures = new TPicView(parent);
  w.search = new TSearchForm(parent);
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
