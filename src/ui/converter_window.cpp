/*
 * Collects the description of a delimited text line from the user and runs the conversion into a
 * dictionary file. The constructor ties the controls together, structure() turns their state into
 * a LineStructure, and open() checks it before asking for the two file names. convert() then does
 * the work with the workspace's alphabet, showing progress, the rejected lines and the line count.
 * Faults go to the workspace's shell as messages.
 */
#include "ui/converter_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fill/workspace.h"
#include "ui/qt_text.h"

namespace zg {

ConverterWindow::ConverterWindow(Workspace& ws, QWidget* parent)
    : ToolWindow("TconvertForm", "Кодировщик", 640, 480, parent), ws_(ws) {
  auto* root = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  menu->addAction(Qs("Открыть"), this, &ConverterWindow::open)->setObjectName("N1");
  menu->addAction(Qs("Выход"), this, &QWidget::close)->setObjectName("N2");
  root->setMenuBar(menu);

  auto* structure = new QGroupBox(Qs("Структура строки"), this);
  auto* sl = new QVBoxLayout(structure);
  auto* line = new QLabel(Qs("Уровень | Разделитель1 | Раздел словаря | Разделитель 4 | Слово | "
                             "Разделитель 2 | Определение 1 | Разделитель 3 | Определение 2 | "
                             "Разделитель 3 | и т.д."),
                          structure);
  line->setWordWrap(true);
  sl->addWidget(line);
  root->addWidget(structure);

  auto* separators = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    auto* box = new QGroupBox(Qs("Разделитель ") + QString::number(i + 1), this);
    auto* bl = new QGridLayout(box);
    tab_[i] = new QRadioButton(Qs("Табулятор"), box);
    tab_[i]->setObjectName(QString("RadioButton%1").arg(i + 1));
    // Each button is alone in its group box, and Qt refuses to uncheck the checked button of an
    // auto-exclusive group. Without this line, typing a separator could not turn the button off.
    tab_[i]->setAutoExclusive(false);
    tab_[i]->setChecked(true);
    other_[i] = new QLineEdit(box);
    other_[i]->setObjectName(QString("Edit%1").arg(i + 1));
    // The fourth separator is limited to one character, the other three to kMaxSeparatorLength.
    other_[i]->setMaxLength(i == 3 ? 1 : kMaxSeparatorLength);
    other_[i]->setFixedWidth(50);
    bl->addWidget(tab_[i], 0, 0, 1, 2);
    bl->addWidget(new QLabel(Qs("Другой"), box), 1, 0);
    bl->addWidget(other_[i], 1, 1);
    separators->addWidget(box);
    // Typing a separator unchecks "Табулятор", emptying the edit checks it again; checking it
    // empties the edit.
    QLineEdit* edit = other_[i];
    QRadioButton* tab = tab_[i];
    // textEdited fires for the user's typing only, so the clear() in the handler below does not
    // come back here.
    connect(edit, &QLineEdit::textEdited, this,
            [tab](const QString& t) { tab->setChecked(t.isEmpty()); });
    connect(tab, &QRadioButton::clicked, this, [tab, edit] {
      // A click on a checked button that is not exclusive would uncheck it, so the state is forced
      // back on; only text in the edit turns it off.
      tab->setChecked(true);
      edit->clear();
    });
  }
  root->addLayout(separators);

  auto* options = new QGridLayout;
  hasLevel_ = new QCheckBox(Qs("Строки начинаются с уровня"), this);
  hasLevel_->setObjectName("CheckBox1");
  hasLevel_->setChecked(true);
  hasSections_ = new QCheckBox(Qs("После уровня стоит раздел словаря"), this);
  hasSections_->setObjectName("CheckBox2");
  defaultLevelLabel_ = new QLabel(Qs("Уровень по умолчанию"), this);
  defaultLevelLabel_->setEnabled(false);
  defaultLevel_ = new QLineEdit(this);
  defaultLevel_->setObjectName("Edit5");
  defaultLevel_->setMaxLength(1);
  defaultLevel_->setFixedWidth(40);
  encoding_ = new QComboBox(this);
  encoding_->setObjectName("EncodingBox");
  encoding_->addItems({Qs("Определить"), Qs("UTF-8"), Qs("Windows-1251")});
  options->addWidget(hasLevel_, 0, 0);
  options->addWidget(defaultLevelLabel_, 0, 1);
  options->addWidget(defaultLevel_, 0, 2);
  options->addWidget(hasSections_, 1, 0);
  options->addWidget(new QLabel(Qs("Кодировка текста"), this), 1, 1);
  options->addWidget(encoding_, 1, 2);
  root->addLayout(options);
  // This matches the initial unchecked state of hasSections_, as toggled fires only when the state
  // changes.
  other_[3]->setEnabled(false);
  connect(hasLevel_, &QCheckBox::toggled, this,
          [this](bool on) { defaultLevelLabel_->setEnabled(!on); });
  connect(hasSections_, &QCheckBox::toggled, this, [this](bool on) { other_[3]->setEnabled(on); });
  // Only "1" to "5" stay; anything else empties the edit.
  connect(defaultLevel_, &QLineEdit::textEdited, this, [this](const QString& t) {
    // The length is tested first, so t[0] is not read from an empty text. "3" stays, while "0",
    // "6" or a letter clears the edit.
    if (t.size() != 1 || t[0] < QChar('1') || t[0] > QChar('5')) defaultLevel_->clear();
  });

