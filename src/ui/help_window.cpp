#include "ui/help_window.h"

#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "base/textfile.h"
#include "ui/qt_text.h"

namespace zg {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpForm");
  setWindowTitle(Qs("Помощь"));  // the platform adds the program's name
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(this);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenExternalLinks(true);
  bar->addAction(Qs("Содержание"), browser_, &QTextBrowser::home);
  bar->addAction(Qs("Назад"), browser_, &QTextBrowser::backward);
  bar->addAction(Qs("Вперёд"), browser_, &QTextBrowser::forward);
  layout->addWidget(bar);
  layout->addWidget(browser_);
  resize(760, 620);
}

bool HelpWindow::openContents(const std::string& homeDir) {
  std::string path = JoinPath(homeDir, "help/index.html");
  if (!FileExists(path)) {
    browser_->setHtml(Qs("<p>Файл справки не найден: ") + Qs(path).toHtmlEscaped() + "</p>");
    return false;
  }
  browser_->setSource(QUrl::fromLocalFile(Qs(path)));
  return true;
}

}  // namespace zg
