#pragma once
// "Совет дня": five tips about the program, one at a time. Whether the window opens at start-up
// is its own setting, kept in the user's QSettings, not in the settings file.
#include <QDialog>

class QCheckBox;
class QLabel;

namespace zg {

class TipsWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kTipCount = 5;
  static const char* tip(int index);  // 0..4, UTF-8

  explicit TipsWindow(QWidget* parent = nullptr);

  static bool showAtStartup();
  static void setShowAtStartup(bool on);

  void showTip(int index);
  int currentTip() const { return current_; }

 private:
  QLabel* text_;
  QCheckBox* atStartup_;
  int current_ = 0;
};

}  // namespace zg
