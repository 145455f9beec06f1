#pragma once
// A top-level tool window of the main window with its class name as object name and its
// caption: the common base of the dictionary, preview and picture windows.
#include <QWidget>

namespace zg {

class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  ToolWindow(const char* objectName, const char* caption, int width, int height,
             QWidget* parent = nullptr);
};

}  // namespace zg
