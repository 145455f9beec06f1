/*
 * Loads the main dictionary under the current word settings and shows it letter by letter, with
 * word counts by length. showDictionary() fills the workspace's store and then drives the tabs,
 * the listing and the counts; a tab click later lists another letter from the same path. For a
 * fillword, clicks move words into and out of the chosen list, which lives in the workspace, and
 * the lower table is rebuilt from it after each change.
 */
#include "ui/dictionary_viewer_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "base/textfile.h"
#include "dictionary/dictionary_line.h"
#include "dictionary/loader.h"
#include "fill/workspace.h"
#include "ui/qt_text.h"

namespace zg {

namespace {

// Number endings of the count labels' object names, one for each length from 2 to 15. The
// numbering jumps from 30 to 33, so it can't be computed: length 14 takes index 12, which is
// StaticText33.
constexpr int kCountControls[] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 33, 34};

QTableWidget* MakeGrid(const char* name, QWidget* parent) {
  auto* grid = new QTableWidget(0, 2, parent);
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels({Qs("Слово"), Qs("Толкование")});
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(18);
  grid->setColumnWidth(0, 150);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  return grid;
}

// Picks the file name in order: the workspace's path, then the startup Edit10, then wordswin.dct.
// The result is joined to the home folder in each case.
std::string DictionaryFile(const Workspace& ws) {
  std::string name = ws.dictionaryPath;
  if (name.empty()) name = ws.startup.Edit10.empty() ? "wordswin.dct" : ws.startup.Edit10;
  return JoinPath(ws.homeDir, name);
}

}  // namespace

DictionaryViewerWindow::DictionaryViewerWindow(Workspace& ws, QWidget* parent)
    : ToolWindow("TSlovarBase", "Словарь", 644, 538, parent), ws_(ws) {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabControl1");
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  layout->addWidget(tabs_);
  words_ = MakeGrid("StringGrid1", this);
  layout->addWidget(words_, 3);

  auto* counts = new QGridLayout;
  counts->addWidget(new QLabel(Qs("Длина слова"), this), 0, 0);
  counts->addWidget(new QLabel(Qs("Количество слов"), this), 1, 0);
  // Column 0 holds the captions, so a length goes to column length - 1, while its label lands in
  // counts_ at length - 2. Length 2 is thus column 1 and index 0; showCounts() relies on the same
  // offset.
  for (int length = 2; length <= 15; ++length) {
    auto* header = new QLabel(QString::number(length), this);
    header->setAlignment(Qt::AlignCenter);
    counts->addWidget(header, 0, length - 1);
    auto* count = new QLabel(QStringLiteral("0"), this);
    count->setObjectName(QStringLiteral("StaticText%1").arg(kCountControls[length - 2]));
    count->setAlignment(Qt::AlignCenter);
    counts->addWidget(count, 1, length - 1);
    counts_.push_back(count);
  }
  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(new QLabel(Qs("Общее количество слов"), this));
  total_ = new QLabel(QStringLiteral("0"), this);
  total_->setObjectName("StaticText4");
  totalRow->addWidget(total_);
  totalRow->addStretch();
  layout->addLayout(counts);
  layout->addLayout(totalRow);

  // The chosen words and their figures share one parent widget, so that showDictionary() can show
  // or hide them together.
  chosenPanel_ = new QWidget(this);
  auto* chosenLayout = new QVBoxLayout(chosenPanel_);
  chosenLayout->setContentsMargins(0, 0, 0, 0);
  chosen_ = MakeGrid("StringGrid2", chosenPanel_);
  chosenLayout->addWidget(chosen_);
  auto* figures = new QHBoxLayout;
  figures->addWidget(new QLabel(Qs("Количество букв в словах"), chosenPanel_));
  letters_ = new QLabel(QStringLiteral("0"), chosenPanel_);
  letters_->setObjectName("Label2");
  figures->addWidget(letters_);
  figures->addSpacing(24);
  figures->addWidget(new QLabel(Qs("Количество клеток в сетке"), chosenPanel_));
  cells_ = new QLabel(QStringLiteral("0"), chosenPanel_);
  cells_->setObjectName("Label4");
  figures->addWidget(cells_);
  figures->addStretch();
  chosenLayout->addLayout(figures);
  layout->addWidget(chosenPanel_, 2);
  chosenPanel_->hide();

  // Reacts to a click on the tab already current too, and not to a tab change made by code. The
  // index is -1 when the click misses the tabs.
  connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index >= 0) listLetter(index, true);
  });
  connect(words_, &QTableWidget::cellClicked, this, [this](int row, int) { chooseRow(row); });
  connect(chosen_, &QTableWidget::cellClicked, this,
          [this](int row, int) { removeChosenRow(row); });
  refreshChosen();
}

void DictionaryViewerWindow::setUpTabs() {
  const Alphabet& a = ws_.alphabet;
  if (tabs_->count() == a.count) return;
  const CodePage cp = CodePageOfLanguage(a.language);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  // Letters are numbered from 1 and tabs from 0, so letter k sits on tab k - 1. Each capital is a
  // single byte in the alphabet's code page.
  for (int k = 1; k <= a.count; ++k)
    tabs_->addTab(FromCore(std::string(1, static_cast<char>(a.capitalAt(k))), cp));
  tabs_->setMinimumHeight(tabs_->sizeHint().height());
  tabs_->updateGeometry();
}

