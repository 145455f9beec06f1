#pragma once
// The picture viewer of the picture base ("Просмотр рисунков"): the names of the base in a list,
// the chosen picture fitted into a 240 × 240 area beside it.
#include <string>

#include "ui/tool_window.h"
#include "words/picture_base.h"

class QLabel;
class QListWidget;

namespace zg {

class Shell;

class PictureViewerWindow : public ToolWindow {
  Q_OBJECT
 public:
  PictureViewerWindow(const std::string& homeDir, Shell& shell, QWidget* parent = nullptr);

  // Reads the index afresh and fills the list (the window does this each time it is shown).
  // A missing or damaged base is told through the shell; the list and the picture are hidden.
  bool readIndex();
  // Shows picture `row` of the list; false (and told) when it cannot be read or decoded.
  bool showPicture(int row);
  const PictureBase& base() const { return base_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string homeDir_;
  Shell& shell_;
  PictureBase base_;
  QListWidget* list_ = nullptr;  // ListBox1
  QLabel* image_ = nullptr;      // Image1
};

}  // namespace zg
