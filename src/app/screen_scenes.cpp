/*
 * Takes pictures of the whole screen while the program is in states that pass quickly or block: a
 * splash, waiting message boxes, a running fill, an interrupted one. ShootScreen captures the
 * screen, Settle gives the windows time to be placed and painted, and WithModals handles dialogs
 * that hold up the code which opened them. The fill scenes work on the caller's workspace and
 * change its grid and size settings, while Splash and EmptyFolderStart build a workspace or
 * desktop of their own. DialogsAfterFill expects the caller to have completed a fill.
 */
#include "app/screen_scenes.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "base/clock.h"
#include "base/painter.h"
#include "base/shell.h"
#include "fill/workspace.h"
#include "ui/splash_window.h"
#include "ui/desktop.h"
#include "ui/letter_fixer_window.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace zg::scenes {

namespace {

// Keeps handling events for the full time even when the queue runs empty, since replies from the
// window manager arrive later than the calls that caused them.
void Settle(QApplication& app, int ms = 300) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) app.processEvents(QEventLoop::AllEvents, 20);
}

// Closes a modal window the way the user's Escape would: a dialog is rejected, anything else
// closed.
void Dismiss(QWidget* modal) {
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
}

// Only the main window stays, so that a scene shows its own windows.
void HideOtherWindows(QWidget* main) {
  // Popups are left out because they are closed by whoever opened them. With a null main the
  // comparison excludes nothing, so the main window is closed too.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != main && w->isVisible() && w->windowType() != Qt::Popup) w->close();
}

// text() returns a copy, so dropping the '&' of the keyboard shortcut for the comparison leaves
// the menu itself as it was. Gives null when no caption matches, which callers must check.
QMenu* MenuOfBar(MainWindow& main, const QString& caption) {
  for (QAction* a : main.menuBar()->actions())
    if (a->menu() && a->text().remove('&') == caption) return a->menu();
  return nullptr;
}

}  // namespace

// Window 0 stands for the whole screen. Without a primary screen the && stops before the grab and
// the result is false.
bool ShootScreen(const QString& dir, const QString& name) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QString path = QDir(dir).filePath(name + ".png");
  const bool written = screen && screen->grabWindow(0).save(path);
  std::fprintf(written ? stdout : stderr, "%s %s\n", written ? "wrote" : "cannot write",
               path.toLocal8Bit().constData());
  return written;
}

// action() may block inside a dialog's own event loop, so the modal window is found by a timer,
// which goes on firing in that nested loop. Once action() returns the timer is stopped, and the
// local variables its lambda refers to are no longer used.
void WithModals(QApplication& app, const std::function<void()>& action,
                const std::function<void(QWidget*)>& onModal) {
  QTimer watch;
  watch.setInterval(100);
  QWidget* seen = nullptr;
  int looks = 0;
  QObject::connect(&watch, &QTimer::timeout, &app, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
      seen = nullptr;
      return;
    }
    // A few looks after it appeared, so the window manager has placed and painted it.
    if (modal != seen) {
      seen = modal;
      looks = 0;
    }
    // The look that first sees a window counts as 1, so at 100 ms a look the callback comes about
    // 300 ms after that. The timer is stopped meanwhile, so a callback that handles events cannot
    // be entered twice. Clearing seen starts the count afresh, even for a new window at the same
    // address.
    if (++looks == 4) {
      watch.stop();
      onModal(modal);
      seen = nullptr;
      watch.start();
    }
  });
  watch.start();
  action();
  watch.stop();
}

// The shell, clock and painter are declared before the workspace that is built on them, so they
// are destroyed after it.
bool Splash(QApplication& app, const QString& dir) {
  RecordingShell shell;
  SystemClock clock;
  NullPainter painter;
  Workspace ws(shell, clock, painter);
  SplashWindow splash(ws, QDir::currentPath().toStdString(), false, true);
  Settle(app);
  const QString path = QDir(dir).filePath("splash.png");
  const bool written = splash.grab().save(path);
  std::printf("%s %s\n", written ? "wrote" : "cannot write", path.toLocal8Bit().constData());
  return written;
}

bool EmptyFolderStart(QApplication& app, const QString& dir) {
  std::printf("start from an empty folder\n");
  HideOtherWindows(nullptr);
  Settle(app);
  // Declared outside the lambda that holds the desktop, so the folder is removed after the program
  // running in it has been torn down.
  QTemporaryDir empty;
  bool ok = empty.isValid();
  int shown = 0;
  auto shoot = [&](QWidget* modal) {
    std::printf("  modal window: %s\n", modal->windowTitle().toUtf8().constData());
    ok = ShootScreen(dir, QString("empty-start-%1").arg(++shown)) && ok;
    Dismiss(modal);
  };
  // The whole life of the second desktop lies inside the action, because message boxes can come up
  // as early as its constructor.
  WithModals(
      app,
      [&] {
        DesktopOptions options;
        options.homeDir = empty.path().toStdString();
        options.speedFactor = 166.0;  // the real splash and message boxes, no speed loop
        Desktop desktop(options);
        desktop.mainWindow().resize(1100, 760);
        desktop.mainWindow().show();
        Settle(app, 1500);
        ok = ShootScreen(dir, "empty-start-main") && ok;
        desktop.mainWindow().close();
      },
      shoot);
  Settle(app);
  return ok;
}

