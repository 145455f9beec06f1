/*
 * Lets the user pick one dictionary line for a slot and adjust its definition first.
 * showAlternatives sets the code page and levels and calls setLines, which fills lines_ and three
 * lists that share one row numbering. Selecting a row copies its definition into the memo,
 * memoChanged writes edits back to lines_ and the lists, and accept copies the line into chosen_
 * and signals. The filling_ flag is raised around changes made by code, so the handlers react to
 * the user only.
 */
#include "ui/alternatives_window.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace zg {

AlternativesWindow::AlternativesWindow(QWidget* parent)
    : ToolWindow("TForm8", "Альтернативный выбор", 560, 420, parent) {
  setWindowFlag(Qt::Dialog, true);
  QFont tahoma("Tahoma");
  tahoma.setPixelSize(14);
  setFont(tahoma);

  auto* layout = new QVBoxLayout(this);
  slot_ = new QLabel(this);
  slot_->setObjectName("SlotText");
  layout->addWidget(slot_);
  current_ = new QLabel(this);
  current_->setObjectName("StaticText1");
  current_->setWordWrap(true);
  current_->setFrameShape(QFrame::StyledPanel);
  current_->setMinimumHeight(36);
  layout->addWidget(current_);
  // This label is in no layout and stays hidden; accept still puts the stored form of the chosen
  // word in it.
  stored_ = new QLabel(this);
  stored_->setObjectName("StaticText2");
  stored_->hide();

  auto* levelRow = new QHBoxLayout;
  levelRow->addWidget(new QLabel(Qs("Уровни сложности от"), this));
  levelLow_ = new QSpinBox(this);
  levelLow_->setObjectName("LevelLow");
  levelLow_->setRange(1, 5);
  levelRow->addWidget(levelLow_);
  levelRow->addWidget(new QLabel(Qs("до"), this));
  levelHigh_ = new QSpinBox(this);
  levelHigh_->setObjectName("LevelHigh");
  levelHigh_->setRange(1, 5);
  levelRow->addWidget(levelHigh_);
  levelRow->addStretch(1);
  count_ = new QLabel(this);
  count_->setObjectName("LineCount");
  levelRow->addWidget(count_);
  layout->addLayout(levelRow);

  list1_ = new QListWidget(this);
  list1_->setObjectName("ListBox1");
  list1_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list1_, 3);
  list2_ = new QListWidget(this);
  list2_->setObjectName("ListBox2");
  list2_->hide();
  list3_ = new QListWidget(this);
  list3_->setObjectName("ListBox3");
  list3_->hide();

  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("Memo1");
  memo_->setPlaceholderText(Qs("Определение выбранного слова; его можно исправить"));
  layout->addWidget(memo_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(Qs("ОК"), this);
  ok_->setObjectName("Button1");
  ok_->setDefault(true);
  cancel_ = new QPushButton(Qs("Отмена"), this);
  cancel_->setObjectName("Button2");
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  // A line is chosen by selecting it (click, arrow keys); the current row the list takes by
  // itself when it gets the focus is no choice, so "ОК" stays disabled until the user picks one.
  connect(list1_, &QListWidget::itemSelectionChanged, this, [this] { select(selectedRow()); });
  connect(list1_, &QListWidget::itemDoubleClicked, this, &AlternativesWindow::accept);
  connect(memo_, &QPlainTextEdit::textChanged, this, &AlternativesWindow::memoChanged);
  connect(ok_, &QPushButton::clicked, this, &AlternativesWindow::accept);
  connect(cancel_, &QPushButton::clicked, this, &AlternativesWindow::cancel);
  for (QSpinBox* box : {levelLow_, levelHigh_})
    connect(box, &QSpinBox::valueChanged, this, [this, box] {
      if (filling_) return;
      // The two ends never cross: the one not moved follows.
      QSignalBlocker a(levelLow_), b(levelHigh_);
      if (levelLow_->value() > levelHigh_->value()) (box == levelLow_ ? levelHigh_ : levelLow_)->setValue(box->value());
      emit levelsChanged(levels());
    });
}

LevelRange AlternativesWindow::levels() const { return {levelLow_->value(), levelHigh_->value()}; }

