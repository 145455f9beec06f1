/*
 * Edits a dictionary file one letter group at a time: doc_ holds the lines, model_ presents the
 * current group in the table, and the panel below holds the one entry being added or changed.
 * Three numberings meet here: tab i stands for letter i + 1, and lineOfRow() turns a table row
 * into a line of the document. Edits change doc_ in memory only, and the model must then be reset
 * through refresh() or showLetter() so that the table follows. saveFile() writes the document out
 * and reloads the program's dictionary when that is the file just written.
 */
#include "ui/dictionary_editor_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "fill/workspace.h"
#include "ui/desktop_actions.h"
#include "ui/qt_text.h"

namespace zg {

// The rows of one letter group of the open file: level, sections, word as written and the
// definition, read from the line when a row is painted; one empty row at the end.
class DictionaryGroupModel : public QAbstractTableModel {
 public:
  DictionaryGroupModel(const DictionaryDocument& doc, CodePage cp) : doc_(doc), cp_(cp) {}
  // The letter changes between the begin and end calls because the row count changes with it, and
  // the view must not use old indexes in between.
  void setLetter(int letter) {
    beginResetModel();
    letter_ = letter;
    endResetModel();
  }
  // Edits go straight to the document without row signals, so the view is told afterwards to read
  // everything again. A reset also clears the selection and the current index, so callers that
  // need a row selected must select it again.
  void reset() {
    beginResetModel();
    endResetModel();
  }
  // Gives 0 with no file loaded or a letter out of range, so groupSize() is never asked about a
  // letter the document does not have.
  int groupRows() const {
    return doc_.loaded() && letter_ >= 1 && letter_ <= doc_.letterCount() ? doc_.groupSize(letter_)
                                                                          : 0;
  }
  int lineOfRow(int row) const {
    return row >= 0 && row < groupRows() ? doc_.groupBegin(letter_) + row : -1;
  }
  // A valid parent means a cell, and cells of a flat table have no children. Otherwise a group of
  // 30 lines has 31 rows.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : groupRows() + 1;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : 4;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const int line = lineOfRow(index.row());
    if (line < 0) return QString();
    // Read from the document on every call, so the model holds no copy of the text that could fall
    // behind an edit.
    const EntryFields f = doc_.fields(line);
    switch (index.column()) {
      case 0:
        return FromCore(f.level, cp_);
      case 1:
        return FromCore(f.sections, cp_);
      case 2:
        return FromCore(f.word, cp_);
      default:
        return FromCore(f.definition, cp_);
    }
  }
  // The first two columns get an empty caption; the base class would show their numbers instead.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 2) return Qs("Слово");
    if (section == 3) return Qs("Толкование");
    return QString();
  }

 private:
  // A reference, not a copy: the document has to outlive the model.
  const DictionaryDocument& doc_;
  CodePage cp_;
  int letter_ = 1;
};

