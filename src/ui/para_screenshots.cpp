/*
 * Shows a parameters window, steps through its tabs and saves a grab of each as a numbered PNG.
 */
#include "ui/para_screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>

#include "ui/parameters_window.h"

namespace zg {

int SaveParaFormScreenshots(Workspace& ws, const QString& dir) {
  QDir().mkpath(dir);
  ParametersWindow form(ws);
  form.show();
  QApplication::processEvents();
  int written = 0;
  for (int page = 0; page < form.pages()->count(); ++page) {
    form.pages()->setCurrentIndex(page);
    // Pending layout and paint events must run first, or the grab could miss the page switch.
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(QString("params-%1.png").arg(page + 1));
    if (form.grab().save(path)) ++written;
  }
  return written;
}

}  // namespace zg
