#pragma once
// Pictures of the grid worked on by hand, driven by mouse and key events delivered to the grid
// picture as the platform delivers them: a pattern painted with the symmetry, the same grid after
// undo, letters typed from the keyboard, scanword arrows cycled with Shift + click, cyclocrossword
// cells toggled into rings, and the alternative choice window opened from the pop-up menu on a
// filled crossword.
#include <QString>

class QApplication;

namespace zg {
class MainWindow;
struct Workspace;
}  // namespace zg

namespace zg::scenes {

// Writes "edit-symmetry", "edit-undo", "edit-typed", "edit-scan-arrows", "edit-cyclo4",
// "edit-alternatives", "edit-alternatives-screen", "edit-replaced" and "edit-definition". False when a picture could not be written or a
// step did not do what the user asked.
bool GridEditing(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir);

}  // namespace zg::scenes
