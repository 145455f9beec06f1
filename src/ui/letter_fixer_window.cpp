/*
 * Asks for one letter of the grid's alphabet in a one-character box. Typed text passes through
 * filter at once, takeValue filters it again on reading, and done emits closedWithValue once per
 * opening; open rearms that report and clears the cancel flag.
 */
#include "ui/letter_fixer_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/codepage.h"
#include "generators/classic_generator.h"
#include "model/alphabet.h"
#include "ui/qt_text.h"
#include "ui/tool_window.h"

namespace zg {

LetterFixerWindow::LetterFixerWindow(const Alphabet& alphabet, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      alphabet_(alphabet) {
  setObjectName("TForm9");
  setWindowTitle(Qs("Фиксатор"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(Qs("Задайте фиксированное значение"), this);
  label->setObjectName("Label1");
  layout->addWidget(label);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Edit1");
  edit_->setMaxLength(1);
  edit_->setAlignment(Qt::AlignCenter);
  edit_->setFixedWidth(48);
  QFont big = edit_->font();
  big.setPointSize(big.pointSize() + 6);
  edit_->setFont(big);
  layout->addWidget(edit_, 0, Qt::AlignHCenter);
  ok_ = new QPushButton(Qs("Ok"), this);
  ok_->setObjectName("BitBtn1");
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // textEdited fires for the user's typing but not for setText, so filter can rewrite the box
  // without calling itself.
  connect(edit_, &QLineEdit::textEdited, this, &LetterFixerWindow::filter);
  setFixedSize(std::max(sizeHint().width(), CaptionWidth(*this)), sizeHint().height());
}

void LetterFixerWindow::filter(const QString& text) {
  CodePage cp = CodePageOfLanguage(alphabet_.language);
  std::string core = ToCore(text, cp);
  // Text that does not convert to exactly one byte counts as no value, and 0 empties the box.
  char value = core.size() == 1 ? FilterFixerCharacter(alphabet_, core[0]) : 0;
  QString shown = value ? FromCore(std::string(1, value), cp) : QString();
  if (shown != text) edit_->setText(shown);
}

void LetterFixerWindow::open(char letter) {
  reported_ = false;
  cancelled_ = false;
  CodePage cp = CodePageOfLanguage(alphabet_.language);
  // A space counts as no fixed letter, so the box opens empty for it as for 0.
  edit_->setText(letter && letter != ' ' ? FromCore(std::string(1, letter), cp) : QString());
  show();
  raise();
  activateWindow();
  edit_->setFocus();
}

char LetterFixerWindow::takeValue() {
  CodePage cp = CodePageOfLanguage(alphabet_.language);
  std::string core = ToCore(edit_->text(), cp);
  edit_->clear();
  return core.size() == 1 ? FilterFixerCharacter(alphabet_, core[0]) : 0;
}

void LetterFixerWindow::keyPressEvent(QKeyEvent* event) {
  // Escape cancels; "Ok" and the window's close button apply the box.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) cancelled_ = true;
  // cancelled_ is set before this call, because Escape leads from here to done and its signal.
  QDialog::keyPressEvent(event);
}

void LetterFixerWindow::done(int result) {
  // The base class hides the dialog first, so receivers of the signal find it closed.
  QDialog::done(result);
  // "Ok", Escape and the close button all end here; report once per opening.
  if (!reported_) {
    reported_ = true;
    emit closedWithValue();
  }
}

}  // namespace zg
