/*
 * Lists proverbs from a file as rows of a one-column, read-only table. appendFile reads the file
 * before it touches the table, so a failed read leaves both the rows and the window's visibility
 * as they were. New rows go below those already present, because nothing here clears the table.
 */
#include "ui/proverbs_window.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/shell.h"
#include "base/textfile.h"
#include "dictionary/word_lists.h"
#include "ui/qt_text.h"

namespace zg {

ProverbsWindow::ProverbsWindow(QWidget* parent)
    : ToolWindow("TVocal", "Пословицы", kColumnWidth + 24, 480, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  grid_ = new QTableWidget(0, 1, this);
  grid_->setObjectName("StringGrid1");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, kColumnWidth);
  grid_->verticalHeader()->setDefaultSectionSize(18);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(grid_);
}

bool ProverbsWindow::appendFile(const std::string& homeDir, Shell& shell, CodePage cp) {
  const std::string path = JoinPath(homeDir, "proverbs.voc");
  std::vector<Proverb> proverbs;
  if (!ReadProverbs(path, proverbs)) {
    shell.message(MessageKind::Error, "Не удалось открыть файл пословиц " + path);
    return false;
  }
  for (const std::string& row : ProverbRows(proverbs)) {
    int r = grid_->rowCount();
    grid_->insertRow(r);
    // The table takes ownership of the item, so it must not be deleted here.
    grid_->setItem(r, 0, new QTableWidgetItem(FromCore(row, cp)));
  }
  show();
  raise();
  return true;
}

}  // namespace zg
