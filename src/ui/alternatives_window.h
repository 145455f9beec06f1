#pragma once
// The alternative choice window "Альтернативный выбор": the dictionary lines that fit a slot of
// the grid. ListBox1 shows the words as written in the dictionary; the hidden ListBox2 and
// ListBox3 hold their definitions and stored forms, item by item. Memo1 shows, and lets the user
// rewrite, the definition of the selected line. "ОК" hands the choice to the main window, whose
// Timer2 writes it into the grid; "Отмена" leaves everything as it was. The levels the list
// admits start as the settings' range and can be narrowed or widened here.
#include <QString>
#include <optional>
#include <vector>

#include "base/codepage.h"
#include "model/settings.h"
#include "ui/tool_window.h"
#include "words/word_operations.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace zg {

class AlternativesWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit AlternativesWindow(QWidget* parent = nullptr);

  // Fills the three lists with the lines of `alternatives`, the caption line with the slot and
  // the level boxes with `levels`; "ОК" is disabled until a line is selected. Not modal.
  void showAlternatives(const QString& slotText, const Alternatives& alternatives, LevelRange levels,
                        CodePage codePage);
  // The lists again, for new levels chosen in the window; the selection goes.
  void setLines(const Alternatives& alternatives);

  // The line chosen by the last "ОК", with the definition as the user left it in Memo1.
  const std::optional<AlternativeLine>& chosen() const { return chosen_; }
  LevelRange levels() const;
  int lineCount() const { return static_cast<int>(lines_.size()); }

  QListWidget* words() const { return list1_; }
  QPlainTextEdit* memo() const { return memo_; }
  QPushButton* okButton() const { return ok_; }

 signals:
  void accepted();                        // "ОК" with a line selected
  void levelsChanged(LevelRange levels);  // the level boxes changed

 private:
  int selectedRow() const;  // -1 when no line is selected
  void select(int row);
  void memoChanged();
  void accept();
  void cancel();

  CodePage cp_ = CodePage::Cp1251;
  std::vector<AlternativeLine> lines_;
  std::optional<AlternativeLine> chosen_;
  bool filling_ = false;  // the lists or Memo1 are being set: no user edit

  QLabel* slot_;         // the slot's letters
  QLabel* current_;      // StaticText1
  QLabel* stored_;       // StaticText2 (hidden)
  QListWidget* list1_;   // ListBox1: written words
  QListWidget* list2_;   // ListBox2 (hidden): definitions
  QListWidget* list3_;   // ListBox3 (hidden): stored forms
  QPlainTextEdit* memo_; // Memo1
  QSpinBox* levelLow_;
  QSpinBox* levelHigh_;
  QLabel* count_;
  QPushButton* ok_;      // Button1
  QPushButton* cancel_;  // Button2
};

}  // namespace zg
