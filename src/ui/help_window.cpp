/*
 * Shows the local HTML manual in a text browser under a small toolbar wired straight to the
 * browser's own navigation slots; openContents either loads the page or puts a notice in its
 * place.
 */
#include "ui/help_window.h"

#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "base/textfile.h"
#include "ui/qt_text.h"

namespace zg {

// The platform adds the program's name to the caption.
HelpWindow::HelpWindow(QWidget* parent) : ToolWindow("HelpForm", "Помощь", 760, 620, parent) {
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
}

bool HelpWindow::openContents(const std::string& homeDir) {
  std::string path = JoinPath(homeDir, "help/index.html");
  if (!FileExists(path)) {
    // The path goes into markup, so it is escaped; a folder name with "&" or "<" would otherwise
    // be read as HTML.
    browser_->setHtml(Qs("<p>Файл справки не найден: ") + Qs(path).toHtmlEscaped() + "</p>");
    return false;
  }
  browser_->setSource(QUrl::fromLocalFile(Qs(path)));
  return true;
}

}  // namespace zg
