/*
 * Drives the picture viewer, the dialog that adds a picture and the print preview, and saves what
 * they show as PNG files. The windows are opened through their menu actions and then fetched from
 * main.windows(), where a failed cast means there is nothing to shoot. The preview part needs a
 * filled scanword in the workspace, so the caller has to lay out and fill one first; the stars on
 * the definition rows are set before the preview opens. A failed save is remembered in ok and does
 * not stop the later shots.
 */
#include "app/picture_scenes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "base/codepage.h"
#include "base/textfile.h"
#include "fill/workspace.h"
#include "generators/grid_types.h"
#include "render/picture_export.h"
#include "render/question_pictures.h"
#include "ui/main_window.h"
#include "ui/picture_add_window.h"
#include "ui/picture_viewer_window.h"
#include "ui/preview_window.h"
#include "words/picture_base.h"

namespace zg::scenes {

namespace {

void Settle(QApplication& app) {
  for (int i = 0; i < 5; ++i) app.processEvents();
}

// Settles first, so that pending layout and paint events are handled before the path is written.
// Note that the pixmap itself was grabbed by the caller before this call.
bool Save(QApplication& app, const QPixmap& pixmap, const QString& dir, const char* name) {
  Settle(app);
  const QString path = QDir(dir).filePath(QString(name) + ".png");
  const bool written = pixmap.save(path);
  std::fprintf(written ? stdout : stderr, "%s %s\n", written ? "wrote" : "cannot write", path.toLocal8Bit().constData());
  return written;
}

// A missing or disabled action is skipped without a message, so callers test the window they
// expected rather than rely on the command having run.
void Run(MainWindow& main, const char* name) {
  if (QAction* a = main.action(name); a && a->isEnabled()) a->trigger();
}

}  // namespace

bool PictureBaseScenes(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir) {
  bool ok = true;
  auto& w = main.windows();

  Run(main, "N67");
  auto* viewer = qobject_cast<PictureViewerWindow*>(w.pictures.data());
  if (viewer) {
    auto* list = viewer->findChild<QListWidget*>("ListBox1");
    const auto found = list ? list->findItems(QString::fromUtf8("франция"), Qt::MatchExactly) : QList<QListWidgetItem*>{};
    if (!found.isEmpty()) list->setCurrentItem(found[0]);
    ok = Save(app, viewer->grab(), dir, "picture-viewer") && ok;
    viewer->hide();
  }

  Run(main, "N69");
  if (auto* adder = qobject_cast<PictureAddWindow*>(w.pictureAdd.data())) {
    // A flag of the base written out as the file a user would choose.
    PictureBase base;
    std::string error, bytes;
    // k stays -1 when the base cannot be opened, and the dialog is then shot without a chosen
    // file.
    const int k = OpenPictureBase(ws.homeDir, base, error) ? base.index.find(Cp("италия")) : -1;
    if (k >= 0 && base.read(k, bytes, error)) {
      const char* ending = PictureKindOf(bytes) == PictureKind::Png ? ".png" : ".svg";
      const std::string path = QDir(QDir::tempPath()).filePath("Италия").toStdString() + ending;
      if (WriteFileAtomic(path, bytes, &error)) {
        adder->chooseFile(QString::fromStdString(path));
        QDir().remove(QString::fromStdString(path));
      }
    }
    ok = Save(app, adder->grab(), dir, "picture-add") && ok;
    adder->hide();
  }

  // Not a failure: the viewer and dialog results so far are returned, and the preview shots are
  // left out.
  if (ws.grid.GridType != gridtype::kScan || !ws.grid.GridFilled) {
    std::printf("  no filled scanword: no preview with pictures\n");
    return ok;
  }
  // Every answer the definitions window marks as having a picture gets the "*" that lets the
  // printed puzzle show it (a double click on its row).
  int marked = 0;
  // Column 1 tells that a picture exists, column 0 that it is already chosen. The call below is a
  // toggle, so rows already starred are passed over rather than switched off.
  for (int row = 0; row < static_cast<int>(ws.definitionsWindow.rows.size()); ++row)
    if (ws.definitionsWindow.rows[static_cast<size_t>(row)][1] == "*" &&
        ws.definitionsWindow.rows[static_cast<size_t>(row)][0] != "*") {
      main.toggleDefinitionPicture(row);
      std::printf("  picture for %s\n", ws.definitionsWindow.rows[static_cast<size_t>(row)][2].c_str());
      ++marked;
    }
  if (marked == 0) {
    std::printf("  no answer of the scanword has a picture\n");
    return ok;
  }
  Run(main, "WMFPreview");
  auto* preview = qobject_cast<PreviewWindow*>(w.preview.data());
  if (!preview) return false;
  preview->resize(1100, 900);
  preview->zoomClick(Qt::LeftButton);
  preview->zoomClick(Qt::LeftButton);
  ok = Save(app, preview->grab(), dir, "scan-preview-flag") && ok;

  // The first question cell with a picture, drawn from the picture at twice its nominal size.
  const PuzzlePicture& picture = preview->picture();
  const PictureFrame& f = picture.frame;
  // Two pixels for five frame units: a frame 1000 units wide gives a page 400 pixels wide.
  QImage page(picture.frame.width * 2 / 5, picture.frame.height * 2 / 5, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    PlayPicture(p, picture, QRectF(0, 0, page.width(), page.height()));
  }
  PictureBase base;
  std::string error;
  if (OpenPictureBase(ws.homeDir, base, error)) {
    for (int e = 1; e <= ws.definitions.EntryCount; ++e) {
      const DefinitionEntry& entry = ws.definitions.entries[e];
      // Entries count from 1. One without a picture in the base, or with questionX of 0, is passed
      // over, and the first that fits ends the loop.
      if (base.index.find(PictureNameOf(entry.answer)) < 0 || entry.questionX == 0) continue;
      const double u = 2.0 / 5.0;
      // A square of five grid cells starting three below the question coordinates. With questionX
      // 10, CS 50 and X1 100 the left edge is (7 * 50 - 100) * 0.4 = 100 pixels, and the side is 5
      // * 50 * 0.4 = 100 pixels.
      const QRect cell(static_cast<int>(((entry.questionX - 3) * f.CS - f.X1) * u),
                       static_cast<int>(((entry.questionY - 3) * f.CS - f.Y1) * u),
                       static_cast<int>(5 * f.CS * u), static_cast<int>(5 * f.CS * u));
      ok = Save(app, QPixmap::fromImage(page.copy(cell)), dir, "scan-preview-flag-cell") && ok;
      break;
    }
  }
  preview->hide();
  return ok;
}

}  // namespace zg::scenes
