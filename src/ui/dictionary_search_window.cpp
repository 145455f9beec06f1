/*
 * Searches the main dictionary by a mask and a level and lists the hits in a three-column table.
 * Both the button and Enter in the mask field lead to search(), which converts the typed text to
 * the alphabet's code page, calls SearchDictionary and converts the hits back for display. The
 * table is reset at the start of each search, so an early return leaves it empty.
 */
#include "ui/dictionary_search_window.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "dictionary/dictionary_search.h"
#include "fill/workspace.h"
#include "ui/qt_text.h"

namespace zg {

DictionarySearchWindow::DictionarySearchWindow(Workspace& ws, QWidget* parent)
    : ToolWindow("TSearchForm", "Поиск", 860, 420, parent), ws_(ws) {
  auto* grid = new QGridLayout(this);
  results_ = new QTableWidget(1, 3, this);
  results_->setObjectName("StringGrid2");
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->setSelectionBehavior(QAbstractItemView::SelectRows);
  results_->verticalHeader()->hide();
  results_->horizontalHeader()->hide();
  results_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  results_->verticalHeader()->setDefaultSectionSize(results_->fontMetrics().height() + 4);
  // Room for two digits in the current font plus 8 pixels, but at least 15: digits 14 pixels wide
  // give 22, digits 6 wide give 15.
  results_->setColumnWidth(0, std::max(15, results_->fontMetrics().horizontalAdvance("55") + 8));
  results_->setColumnWidth(1, 140);
  results_->setColumnWidth(2, 700);
  grid->addWidget(results_, 0, 0, 1, 4);

  grid->addWidget(new QLabel(Qs("Маска"), this), 1, 0);
  mask_ = new QLineEdit(this);
  mask_->setObjectName("Edit3");
  mask_->setMaxLength(kMaxMaskLength);
  grid->addWidget(mask_, 2, 0);
  grid->addWidget(new QLabel(Qs("Уровень"), this), 1, 1);
  level_ = new QSpinBox(this);
  level_->setObjectName("RzNumericEdit1");
  // The range must stay within one digit, because search() passes the level as a single character.
  level_->setRange(0, 5);
  level_->setValue(0);
  grid->addWidget(level_, 2, 1);
  auto* go = new QPushButton(Qs("Искать"), this);
  go->setObjectName("Button1");
  go->setDefault(true);
  grid->addWidget(go, 2, 2);
  count_ = new QLabel(Qs("Количество найденных слов"), this);
  count_->setObjectName("Label2");
  grid->addWidget(count_, 2, 3);
  grid->setColumnStretch(3, 1);
  connect(go, &QPushButton::clicked, this, &DictionarySearchWindow::search);
  connect(mask_, &QLineEdit::returnPressed, this, &DictionarySearchWindow::search);
}

void DictionarySearchWindow::search() {
  results_->clearContents();
  results_->setRowCount(1);
  const CodePage cp = CodePageOfLanguage(ws_.alphabet.language);
  const QString typed = mask_->text();
  if (typed.isEmpty() || typed.size() > kMaxMaskLength) return;
  // The level travels as a digit character: 3 in the spin box becomes '3'.
  const SearchResult r = SearchDictionary(ws_.dictionaryPath, ws_.alphabet, ToCore(typed, cp),
                                          static_cast<char>('0' + level_->value()));
  if (r.refused) {
    mask_->clear();
    return;
  }
  // The field takes the mask as the search returned it, even when the dictionary turns out to be
  // missing.
  mask_->setText(FromCore(r.mask, cp));
  if (r.missing) {
    ws_.shell->message(MessageKind::Error,
                       "Основной словарь не найден (" + ws_.dictionaryPath + ")");
    return;
  }
  // The grid keeps one empty row at its end.
  results_->setRowCount(static_cast<int>(r.hits.size()) + 1);
  // Three hits make four rows: 0 to 2 are filled here and row 3 stays empty. The table owns the
  // items and deletes them at the next clearContents().
  for (int i = 0; i < static_cast<int>(r.hits.size()); ++i) {
    const SearchHit& h = r.hits[i];
    results_->setItem(i, 0, new QTableWidgetItem(FromCore(h.level, cp)));
    results_->setItem(i, 1, new QTableWidgetItem(FromCore(h.word, cp)));
    results_->setItem(i, 2, new QTableWidgetItem(FromCore(h.definition, cp)));
  }
  count_->setText(Qs("Количество найденных слов    ") + QString::number(r.hits.size()));
}

}  // namespace zg