namespace {

// The parent owns the button, so the caller only places and connects it.
QToolButton* SpeedButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(Qs(caption));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

DictionaryEditorWindow::DictionaryEditorWindow(Workspace& ws, QWidget* parent)
    : ToolWindow("TSlovarRead", "Редактор словарей", 980, 560, parent), ws_(ws) {
  auto* root = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  auto* file = menu->addMenu(Qs("Файл"));
  file->setObjectName("File1");
  file->addAction(Qs("Загрузить словарь"), this, &DictionaryEditorWindow::chooseFile)
      ->setObjectName("N1");
  auto* save = file->addAction(Qs("Сохранить"), this, [this] {
    if (doc_.loaded()) saveFile(doc_.path());
  });
  save->setObjectName("SaveItem");
  file->addAction(Qs("Сохранить как…"), this, &DictionaryEditorWindow::chooseSaveFile)
      ->setObjectName("SaveAsItem");
  file->addAction(Qs("Выход"), this, &QWidget::close)->setObjectName("N2");
  root->setMenuBar(menu);

  auto* buttons = new QHBoxLayout;
  // The captions keep their leading blanks, where the buttons' glyphs stood.
  auto* add = SpeedButton(this, "SpeedButton1", "      Добавить");
  auto* remove = SpeedButton(this, "SpeedButton2", "      Удалить");
  auto* edit = SpeedButton(this, "SpeedButton3", "Редактировать");
  auto* sort = SpeedButton(this, "SpeedButton4", "Сортировать");
  for (QToolButton* b : {add, remove, edit, sort}) buttons->addWidget(b);
  buttons->addStretch();
  root->addLayout(buttons);
  connect(add, &QToolButton::clicked, this, &DictionaryEditorWindow::addEntry);
  connect(remove, &QToolButton::clicked, this, &DictionaryEditorWindow::deleteEntry);
  connect(edit, &QToolButton::clicked, this, &DictionaryEditorWindow::editEntry);
  connect(sort, &QToolButton::clicked, this, &DictionaryEditorWindow::sortLetter);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabControl1");
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  root->addWidget(tabs_);
  // Qt emits this signal for clicks, not for setCurrentIndex(), so showLetter() can move the tab
  // without being called again from here. A click beside the tabs arrives as -1.
  connect(tabs_, &QTabBar::tabBarClicked, this, [this](int i) {
    if (doc_.loaded() && i >= 0) showLetter(i + 1);
  });

  // Owned by model_ and not by a Qt parent; setModel() does not take ownership either, which is
  // why the destructor has to detach it.
  model_ = std::make_unique<DictionaryGroupModel>(doc_, CodePageOfLanguage(ws_.alphabet.language));
  table_ = new QTableView(this);
  table_->setObjectName("StringGrid1");
  table_->setModel(model_.get());
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With fixed sections no height is computed from a row's contents, so a large group does not
  // have its lines read just for layout.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->verticalHeader()->hide();
  // The columns' own widths; a one-digit level column would hide its header, so they are at
  // least as wide as a digit and its margins.
  const int widths[] = {15, 30, 85, 700};
  for (int c = 0; c < 4; ++c)
    table_->setColumnWidth(c,
                           std::max(widths[c], table_->fontMetrics().horizontalAdvance("55") + 8));
  table_->setColumnWidth(2, 140);
  // On the blank last row lineOfRow() gives -1 and editEntry() returns without opening the panel.
  connect(table_, &QTableView::doubleClicked, this, [this] { editEntry(); });
  root->addWidget(table_, 1);

  auto* panel = new QGridLayout;
  level_ = new QLineEdit(this);
  level_->setObjectName("Edit1");
  level_->setMaxLength(1);
  level_->setFixedWidth(40);
  sections_ = new QLineEdit(this);
  sections_->setObjectName("Edit3");
  sections_->setMaxLength(8);
  sections_->setFixedWidth(80);
  word_ = new QLineEdit(this);
  word_->setObjectName("Edit2");
  definition_ = new QPlainTextEdit(this);
  definition_->setObjectName("Memo1");
  definition_->setFixedHeight(60);
  ok_ = new QPushButton(Qs("OK"), this);
  ok_->setObjectName("OkButton");
  panel->addWidget(new QLabel(Qs("Уровень"), this), 0, 0);
  panel->addWidget(new QLabel(Qs("Раздел"), this), 0, 1);
  panel->addWidget(new QLabel(Qs("Слово"), this), 0, 2);
  panel->addWidget(new QLabel(Qs("Толкование"), this), 0, 3);
  panel->addWidget(level_, 1, 0, Qt::AlignTop);
  panel->addWidget(sections_, 1, 1, Qt::AlignTop);
  panel->addWidget(word_, 1, 2, Qt::AlignTop);
  panel->addWidget(definition_, 1, 3);
  panel->addWidget(ok_, 1, 4, Qt::AlignTop);
  panel->setColumnStretch(3, 1);
  root->addLayout(panel);
  connect(ok_, &QPushButton::clicked, this, &DictionaryEditorWindow::acceptEntry);

  layOutTabs();
  // Has to come after all the panel's fields and the OK button exist, since it fills and disables
  // them.
  setPanel(PanelMode::Off);
}

DictionaryEditorWindow::~DictionaryEditorWindow() {
  // The view goes with its widget; drop the model from it before the model goes.
  table_->setModel(nullptr);
}

void DictionaryEditorWindow::layOutTabs() {
  while (tabs_->count() > 0) tabs_->removeTab(0);
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  // Added in alphabet order from 1, so tab k - 1 stands for letter k; showLetter() and the click
  // handler both rely on this.
  for (int k = 1; k <= ws_.alphabet.count; ++k)
    tabs_->addTab(FromCore(std::string(1, static_cast<char>(ws_.alphabet.capitalAt(k))), cp));
}

// Returns false when saving the pending changes failed as well as when the file could not be
// opened; in both cases the tabs, the title and the panel stay as they were.
bool DictionaryEditorWindow::loadFile(const std::string& path) {
  if (!keepChanges()) return false;
  std::string where;
  switch (doc_.open(path, ws_.alphabet, &where)) {
    case DictionaryDocument::OpenResult::Missing:
      ws_.shell->message(MessageKind::Error, "Не удалось открыть файл «" + path + "»");
      return false;
    case DictionaryDocument::OpenResult::Damaged:
      ws_.shell->message(MessageKind::Error,
                         DamagedDictionaryMessage() + " (" + path + ", " + where + ")");
      return false;
    case DictionaryDocument::OpenResult::Ok:
      break;
  }
  layOutTabs();
  setWindowTitle(Qs("Редактор словарей - ") + QFileInfo(QString::fromStdString(path)).fileName());
  // Closes an entry still open in the panel, whose remembered line belonged to the previous
  // document.
  setPanel(PanelMode::Off);
  tabs_->setCurrentIndex(0);
  // Needed even if letter 1 was already showing: setLetter() resets the model in any case, and
  // that brings the new file's lines into the table.
  showLetter(1);
  return true;
}

bool DictionaryEditorWindow::saveFile(const std::string& path) {
  std::string error;
  // On failure the window title and the program's loaded dictionary are left alone.
  if (!doc_.save(path, error)) {
    ws_.shell->message(MessageKind::Error, "Не удалось записать словарь «" + path + "»: " + error);
    return false;
  }
  setWindowTitle(Qs("Редактор словарей - ") + QFileInfo(QString::fromStdString(path)).fileName());
  // The main dictionary edited here: the program reads it again.
  const std::string main = ws_.dictionaryPath.empty() ? std::string() : ws_.dictionaryPath;
  // Canonical paths make different spellings of one file compare equal. They are empty for a file
  // that does not exist, so the comparison comes after the save, when the written file is there.
  if (!main.empty() && QFileInfo(QString::fromStdString(main)).canonicalFilePath() ==
                           QFileInfo(QString::fromStdString(path)).canonicalFilePath())
    UseDictionary(ws_, main);
  return true;
}

// Keeps letter_, the current tab and the model on the same group; a letter out of range changes
// nothing.
void DictionaryEditorWindow::showLetter(int letter) {
  if (!doc_.loaded() || letter < 1 || letter > doc_.letterCount()) return;
  letter_ = letter;
  if (tabs_->currentIndex() != letter - 1) tabs_->setCurrentIndex(letter - 1);
  model_->setLetter(letter);
  table_->scrollToTop();
}

int DictionaryEditorWindow::lineOfRow(int row) const {
  return model_->lineOfRow(row);
}

// Also makes the row current, which editEntry() and deleteEntry() read. A row of -1 selects
// nothing and scrolls nowhere.
void DictionaryEditorWindow::selectRow(int row) {
  table_->selectRow(row);
  table_->scrollTo(model_->index(row, 0));
}

void DictionaryEditorWindow::refresh() {
  model_->reset();
}

// Fills the fields from f and enables them unless the mode is Off. The mode is kept because
// acceptEntry() chooses by it between adding a line and replacing one.
void DictionaryEditorWindow::setPanel(PanelMode mode, const EntryFields& f) {
  mode_ = mode;
  const bool on = mode != PanelMode::Off;
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  level_->setText(FromCore(f.level, cp));
  sections_->setText(FromCore(f.sections, cp));
  word_->setText(FromCore(f.word, cp));
  definition_->setPlainText(FromCore(f.definition, cp));
  for (QWidget* w : std::initializer_list<QWidget*>{level_, sections_, word_, definition_, ok_})
    w->setEnabled(on);
  if (on) word_->setFocus();
}

// Only opens the panel, with level 1 filled in; the document gets the entry when OK is pressed.
void DictionaryEditorWindow::addEntry() {
  if (!doc_.loaded()) return;
  EntryFields f;
  f.level = "1";
  setPanel(PanelMode::Add, f);
}

void DictionaryEditorWindow::editEntry() {
  const int line = lineOfRow(table_->currentIndex().row());
  if (line < 0) return;
  // Remembered here because the table's selection can move while the panel is open.
  editedLine_ = line;
  setPanel(PanelMode::Edit, doc_.fields(line));
}

void DictionaryEditorWindow::deleteEntry() {
  const int line = lineOfRow(table_->currentIndex().row());
  if (line < 0) return;
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  if (!ws_.shell->ask("Удалить из словаря строку «" + ToUtf8(doc_.fields(line).word, cp) + "»?"))
    return;
  // Taken before refresh(), which clears the current index.
  const int row = table_->currentIndex().row();
  doc_.remove(line);
  // Removing a line shifts the ones after it, so a line number remembered for an open edit could
  // now name another entry.
  setPanel(PanelMode::Off);
  refresh();
  // The selection stays at the same position and so moves to the next entry. After deleting row
  // 29, the last of 30, it falls back to row 28; after deleting the only entry the result is -1
  // and nothing is selected.
  selectRow(std::min(row, model_->groupRows() - 1));
}

void DictionaryEditorWindow::sortLetter() {
  if (!doc_.loaded()) return;
  doc_.sortGroup(letter_);
  refresh();
}

void DictionaryEditorWindow::acceptEntry() {
  if (mode_ == PanelMode::Off) return;
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  EntryFields f;
  f.level = ToCore(level_->text().trimmed(), cp);
  f.sections = ToCore(sections_->text().trimmed(), cp);
  f.word = ToCore(word_->text().trimmed(), cp);
  f.definition = ToCore(definition_->toPlainText().trimmed(), cp);
  // Tested after trimming, so a definition of blanks alone counts as none.
  f.hasDefinition = !f.definition.empty();
  std::string error;
  const int line =
      mode_ == PanelMode::Add ? doc_.add(f, error) : doc_.replace(editedLine_, f, error);
  // The panel stays open with the typed text, so the user can correct it and press OK again.
  if (line < 0) {
    ws_.shell->message(MessageKind::Error, error);
    return;
  }
  setPanel(PanelMode::Off);
  // Show the entry where it now stands.
  int letter = 1;
  while (letter < doc_.letterCount() && doc_.groupBegin(letter + 1) <= line) ++letter;
  showLetter(letter);
  selectRow(line - doc_.groupBegin(letter));
}

// False only when the user agreed to save and the save failed. A refusal returns true, and the
// caller goes on without the changes being written.
bool DictionaryEditorWindow::keepChanges() {
  if (!doc_.loaded() || !doc_.modified()) return true;
  if (ws_.shell->ask("Сохранить изменения в словаре «" + doc_.path() + "»?"))
    return saveFile(doc_.path());
  return true;
}

void DictionaryEditorWindow::closeEvent(QCloseEvent* event) {
  // "Выход" and closing hide the editor; edits not saved are offered for saving first.
  if (doc_.loaded() && doc_.modified() &&
      ws_.shell->ask("Сохранить изменения в словаре «" + doc_.path() + "»?"))
    saveFile(doc_.path());
  event->accept();
}

void DictionaryEditorWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  // Shown: the letter tabs of the current language, unless a file holds the tabs of its own.
  if (!doc_.loaded()) layOutTabs();
}

void DictionaryEditorWindow::chooseFile() {
  const QString home = QString::fromStdString(ws_.homeDir);
  const QString path =
      QFileDialog::getOpenFileName(this, Qs("Загрузить словарь"), home, Qs("Словари (*.dct)"));
  // A cancelled dialog returns an empty path and leaves the open document as it is.
  if (!path.isEmpty()) loadFile(path.toStdString());
}

void DictionaryEditorWindow::chooseSaveFile() {
  if (!doc_.loaded()) return;
  // The dialog itself asks before an existing file is replaced, so saveFile() does not ask again.
  const QString path = QFileDialog::getSaveFileName(
      this, Qs("Сохранить словарь"), QString::fromStdString(doc_.path()), Qs("Словари (*.dct)"));
  if (!path.isEmpty()) saveFile(path.toStdString());
}

}  // namespace zg
