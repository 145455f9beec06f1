#pragma once
// The letter fixer "Фиксатор": the user types the one letter a cell must keep through the fill.
// Closing it (by "Ok" or the window's button) tells the main window, whose Timer3 then applies
// the value once the window is gone.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zg {

struct Alphabet;

class LetterFixerWindow : public QDialog {
  Q_OBJECT
 public:
  LetterFixerWindow(const Alphabet& alphabet, QWidget* parent = nullptr);

  // Shows the window for a cell; letter is the cell's fixed letter or 0.
  void open(char letter);
  // The value in the box, 0 when empty. Reading it empties the box.
  char takeValue();
  QLineEdit* edit() const { return edit_; }
  // Whether the last opening ended with Escape: the cell is then left as it was.
  bool cancelled() const { return cancelled_; }

 signals:
  void closedWithValue();

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void filter(const QString& text);

  const Alphabet& alphabet_;
  QLineEdit* edit_;  // Edit1
  QPushButton* ok_;  // BitBtn1
  bool reported_ = false;
  bool cancelled_ = false;
};

}  // namespace zg
