#pragma once
// The desktop program as a whole: the ports, the Workspace and the windows, created in the
// program's fixed start-up order. main() builds one and runs the message loop; the tests build
// one with a recording shell and a fixed clock.
#include <QDir>
#include <memory>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/painter.h"
#include "fill/workspace.h"

namespace zg {

class GridRenderer;
class QtShell;
class MainWindow;

struct DesktopOptions {
  std::string homeDir;                // empty: the current directory at start
  Shell* shell = nullptr;             // null: message boxes
  Clock* clock = nullptr;             // null: the system clock
  std::optional<double> speedFactor;  // measured at start when not given
  bool showSplash = true;
};

class Desktop {
 public:
  explicit Desktop(DesktopOptions options = {});
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  Workspace& workspace() { return ws_; }
  MainWindow& mainWindow() { return *main_; }
  GridRenderer& renderer() { return *renderer_; }

 private:
  SystemClock systemClock_;
  NullPainter startupPainter_;
  RecordingShell unsetShell_;  // only until the constructor has chosen the shell
  Workspace ws_;
  std::unique_ptr<QtShell> qtShell_;
  std::unique_ptr<GridRenderer> renderer_;
  std::unique_ptr<MainWindow> main_;
};

}  // namespace zg
