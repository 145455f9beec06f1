#pragma once
// Pictures of the circular grid filled at two sizes and of the dictionary tools at work.
#include <QString>

class QApplication;

namespace zg {
class MainWindow;
struct Workspace;
}  // namespace zg

namespace zg::scenes {

// "disc-12x4", "disc-24x10" (the whole grid picture) and "disc-12x4-window"; "editor",
// "search", "merge" and "converter" with their windows in use. False when a picture could not
// be written or a disc did not fill.
bool CircularAndDictionaryScenes(QApplication& app, MainWindow& main, Workspace& ws,
                                 const QString& dir);

}  // namespace zg::scenes
