#pragma once
// "Добавление рисунков": adds an SVG, PNG, EMF or WMF file to the picture base under a name, so
// a scanword whose answer is that name can show the picture in its question cell.
#include <string>

#include "ui/tool_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zg {

class Shell;

class PictureAddWindow : public ToolWindow {
  Q_OBJECT
 public:
  PictureAddWindow(const std::string& homeDir, Shell& shell, QWidget* parent = nullptr);

  // Takes the file, shows its picture and proposes its name (the file's name in small letters)
  // when the name field is empty. False (and told) when it is not a picture the base can hold.
  bool chooseFile(const QString& path);
  // Adds the chosen file under the name in the field. False (and told) when refused.
  bool add();

 signals:
  // The base changed (the picture viewer and the definitions read it afresh).
  void pictureAdded();

 private:
  void browse();

  std::string homeDir_;
  Shell& shell_;
  std::string bytes_;             // the chosen file
  QLineEdit* name_ = nullptr;     // Edit1 "Имя рисунка"
  QLineEdit* file_ = nullptr;     // Edit2, the file's path
  QLabel* image_ = nullptr;       // Image1, the chosen picture
  QLabel* status_ = nullptr;      // Label3, what the last step did
  QPushButton* addButton_ = nullptr;
};

}  // namespace zg