void DictionaryViewerWindow::showDictionary() {
  const bool fillword = ws_.grid.GridType == gridtype::kFillword;
  chosenPanel_->setVisible(fillword);
  const std::string path = DictionaryFile(ws_);
  setWindowTitle(Qs("Словарь - " + std::filesystem::path(path).filename().string()));

  // The startup values are brought up to date from the settings and the store is emptied before
  // the load, so words of an earlier load don't mix with the new ones.
  ws_.startup.TrackBar1 = ws_.settings.range("TrackBar1");
  ws_.startup.Edit1 = ws_.settings.text("Edit1");
  ws_.startup.Edit2 = ws_.settings.text("Edit2");
  ws_.startup.Edit3 = ws_.settings.text("Edit3");
  ws_.store.clear();
  DictionaryContext load{ws_.store,  ws_.settings, ws_.alphabet, ws_.blacklist,
                         *ws_.shell, ws_.status,   path};
  const LoadResult loaded = LoadDictionary(load, true);
  if (loaded == LoadResult::FileMissing) {
    ws_.shell->message(MessageKind::Error, "Основной словарь не найден: " + path);
    return;
  }
  // Must be set before listLetter(), which does nothing while this path is empty. A missing file
  // returns above and leaves the former path in place.
  listedPath_ = path;
  setUpTabs();
  const int index = tabs_->currentIndex() < 0 ? 0 : tabs_->currentIndex();
  listLetter(index, false);
  showCounts();
  refreshChosen();
  show();
  // After show: the first showing places the window and gives it its remembered size.
  resize(width(), fillword ? 565 : 382);
  raise();
}

// Fills the word table for one tab. The request takes the letter number from 1, so tab 0 asks for
// letter 1. rows_ and the table keep the same order, which lets chooseRow() use the clicked row as
// an index.
void DictionaryViewerWindow::listLetter(int index, bool fromTab) {
  if (listedPath_.empty()) return;
  ListingRequest request{listedPath_, index + 1, fromTab ? 10 : 15};
  ListDictionaryLetter(request, ws_.store, ws_.settings, ws_.alphabet, rows_);
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  words_->clearContents();
  // A letter without words shows one empty row.
  words_->setRowCount(std::max<int>(1, static_cast<int>(rows_.size())));
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    words_->setItem(r, 0, new QTableWidgetItem(FromCore(rows_[r].rawWord, cp)));
    words_->setItem(r, 1, new QTableWidgetItem(FromCore(rows_[r].definition, cp)));
  }
}

// The store's counts are indexed by the length itself, the labels by length - 2. The total covers
// lengths 2 to 15 only.
void DictionaryViewerWindow::showCounts() {
  int total = 0;
  for (int length = 2; length <= 15; ++length) {
    counts_[length - 2]->setText(QString::number(ws_.store.counts[length]));
    total += ws_.store.counts[length];
  }
  total_->setText(QString::number(total));
}

void DictionaryViewerWindow::chooseRow(int row) {
  if (ws_.grid.GridType != gridtype::kFillword) return;
  // Also stops a click on the empty row of a letter without words: the table has row 0 then, but
  // rows_ is empty.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // Works on a copy without the quotes and with its first letter lowered, so the listing stays as
  // it was. Nothing checks for repeats: clicking a word twice adds it twice.
  ChosenWord w{std::string(UnquotedWord(rows_[row].rawWord)), rows_[row].definition};
  if (!w.word.empty())
    w.word[0] = static_cast<char>(ws_.alphabet.lowerFirst(static_cast<uint8_t>(w.word[0])));
  ws_.fillword.chosen.push_back(std::move(w));
  refreshChosen();
}

void DictionaryViewerWindow::removeChosenRow(int row) {
  auto& list = ws_.fillword.chosen;
  if (row < 0 || row >= static_cast<int>(list.size())) return;  // the empty last row
  // Removal goes by position, so of two equal words only the clicked one disappears.
  list.erase(list.begin() + row);
  refreshChosen();
}

// Rebuilds the table from the workspace list, keeping table row and list index equal for
// removeChosenRow(). Two words give three rows, the last one empty. The letter and cell figures
// are renewed in the same pass.
void DictionaryViewerWindow::refreshChosen() {
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  const auto& list = ws_.fillword.chosen;
  chosen_->clearContents();
  chosen_->setRowCount(static_cast<int>(list.size()) + 1);
  for (int r = 0; r < static_cast<int>(list.size()); ++r) {
    chosen_->setItem(r, 0, new QTableWidgetItem(FromCore(list[r].word, cp)));
    chosen_->setItem(r, 1, new QTableWidgetItem(FromCore(list[r].definition, cp)));
  }
  letters_->setText(QString::number(ChosenLetterCount(ws_.fillword)));
  countCells();
}

// Walks the square of FieldSize by FieldSize cells, with coordinates from 1, and adds 1 for each
// cell whose kind is not zero.
void DictionaryViewerWindow::countCells() {
  const Grid& g = ws_.grid;
  int cells = 0;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) cells += g.CellKind(x, y) != 0;
  cells_->setText(QString::number(cells));
}

void DictionaryViewerWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  countCells();
}

}  // namespace zg
