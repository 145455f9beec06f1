/*
 * Shows the shared DefinitionRows in a table and passes clicks and finished edits on as signals,
 * without changing the row texts itself. Data flows one way through sync(), which compares the
 * rows with the copy it last painted and refills the table only on a difference. The visible flag
 * goes both ways: sync() applies it to the window, and closing the window clears it. The item
 * delegate asks the window which cells may open an editor and with what text, so an edit reaches
 * the table only when the rows have changed and sync() runs again.
 */
#include "ui/definitions_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt_text.h"
#include "words/definition_list.h"

namespace zg {

namespace {

// The same key is read in the constructor and written on each toggle; renaming it would drop the
// choice users have already stored.
constexpr const char* kAddToDictionaryKey = "definitions/addEditedToDictionary";

// Opens an editor only on a definition, fills it with the definition alone and hands the
// finished text to the window, which rebuilds its rows from the list; the table's own item is
// never written.
class DefinitionDelegate final : public QStyledItemDelegate {
 public:
  // The window is also the QObject parent, so it destroys the delegate and window_ stays valid for
  // the delegate's whole life. The table does not take ownership of it.
  explicit DefinitionDelegate(DefinitionsWindow* window)
      : QStyledItemDelegate(window), window_(window) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    // A null editor makes the view open nothing, which is how the table-wide edit triggers end up
    // working on definition cells alone.
    if (!window_->editableCell(index.row(), index.column())) return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setObjectName("DefinitionEditor");
    editor->setMaxLength(kMaxDefinitionLength);
    editor->setFont(option.font);
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(window_->definitionOf(index.row()));
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    // Text and row are captured by value below, because the editor and the model index may be gone
    // when the queued call runs.
    const QString text = static_cast<QLineEdit*>(editor)->text();
    // Leaving the cell with the text unchanged emits nothing.
    if (text == window_->definitionOf(index.row())) return;
    // The rows are rebuilt from the list when it changes: only after the editor has closed.
    QMetaObject::invokeMethod(
        window_, [w = window_, row = index.row(), text] { emit w->definitionEdited(row, text); },
        Qt::QueuedConnection);
  }

 private:
  DefinitionsWindow* window_;
};

}  // namespace

DefinitionsWindow::DefinitionsWindow(DefinitionRows& rows, QWidget* parent)
    : ToolWindow("TForm6", "Определения", 640, 420, parent, Placement::BottomRight), rows_(rows) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  grid_ = new QTableWidget(kRows, 2, this);
  grid_->setObjectName("StringGrid1");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid_->horizontalHeader()->setDefaultSectionSize(100);
  grid_->setColumnWidth(1, 500);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  grid_->setItemDelegate(new DefinitionDelegate(this));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setWordWrap(false);
  layout->addWidget(grid_);
  addToDictionary_ = new QCheckBox(Qs("Вносить исправленные определения в словарь"), this);
  addToDictionary_->setObjectName("CheckBoxAddToDictionary");
  addToDictionary_->setToolTip(
      Qs("Определение, исправленное в этом окне, добавляется строкой в основной словарь "
         "рядом с другими толкованиями слова, и следующие задания его предложат"));
  // Set before the connection below, so restoring the stored state does not write it back.
  addToDictionary_->setChecked(QSettings().value(kAddToDictionaryKey, false).toBool());
  connect(addToDictionary_, &QCheckBox::toggled, this,
          [](bool on) { QSettings().setValue(kAddToDictionaryKey, on); });
  auto* foot = new QHBoxLayout;
  foot->setContentsMargins(6, 2, 6, 4);
  foot->addWidget(addToDictionary_);
  foot->addStretch();
  layout->addLayout(foot);

  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) {
            // A double click on a definition edits it; on the marks it toggles the picture.
            if (!editableCell(row, column)) emit rowDoubleClicked(row);
          });
}

bool DefinitionsWindow::addsToDictionary() const {
  return addToDictionary_->isChecked();
}

bool DefinitionsWindow::editableCell(int row, int column) const {
  // The table has at least kRows rows while entryOfRow may be shorter, so clicks on blank rows
  // arrive here. With 12 elements, row 12 is refused before it is used as an index.
  if (column != rows_.textColumn() || row < 0 || row >= static_cast<int>(rows_.entryOfRow.size()))
    return false;
  return rows_.entryOfRow[static_cast<size_t>(row)] > 0;
}

void DefinitionsWindow::sync() {
  // The rows change only when a build ran; rebuilding 500 rows at every command would flicker.
  if (rows_.rows != shownRows_ || rows_.columnCount != shownColumns_ ||
      rows_.columnWidths != shownWidths_) {
    shownRows_ = rows_.rows;
    shownColumns_ = rows_.columnCount;
    shownWidths_ = rows_.columnWidths;
    // Bounds the index used below into columnWidths and into each row's array; a count of 0 still
    // gives one column.
    int columns = std::clamp(rows_.columnCount, 1, DefinitionRows::kMaxColumns);
    // Deletes the old items, so a cell whose new text is empty needs no item to appear blank.
    grid_->clearContents();
    grid_->setColumnCount(columns);
    // 30 rows still give a table of 500, and 620 rows enlarge it to 620.
    grid_->setRowCount(std::max<int>(kRows, static_cast<int>(rows_.rows.size())));
    for (int c = 0; c < columns; ++c) grid_->setColumnWidth(c, rows_.columnWidths[c]);
    for (size_t r = 0; r < rows_.rows.size(); ++r) {
      for (int c = 0; c < columns; ++c) {
        const std::string& text = rows_.rows[r][c];
        if (!text.empty()) grid_->setItem(static_cast<int>(r), c, new QTableWidgetItem(Qs(text)));
      }
    }
  }
  // Outside the comparison above, because visibility can change while the rows stay the same.
  if (rows_.visible != isVisible()) setVisible(rows_.visible);
}

void DefinitionsWindow::closeEvent(QCloseEvent* event) {
  rows_.visible = false;
  ToolWindow::closeEvent(event);
}

}  // namespace zg
