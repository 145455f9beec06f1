#pragma once
// The splash window shown while the program starts. Its creation starts the session: the
// settings file first, then what the main window's creation needs (machine speed, alphabet,
// word lists, the check of the main dictionary).
#include <QWidget>
#include <string>

namespace zg {

struct Workspace;

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  // show: the window appears before the session starts, so it is seen while it runs.
  SplashWindow(Workspace& ws, const std::string& homeDir, bool measureSpeed, bool show,
             QWidget* parent = nullptr);
};

}  // namespace zg
