#pragma once
// Screenshots of the preview of the printed puzzle, as a print editor checks it before it goes
// out: every grid file in the folder "preview-grids" of the home directory (scripts/screenshots.sh
// fills them with zagadnik-cli) is opened and "Просмотр" shown, the window at its first zoom
// and the picture itself at its nominal size.
#include <QString>

class QApplication;

namespace zg {
class MainWindow;
struct Workspace;
}  // namespace zg

namespace zg::scenes {

// "preview-NAME" (the window) and "preview-NAME-100" (the picture at 100 %) for every NAME.cro.
// False when a grid did not open, the preview did not show or a picture could not be written.
bool PreviewPictures(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir);

}  // namespace zg::scenes
