#pragma once
// The solve-control window "контроль решения": a small tool window of the main window that shows
// the fill's progress, at the top right of the picture, clear of the menus. It keeps no state of
// its own: sync() mirrors the SolveControlState.
#include "ui/tool_window.h"

class QLabel;
class QProgressBar;
class QTableWidget;
class QPushButton;

namespace zg {

struct SolveControlState;

class SolveControlWindow : public ToolWindow {
  Q_OBJECT
 public:
  static constexpr int kShortHeight = 130;
  static constexpr int kTallHeight = 275;

  explicit SolveControlWindow(SolveControlState& state, QWidget* parent = nullptr);

  // Copies every text, the progress, the table, the height and the visibility from the state.
  void sync();

 protected:
  // Closing by the window's button is remembered in the state, so the next sync keeps it shut.
  void closeEvent(QCloseEvent* event) override;

 private:
  void setTall(bool tall);

  SolveControlState& state_;
  const int width_;  // wide enough for the caption
  QLabel* values_[4];  // StaticText1, 2, 3, 5
  QLabel* labels_[4];  // StaticText4, 6, 7, 8
  QProgressBar* progress_;
  QTableWidget* table_;
  QPushButton* moreButton_;  // BitBtn1
  QPushButton* lessButton_;  // BitBtn2
};

}  // namespace zg
