#pragma once
// The about box "О программе".
#include <QDialog>

namespace zg {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace zg
