#pragma once
// Screenshots of the frame puzzles filled as an editor sees them: an Estonian grid with its word
// ends, a linear line with its definition boxes, a two-proverb grid, a fillword laid from words
// picked in the dictionary viewer, and the viewer itself.
#include <QString>

class QApplication;

namespace zg {
class MainWindow;
struct Workspace;
}  // namespace zg

namespace zg::scenes {

// "frame-escross", "frame-crossLineClass", "frame-crossLine", "viewer", "viewer-filcross",
// "frame-filcross". False when a picture could not be written or a fill did not finish.
bool FramePuzzles(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir);

}  // namespace zg::scenes
