/*
 * Builds the form for joining two dictionaries and runs the join when its button is pressed. The
 * paths and the duplicate choice are read from the widgets at that moment and handed to
 * MergeDictionaries, together with two callbacks: one asks about a repeated word, the other moves
 * the progress bar. The outcome goes to the user through the workspace's shell, and merge() also
 * returns it as a bool.
 */
#include "ui/dictionary_merge_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_merge.h"
#include "fill/workspace.h"
#include "ui/qt_text.h"

namespace zg {

DictionaryMergeWindow::DictionaryMergeWindow(Workspace& ws, QWidget* parent)
    : ToolWindow("TSlivForm", "Слияние словарей", 520, 225, parent), ws_(ws) {
  auto* grid = new QGridLayout(this);
  // Adds one caption, field and optional browse button, and returns the field so that the caller
  // can keep it. The window is the parent of all three widgets and deletes them.
  auto row = [&](int r, const char* caption, const char* name, bool browseButton) {
    grid->addWidget(new QLabel(Qs(caption), this), r, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    grid->addWidget(edit, r, 1);
    if (browseButton) {
      auto* b = new QPushButton(Qs(".."), this);
      b->setObjectName(QString(name) + "Browse");
      b->setFixedWidth(32);
      // The field pointer is captured by value because the click comes long after this call has
      // returned.
      connect(b, &QPushButton::clicked, this, [this, edit] { browse(edit); });
      grid->addWidget(b, r, 2);
    }
    return edit;
  };
  main_ = row(0, "Основной словарь", "Edit1", true);
  supplement_ = row(1, "Словарь-дополнение", "Edit2", true);
  combined_ = row(2, "Объединенный словарь", "Edit3", false);

  auto* choices = new QVBoxLayout;
  addAll_ = new QRadioButton(Qs("Добавлять все одинаковые"), this);
  addAll_->setObjectName("RadioButton3");
  addAll_->setChecked(true);
  skip_ = new QRadioButton(Qs("Не добавлять одинаковые"), this);
  skip_->setObjectName("RadioButton4");
  ask_ = new QRadioButton(Qs("Добавлять одинаковые по запросу"), this);
  ask_->setObjectName("RadioButton5");
  // Hidden, but merge() still reads it, so checking it from code selects the asking policy.
  ask_->hide();
  choices->addWidget(addAll_);
  choices->addWidget(skip_);
  choices->addWidget(ask_);
  grid->addLayout(choices, 3, 0, 1, 2);

  progress_ = new QProgressBar(this);
  progress_->setObjectName("RzProgressBar1");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  grid->addWidget(progress_, 4, 0, 1, 3);
  auto* go = new QPushButton(Qs("Соединить словари"), this);
  go->setObjectName("Button1");
  grid->addWidget(go, 5, 1, Qt::AlignRight);
  connect(go, &QPushButton::clicked, this, &DictionaryMergeWindow::merge);
}

void DictionaryMergeWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  resize(width(), 225);
}

void DictionaryMergeWindow::browse(QLineEdit* edit) {
  const QString path =
      QFileDialog::getOpenFileName(this, Qs("Словарь"), QString::fromStdString(ws_.homeDir),
                                   Qs("Файлы словарей (*.dct);;Все файлы (*.*)"));
  // A cancelled dialog gives an empty path; the field then keeps its text.
  if (!path.isEmpty()) edit->setText(path);
}

bool DictionaryMergeWindow::merge() {
  // An empty field stays empty instead of going through JoinPath, so the check below can recognise
  // it.
  auto pathOf = [this](QLineEdit* e) {
    const std::string p = e->text().trimmed().toStdString();
    return p.empty() ? p : JoinPath(ws_.homeDir, p);
  };
  const std::string mainPath = pathOf(main_), supplementPath = pathOf(supplement_),
                    combinedPath = pathOf(combined_);
  if (mainPath.empty() || supplementPath.empty() || combinedPath.empty()) {
    ws_.shell->message(MessageKind::Warning,
                       "Укажите основной словарь, словарь-дополнение и объединенный словарь");
    return false;
  }
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  MergeOptions options;
  // Skip is tested first, then Ask; with neither checked, all duplicates are added.
  options.duplicates = skip_->isChecked()  ? DuplicatePolicy::Skip
                       : ask_->isChecked() ? DuplicatePolicy::Ask
                                           : DuplicatePolicy::AddAll;
  // The word comes in the alphabet's code page and must become UTF-8 before it is joined to the
  // message text.
  options.askAdd = [this, cp](const std::string& word) {
    return ws_.shell->ask("Слово «" + ToUtf8(word, cp) +
                          "» уже есть в основном словаре. Добавить?");
  };
  options.progress = [this](int p) {
    progress_->setValue(p);
    // The merge runs inside this click handler, so events are pumped here to let the bar repaint.
    // User input is held back, or a second click could start another merge within this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const MergeResult r =
      MergeDictionaries(mainPath, supplementPath, combinedPath, ws_.alphabet, options);
  if (!r.ok) {
    ws_.shell->message(MessageKind::Error, "Словари не соединены: " + r.error);
    return false;
  }
  std::string text = "Словари соединены: " + std::to_string(r.written) + " строк записано в «" +
                     combinedPath + "»";
  // Both remarks appear only when they have something to count, so front() is never called on an
  // empty list.
  if (r.skipped > 0) text += "; не добавлено одинаковых: " + std::to_string(r.skipped);
  if (!r.badLines.empty())
    text += "; пропущено строк без слова на букву алфавита: " + std::to_string(r.badLines.size()) +
            " (первая: " + r.badLines.front() + ")";
  ws_.shell->message(MessageKind::Information, text);
  return true;
}

}  // namespace zg
