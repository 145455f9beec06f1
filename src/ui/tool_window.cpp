#include "ui/tool_window.h"

#include "ui/qt_text.h"

namespace zg {

ToolWindow::ToolWindow(const char* objectName, const char* caption, int width, int height,
                       QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(objectName);
  setWindowTitle(Qs(caption));
  resize(width, height);
}

}  // namespace zg
