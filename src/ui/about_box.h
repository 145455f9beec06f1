#pragma once
// The about box "О программе".
#include <QDialog>

namespace zg {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace zg