void AlternativesWindow::showAlternatives(const QString& slotText, const Alternatives& alternatives,
                                          LevelRange levels, CodePage codePage) {
  // The code page must be set before setLines and FromCore run, since both convert with cp_.
  cp_ = codePage;
  chosen_.reset();
  // Without the flag, going from 1-2 to 4-5 would first pull the high end to 4 and emit
  // levelsChanged for a range nobody chose.
  filling_ = true;
  levelLow_->setValue(levels.low);
  levelHigh_->setValue(levels.high);
  filling_ = false;
  slot_->setText(slotText);
  current_->setText(FromCore(alternatives.currentText, cp_));
  setLines(alternatives);
  show();
  raise();
  activateWindow();
  list1_->setFocus();
}

void AlternativesWindow::setLines(const Alternatives& alternatives) {
  // Clearing the lists and the memo fires their change signals; the flag keeps those from being
  // taken for a selection or an edit.
  filling_ = true;
  lines_ = alternatives.lines;
  list1_->clear();
  list2_->clear();
  list3_->clear();
  memo_->clear();
  // Each pass adds one item to each list, so row i of all three lists belongs to lines_[i].
  // Sorting or filtering one list alone would pair words with the wrong definitions.
  for (const AlternativeLine& l : lines_) {
    auto* item = new QListWidgetItem(FromCore(l.rawWord, cp_), list1_);
    item->setToolTip(FromCore(l.definition, cp_));
    // The lines of the word the slot holds now stand out.
    if (l.current) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
    list2_->addItem(FromCore(l.definition, cp_));
    list3_->addItem(FromCore(l.word, cp_));
  }
  list1_->setCurrentRow(-1);
  ok_->setEnabled(false);
  count_->setText(Qs("Подходящих строк: ") + QString::number(lines_.size()));
  filling_ = false;
}

int AlternativesWindow::selectedRow() const {
  const QList<QListWidgetItem*> items = list1_->selectedItems();
  return items.isEmpty() ? -1 : list1_->row(items.front());
}

void AlternativesWindow::select(int row) {
  if (filling_ || row < 0 || row >= static_cast<int>(lines_.size())) return;
  ok_->setEnabled(true);
  // Putting the text into the memo fires textChanged, which must not mark the line as edited.
  filling_ = true;
  memo_->setPlainText(list2_->item(row)->text());
  filling_ = false;
}

void AlternativesWindow::memoChanged() {
  if (filling_) return;
  ok_->setEnabled(true);
  const int row = selectedRow();
  if (row < 0 || row >= static_cast<int>(lines_.size())) return;  // nothing selected: nothing stored
  // The lines of the memo joined without separators, as one definition.
  QString text = memo_->toPlainText();
  text.remove('\r');
  text.remove('\n');
  AlternativeLine& line = lines_[static_cast<size_t>(row)];
  // The limit counts bytes of the converted string, not characters of the memo. The memo itself
  // keeps the longer text, while the line and the lists hold the cut one.
  std::string definition = ToCore(text, cp_).substr(0, kMaxDefinitionLength);
  // An unchanged definition leaves the edited mark alone. Once set, the mark stays even if the
  // user types the old wording back.
  if (definition == line.definition) return;
  line.definition = std::move(definition);
  line.edited = true;
  list2_->item(row)->setText(FromCore(line.definition, cp_));
  list1_->item(row)->setToolTip(list2_->item(row)->text());
}

void AlternativesWindow::accept() {
  const int row = selectedRow();
  if (row < 0 || row >= static_cast<int>(lines_.size())) return;
  const AlternativeLine& line = lines_[static_cast<size_t>(row)];
  current_->setText(FromCore(line.rawWord + "  " + line.definition, cp_));
  stored_->setText(list3_->item(row)->text());
  // A copy is stored, so refilling lines_ later does not alter the choice. It must be in place
  // before accepted is emitted, because the receiver may read chosen() at once.
  chosen_ = line;
  // The row is still selected here, so clearing the memo without the flag would store an empty
  // definition in that line.
  filling_ = true;
  memo_->clear();
  filling_ = false;
  hide();
  emit accepted();
}

void AlternativesWindow::cancel() {
  // An earlier choice is dropped as well, and accepted is not emitted. Edits already written to
  // lines_ stay there until setLines replaces them.
  chosen_.reset();
  filling_ = true;
  memo_->clear();
  filling_ = false;
  hide();
}

}  // namespace zg