  root->addWidget(new QLabel(Qs("Слова с ошибками"), this));
  rejected_ = new QListWidget(this);
  rejected_->setObjectName("ListBox1");
  root->addWidget(rejected_, 1);
  auto* bottom = new QHBoxLayout;
  processed_ = new QLabel(Qs("Обработано строк"), this);
  processed_->setObjectName("Panel1");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  bottom->addWidget(processed_);
  bottom->addWidget(progress_, 1);
  root->addLayout(bottom);
}

LineStructure ConverterWindow::structure() const {
  LineStructure st;
  // The pointers let the loop fill the separators by box number: box 0 goes to s1 and box 3 to s4.
  std::string* seps[] = {&st.s1, &st.s2, &st.s3, &st.s4};
  for (int i = 0; i < 4; ++i)
    *seps[i] = tab_[i]->isChecked() ? std::string("\t") : other_[i]->text().toStdString();
  st.hasLevel = hasLevel_->isChecked();
  // Without a level the first separator is a tab whatever its box holds, so a ";" left there has
  // no effect.
  if (!st.hasLevel) st.s1 = "\t";
  st.hasSections = hasSections_->isChecked();
  // An empty edit gives 0, because toInt returns 0 for text that is not a number.
  st.defaultLevel = defaultLevel_->text().toInt();
  return st;
}

bool ConverterWindow::convert(const std::string& source, const std::string& target) {
  const LineStructure st = structure();
  // The check is repeated here because convert() is public and can be called without open(). It
  // runs before the list is cleared, so a refused structure leaves the previous results on show.
  const std::string fault = CheckStructure(st);
  if (!fault.empty()) {
    ws_.shell->message(MessageKind::Warning, fault);
    return false;
  }
  rejected_->clear();
  ConvertOptions options;
  // The numbers are positions in encoding_, so they must follow the order of its addItems call;
  // any other index means detection.
  options.encoding = encoding_->currentIndex() == 1   ? SourceEncoding::Utf8
                     : encoding_->currentIndex() == 2 ? SourceEncoding::Cp1251
                                                      : SourceEncoding::Detect;
  options.progress = [this](int p) {
    progress_->setValue(p);
    // The conversion runs inside this call, so events are processed by hand to let the bar
    // repaint. Leaving out user input keeps a click from starting a second conversion in the
    // middle of the first.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const ConvertResult r = ConvertTextToDictionary(source, target, st, ws_.alphabet, options);
  // The rejected lines and the count are shown before r.ok is tested, so the user sees them after
  // a failed conversion too.
  for (const std::string& line : r.rejected) rejected_->addItem(Qs(line));
  processed_->setText(Qs("Обработано строк ") + QString::number(r.linesProcessed));
  if (!r.ok) {
    ws_.shell->message(MessageKind::Error, r.error);
    return false;
  }
  return true;
}

void ConverterWindow::open() {
  // Checking first spares the user two file dialogs when the separators or levels cannot be used.
  const std::string fault = CheckStructure(structure());
  if (!fault.empty()) {
    ws_.shell->message(MessageKind::Warning, fault);
    return;
  }
  const QString home = QString::fromStdString(ws_.homeDir);
  const QString source = QFileDialog::getOpenFileName(
      this, Qs("Открыть текст"), home, Qs("Текстовые файлы (*.txt);;Все файлы (*.*)"));
  if (source.isEmpty()) return;
  // The suggested target lies beside the source and only the last suffix is replaced: words.v2.txt
  // gives words.v2.dct. Cancelling either dialog returns an empty name and ends the command with
  // nothing converted.
  const QString target = QFileDialog::getSaveFileName(
      this, Qs("Записать словарь"),
      QFileInfo(source).dir().filePath(QFileInfo(source).completeBaseName() + ".dct"),
      Qs("Словари (*.dct)"));
  if (target.isEmpty()) return;
  convert(source.toStdString(), target.toStdString());
}

}  // namespace zg
