#pragma once
// The picture base in the screenshot walk: the picture viewer with a flag chosen, the dialog that
// adds a picture, and the preview of the filled scanword with the flags of its country answers.
#include <QString>

class QApplication;

namespace zg {
class MainWindow;
struct Workspace;
}  // namespace zg

namespace zg::scenes {

// "picture-viewer", "picture-add" and, when the current puzzle is a filled scanword with an
// answer that has a picture, "scan-preview-flag" (the preview at 100 %) and
// "scan-preview-flag-cell" (the question cell enlarged). False when a picture could not be written.
bool PictureBaseScenes(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir);

}  // namespace zg::scenes
