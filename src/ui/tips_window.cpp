/*
 * Steps through a fixed set of tips in a dialog and keeps the choice of showing it at start-up in
 * QSettings. The static functions work without a window, so that choice can be read before a
 * dialog is created. Both tip() and showTip() wrap their index, which lets the button for the next
 * tip simply ask for current_ + 1.
 */
#include "ui/tips_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "ui/qt_text.h"
#include "ui/tool_window.h"

namespace zg {

namespace {
// Neighbouring literals join into one tip and a comma ends it. The number of tips must match
// kTipCount: too few would leave null pointers at the end.
const char* const kTips[TipsWindow::kTipCount] = {
    "Выберите тип сетки в меню «Сетка» → «Тип»: программа сразу построит новую сетку. "
    "Команда «Новая» строит другую сетку того же типа.",
    "Чтобы буква осталась на своём месте при заполнении, щёлкните клетку с нажатой клавишей "
    "Ctrl или выберите «Фиксировать» в меню сетки (правая кнопка мыши) и введите букву.",
    "Заполнение можно прервать командой «Прервать» и продолжить командой «Продолжить»: "
    "уже найденные слова сохранятся. Ход заполнения показывает окно «контроль решения».",
    "Команда «Словарь» → «Внести в список» запоминает слова готового кроссворда, и следующие "
    "кроссворды будут их избегать. Список записывается при выходе из программы.",
    "Уровни сложности слов и разделы словаря задаются в окне «Параметры». После заполнения "
    "список определений открывает команда «Определения».",
};
const char* const kSettingsKey = "Tips/ShowAtStartup";
}  // namespace

const char* TipsWindow::tip(int index) {
  // The remainder of a negative number is negative in C++, so kTipCount is added before the second
  // remainder: -1 gives -1, then 4, then 4, and 5 gives 0.
  return kTips[((index % kTipCount) + kTipCount) % kTipCount];
}

bool TipsWindow::showAtStartup() {
  // Until the user has made a choice there is no stored value, and the tips are shown.
  return QSettings().value(kSettingsKey, true).toBool();
}

void TipsWindow::setShowAtStartup(bool on) {
  QSettings().setValue(kSettingsKey, on);
}

TipsWindow::TipsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("TipsForm");
  setWindowTitle(Qs("Совет дня"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(Qs("Знаете ли вы…"), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  heading->setFont(f);
  layout->addWidget(heading);
  text_ = new QLabel(this);
  text_->setObjectName("TipText");
  text_->setWordWrap(true);
  text_->setMinimumSize(380, 90);
  setMinimumWidth(CaptionWidth(*this));
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  text_->setMargin(8);
  layout->addWidget(text_, 1);
  auto* row = new QHBoxLayout;
  atStartup_ = new QCheckBox(Qs("Показывать при запуске"), this);
  atStartup_->setObjectName("ShowAtStartup");
  // Set before toggled is connected below, so loading the stored choice does not write it back.
  atStartup_->setChecked(showAtStartup());
  row->addWidget(atStartup_);
  row->addStretch(1);
  auto* next = new QPushButton(Qs("Следующий совет"), this);
  next->setObjectName("NextTip");
  auto* close = new QPushButton(Qs("Закрыть"), this);
  close->setDefault(true);
  row->addWidget(next);
  row->addWidget(close);
  layout->addLayout(row);
  connect(next, &QPushButton::clicked, this, [this] { showTip(current_ + 1); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // The choice is stored at the click, so it holds however the dialog is closed.
  connect(atStartup_, &QCheckBox::toggled, this, [](bool on) { setShowAtStartup(on); });
  showTip(0);
}

void TipsWindow::showTip(int index) {
  current_ = ((index % kTipCount) + kTipCount) % kTipCount;
  text_->setText(Qs(kTips[current_]));
}

}  // namespace zg
