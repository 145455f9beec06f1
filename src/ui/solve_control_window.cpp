/*
 * Mirrors a shared SolveControlState in a small window of fields, a progress bar and a table of
 * word lengths. The constructor creates the widgets, fills in the table's fixed texts in the state
 * if they are absent, and ends with sync(), which copies state to widgets. In the other direction,
 * the two arrow buttons and closing the window write to the state, so that the next sync() does
 * not undo them. The state is held by reference and must outlive the window.
 */
#include "ui/solve_control_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "model/ui_state.h"
#include "ui/qt_text.h"

namespace zg {

namespace {
constexpr int kWidth = 260;
constexpr int kTableRows = 8;
constexpr int kTableColumns = 4;

// With value set, the label becomes a sunken, right-aligned box at least 70 pixels wide; otherwise
// it stays a plain caption.
QLabel* MakeField(QWidget* parent, const char* name, bool value) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  if (value) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(70);
  }
  return label;
}
}  // namespace

SolveControlWindow::SolveControlWindow(SolveControlState& state, QWidget* parent)
    : ToolWindow("TForm4", "контроль решения", kWidth, kShortHeight, parent,
                 Placement::TopRight),
      state_(state),
      width_(std::max(kWidth, captionWidth())) {

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 2);
  layout->setSpacing(2);

  auto* fields = new QGridLayout;
  fields->setVerticalSpacing(1);
  // The index is the link: row i shows labels_[i] beside values_[i], and sync() fills the rows in
  // the order grid parameter, total words, found words, elapsed time. Reordering one list means
  // reordering the others.
  const char* valueNames[4] = {"StaticText1", "StaticText2", "StaticText3", "StaticText5"};
  const char* labelNames[4] = {"StaticText4", "StaticText6", "StaticText7", "StaticText8"};
  for (int i = 0; i < 4; ++i) {
    labels_[i] = MakeField(this, labelNames[i], false);
    values_[i] = MakeField(this, valueNames[i], true);
    fields->addWidget(labels_[i], i, 0);
    fields->addWidget(values_[i], i, 1);
  }
  fields->setColumnStretch(0, 1);
  layout->addLayout(fields);

  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(10);
  layout->addWidget(progress_);

  table_ = new QTableWidget(kTableRows, kTableColumns, this);
  table_->setObjectName("StringGrid1");
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->verticalHeader()->setDefaultSectionSize(17);
  table_->horizontalHeader()->setDefaultSectionSize((kWidth - 20) / kTableColumns);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Each cell gets an item now because sync() uses item(r, c) unchecked, and Qt returns null for a
  // cell that was never set.
  for (int c = 0; c < kTableColumns; ++c)
    for (int r = 0; r < kTableRows; ++r) table_->setItem(r, c, new QTableWidgetItem);
  layout->addWidget(table_, 1);

  auto* buttons = new QHBoxLayout;
  moreButton_ = new QPushButton(Qs("▼"), this);
  moreButton_->setObjectName("BitBtn1");
  lessButton_ = new QPushButton(Qs("▲"), this);
  lessButton_->setObjectName("BitBtn2");
  for (QPushButton* b : {moreButton_, lessButton_}) {
    b->setFixedHeight(12);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  connect(moreButton_, &QPushButton::clicked, this, [this] {
    state_.tall = true;
    setTall(true);
  });
  connect(lessButton_, &QPushButton::clicked, this, [this] {
    state_.tall = false;
    setTall(false);
  });
  // The table's fixed texts belong to the window's definition: the header row and the lengths.
  if (state_.table[0][0].empty()) {
    const char* headers[4] = {"Длина", "Кол-во", "Длина", "Кол-во"};
    for (int c = 0; c < kTableColumns; ++c) state_.table[c][0] = headers[c];
    for (int r = 1; r < kTableRows; ++r) {
      // Rows 1 to 7 give the lengths 2 to 8 in column 0 and 9 to 15 in column 2; columns 1 and 3
      // stay free for the counts.
      state_.table[0][r] = std::to_string(r + 1);
      state_.table[2][r] = std::to_string(r + 8);
    }
  }
  setTall(state_.tall);
  sync();
}

void SolveControlWindow::setTall(bool tall) {
  // The short form shows the four fields only; the tall one adds the table of word lengths.
  moreButton_->setVisible(!tall);
  lessButton_->setVisible(tall);
  table_->setVisible(tall);
  // Width is fixed along with height, so only the arrow buttons or the state change the window's
  // size.
  setFixedSize(width_, tall ? kTallHeight : kShortHeight);
}

void SolveControlWindow::sync() {
  const std::string* values[4] = {&state_.gridParameter, &state_.totalWords, &state_.foundWords,
                                  &state_.elapsed};
  for (int i = 0; i < 4; ++i) {
    labels_[i]->setText(Qs(state_.labels[i]));
    values_[i]->setText(Qs(*values[i]).trimmed());
  }
  // QProgressBar ignores a value outside its range, so 130 would leave the old bar standing;
  // clamped, it shows as 100.
  progress_->setValue(std::clamp(state_.progress, 0, 100));
  // The state's table is indexed column first, while item() takes the row first.
  for (int c = 0; c < kTableColumns; ++c)
    for (int r = 0; r < kTableRows; ++r) table_->item(r, c)->setText(Qs(state_.table[c][r]));
  setTall(state_.tall);
  // Since the constructor also calls sync(), a state already marked visible opens the window
  // during construction.
  if (state_.visible != isVisible()) setVisible(state_.visible);
}

void SolveControlWindow::closeEvent(QCloseEvent* event) {
  state_.visible = false;
  ToolWindow::closeEvent(event);
}

}  // namespace zg
