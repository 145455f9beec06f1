/*
 * Opens the grid files of one folder in name order, shows the print preview for them and saves the
 * window and, at a larger zoom, its image widget. Each grid replaces the one in the workspace, so
 * whatever puzzle the caller had there is gone afterwards. A grid that fails at some step clears
 * ok and the loop goes on with the next file.
 */
#include "app/preview_scenes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "fill/workspace.h"
#include "ui/main_window.h"
#include "ui/preview_window.h"

namespace zg::scenes {

bool PreviewPictures(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir) {
  auto settle = [&] {
    for (int i = 0; i < 8; ++i) app.processEvents();
  };
  bool ok = true;
  // Grabs after settling, so a zoom or resize made just before the call is already painted.
  auto save = [&](QWidget* widget, const QString& name) {
    settle();
    const QString path = QDir(dir).filePath(name + ".png");
    const bool written = widget->grab().save(path);
    std::printf("%s %s\n", written ? "wrote" : "cannot write", path.toLocal8Bit().constData());
    ok = ok && written;
  };
  const QDir grids(QDir(QString::fromStdString(ws.homeDir)).filePath("preview-grids"));
  const QStringList files = grids.entryList({"*.cro"}, QDir::Files, QDir::Name);
  // An empty or absent folder gives a message but still returns true.
  if (files.isEmpty()) std::printf("no grid files in %s\n", grids.path().toLocal8Bit().constData());
  for (const QString& file : files) {
    const std::string path = grids.filePath(file).toStdString();
    const bool opened = main.openGrid(path);
    std::printf("open %s: %s, type %s\n", path.c_str(), opened ? "ok" : "FAILED", ws.grid.GridType.c_str());
    QAction* preview = main.action("WMFPreview");
    if (!opened || !preview || !preview->isEnabled()) {
      std::printf("  Просмотр is not enabled\n");
      ok = false;
      continue;
    }
    main.runCommand("WMFPreview");
    settle();
    auto* window = qobject_cast<PreviewWindow*>(main.findChild<QWidget*>("TPreviewForm"));
    // Fallback for a preview that is not a child of the main window; the test on window keeps the
    // first match.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!window && w->objectName() == "TPreviewForm") window = qobject_cast<PreviewWindow*>(w);
    if (!window || !window->isVisible()) {
      std::printf("  the preview did not show\n");
      ok = false;
      continue;
    }
    const QString name = "preview-" + QFileInfo(file).completeBaseName();
    window->resize(900, 800);
    save(window, name);
    // Two left clicks: 100 %, the picture at its nominal size, as it prints.
    window->zoomClick(Qt::LeftButton);
    window->zoomClick(Qt::LeftButton);
    std::printf("  zoom %s\n", window->statusText().toLocal8Bit().constData());
    if (QWidget* image = window->findChild<QWidget*>("Image1")) save(image, name + "-100");
    // Two steps back for the two steps in, before the window is hidden and the next grid is shown.
    window->zoomClick(Qt::RightButton);
    window->zoomClick(Qt::RightButton);
    window->hide();
  }
  return ok;
}

}  // namespace zg::scenes
