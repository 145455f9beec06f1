#pragma once
// The help window: the user's manual "help/index.html" of the home directory, opened at its
// contents.
#include <string>

#include "ui/tool_window.h"

class QTextBrowser;

namespace zg {

class HelpWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Opens the manual at its contents; false (and a notice in the window) when it is missing.
  bool openContents(const std::string& homeDir);
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace zg