bool FillRunning(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir) {
  std::printf("a fill that runs\n");
  HideOtherWindows(&main);
  // A fill that stopped at its start leaves the idle menus to "Прервать".
  if (ws.commands.enabled("N25")) main.runCommand("N25");
  ws.settings.setNumber("SpinEdit1", 21);
  ws.settings.setNumber("SpinEdit2", 21);
  // Choosing the type that is already current would not make a new pattern, so a "cross" grid gets
  // N6 and another type is switched with N17.
  main.runCommand(ws.grid.GridType == "cross" ? "N6" : "N17");
  std::printf("  type %s, %d letter cells, fill %s\n", ws.grid.GridType.c_str(),
              ws.grid.LetterCellCount, ws.commands.enabled("Solve_Btn") ? "enabled" : "disabled");
  main.runCommand("Solve_Btn");
  // The fill ends within a few ticks here; the tour holds its timer while it looks, so the
  // windows are seen as they are during a fill.
  auto* timer = main.findChild<QTimer*>("Timer1");
  if (timer) timer->stop();
  Settle(app, 600);
  std::printf("  fill %s at the shot\n", ws.fill.running ? "running" : "finished");
  bool ok = ShootScreen(dir, "fill-running");
  if (QMenu* fill = MenuOfBar(main, Qs("Заполнение"))) {
    const QRect item = main.menuBar()->actionGeometry(fill->menuAction());
    fill->popup(main.menuBar()->mapToGlobal(item.bottomLeft()));
    Settle(app);
    ok = ShootScreen(dir, "fill-running-menu") && ok;
    fill->hide();
  }
  // The timer goes on only when the fill was still running at the shot; otherwise it would tick
  // for a finished fill.
  if (timer && ws.fill.running) timer->start();
  QElapsedTimer waited;
  waited.start();
  while (ws.fill.running && waited.elapsed() < 60000) app.processEvents(QEventLoop::AllEvents, 50);
  // A fill that has not ended after 60 seconds is interrupted, so that the next scene does not
  // start in the middle of it.
  if (ws.fill.running) main.runCommand("N25");
  Settle(app);
  return ok;
}

bool FillInterruptedAndContinued(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir) {
  std::printf("a fill interrupted and continued\n");
  HideOtherWindows(&main);
  if (ws.commands.enabled("N25")) main.runCommand("N25");
  ws.settings.setNumber("SpinEdit1", 25);
  ws.settings.setNumber("SpinEdit2", 25);
  main.runCommand("N6");
  // Small ticks, so that the fill is seen in the middle of its work.
  const double speed = ws.fill.SpeedFactor;
  ws.fill.SpeedFactor = 4.0;
  main.runCommand("Solve_Btn");
  QElapsedTimer waited;
  waited.start();
  // Until the weighted search has placed some words (a tick is a step here).
  while (ws.fill.running && ws.fill.MaxPosition < 12 && waited.elapsed() < 10000)
    app.processEvents(QEventLoop::AllEvents, 5);
  bool ok = true;
  if (!ws.fill.running) {
    std::printf("  the fill ended before it could be interrupted\n");
  } else {
    main.runCommand("N25");
    Settle(app);
    std::printf("  interrupted: variants %llu, found %s, status «%s», continue %s\n",
                static_cast<unsigned long long>(ws.fill.VariantCount), ws.solveControl.foundWords.c_str(),
                ws.status.variantCount.c_str(), ws.commands.enabled("N52") ? "enabled" : "disabled");
    ok = ShootScreen(dir, "fill-interrupted") && ok;
    ws.fill.SpeedFactor = speed;
    main.runCommand("N52");
    waited.restart();
    while (ws.fill.running && waited.elapsed() < 60000) app.processEvents(QEventLoop::AllEvents, 50);
    Settle(app);
    std::printf("  continued: %s, variants %llu, found %s\n", ws.grid.GridFilled ? "filled" : "not filled",
                static_cast<unsigned long long>(ws.fill.VariantCount), ws.solveControl.foundWords.c_str());
    ok = ShootScreen(dir, "fill-continued") && ok;
  }
  ws.fill.SpeedFactor = speed;
  if (ws.fill.running) main.runCommand("N25");
  Settle(app);
  return ok;
}

bool DialogsAfterFill(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir) {
  std::printf("dialogs after a completed fill (filled: %s)\n", ws.grid.GridFilled ? "yes" : "no");
  bool ok = true;
  WithModals(
      app, [&] { main.runCommand("N64"); },
      [&](QWidget* modal) {
        ok = ShootScreen(dir, "save-dialog-after-fill") && ok;
        Dismiss(modal);
      });
  // "Фиксировать" on the first letter cell of the puzzle.
  const Grid& g = ws.grid;
  for (int y = 1; y <= g.FieldSize; ++y)
    for (int x = 1; x <= g.FieldSize; ++x)
      if (g.CellKind(x, y) > 0) {
        // The cell is handed over before x and y are pushed past FieldSize to leave both loops:
        // with a FieldSize of 30 both become 31, the increments make them 32, and both conditions
        // fail.
        main.setMouseCell({x, y});
        y = x = g.FieldSize + 1;
      }
  main.runCommand("N40");
  Settle(app);
  ok = ShootScreen(dir, "fixer-after-fill") && ok;
  // The fixer may not have opened, hence the test; rejecting it leaves the puzzle's letters
  // unfixed.
  if (LetterFixerWindow* fixer = main.windows().fixer) fixer->reject();
  Settle(app);
  return ok;
}

}  // namespace zg::scenes
