#pragma once
// Whole-screen pictures of the screenshot walk: what the user sees of several windows at once,
// placed by the window manager (run under one, e.g. openbox, for real placement). Each scene
// closes what it opened; dialogs are shot while they wait for the user and then cancelled.
#include <QString>
#include <functional>

class QApplication;
class QWidget;

namespace zg {
class MainWindow;
struct Workspace;
}  // namespace zg

namespace zg::scenes {

// Writes DIR/NAME.png of the whole screen; false when it could not be written.
bool ShootScreen(const QString& dir, const QString& name);

// Calls `onModal` with each modal window that comes up while `action` runs (message boxes,
// file dialogs), after it has been on screen for a moment; `onModal` must close it.
void WithModals(QApplication& app, const std::function<void()>& action,
                const std::function<void(QWidget*)>& onModal);

// The splash window as it shows while the program starts ("splash").
bool Splash(QApplication& app, const QString& dir);

// The program started from an empty folder with its real message boxes and splash window:
// "empty-start-N" for every message on the way, "empty-start-main" when it is up.
bool EmptyFolderStart(QApplication& app, const QString& dir);

// A fill that runs: the solve-control window beside the grid and the "Заполнение" menu with
// "Прервать" open above it ("fill-running", "fill-running-menu"). The fill is interrupted.
bool FillRunning(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir);

// A 25 x 25 classic fill interrupted in the middle of its work ("Прервать") and continued
// ("Продолжить") to its end, with a picture of the screen at each point.
bool FillInterruptedAndContinued(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir);

// After a completed fill: the save dialog over the definitions and solve-control windows
// ("save-dialog-after-fill") and the letter fixer ("fixer-after-fill").
bool DialogsAfterFill(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir);

}  // namespace zg::scenes
