/*
 * Fills three puzzle types in turn on the live main window, then chooses words for a fourth from
 * the dictionary viewer, saving pictures along the way. One Walk carries the references and the
 * running result through its helpers. Settings go in before the command that makes the grid, and
 * the outcome of each of the three fills is copied at once because the next grid replaces it in
 * the same workspace.
 */
#include "app/frame_scenes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTableWidget>
#include <cstdio>

#include "base/codepage.h"
#include "fill/workspace.h"
#include "ui/dictionary_viewer_window.h"
#include "ui/main_window.h"

namespace zg::scenes {

namespace {

struct Walk {
  QApplication& app;
  MainWindow& main;
  Workspace& ws;
  QString dir;
  bool ok = true;

  // Several passes, because handling one event may post others; there is no timed wait.
  void settle() {
    for (int i = 0; i < 5; ++i) app.processEvents();
  }
  void command(const char* name) {
    std::printf("command %s\n", name);
    main.runCommand(name);
    settle();
  }
  // Waits at most 60 seconds and, if the fill still runs, stops it with N25 after printing. A
  // failed fill does not touch ok; the caller reads GridFilled.
  void fill(const char* what) {
    std::printf("  %s: %d letter cells, fill %s\n", ws.grid.GridType.c_str(),
                ws.grid.LetterCellCount,
                main.action("Solve_Btn")->isEnabled() ? "enabled" : "disabled");
    command("Solve_Btn");
    QElapsedTimer waited;
    waited.start();
    while (ws.fill.running && waited.elapsed() < 60000)
      app.processEvents(QEventLoop::AllEvents, 50);
    settle();
    std::printf("  %s filled: %s\n", what, ws.grid.GridFilled ? "yes" : "no");
    if (ws.fill.running) command("N25");
  }
  void save(QWidget* window, const char* name) {
    settle();
    const QString path = QDir(dir).filePath(QString(name) + ".png");
    const bool written = window->grab().save(path);
    std::printf("%s %s\n", written ? "wrote" : "cannot write", path.toLocal8Bit().constData());
    ok = ok && written;
  }
  void type(const char* control, const char* id) {
    command(ws.grid.GridType == id ? "N6" : control);
  }
};

}  // namespace

bool FramePuzzles(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir) {
  Walk w{app, main, ws, dir};
  // A fill stopped by an engine message leaves its menus until "Прервать".
  if (main.action("N25") && main.action("N25")->isEnabled()) w.command("N25");
  ws.settings.setNumber("SpinEdit11", 9);
  ws.settings.setNumber("SpinEdit12", 11);
  w.type("N20", gridtype::kEstonian);
  w.fill("escross");
  const bool estonian = ws.grid.GridFilled;
  w.save(&main, "frame-escross");

  ws.settings.setNumber("SpinEdit17", 30);
  w.type("LineClass", gridtype::kLineClass);
  w.fill("crossLineClass");
  const bool linear = ws.grid.GridFilled;
  w.save(&main, "frame-crossLineClass");

  ws.settings.setNumber("SpinEdit15", 5);
  ws.settings.setNumber("SpinEdit16", 12);
  w.type("N26", gridtype::kLine);
  w.fill("crossLine");
  const bool proverbs = ws.grid.GridFilled;
  w.save(&main, "frame-crossLine");

  auto* viewer = qobject_cast<DictionaryViewerWindow*>(main.windows().viewer.data());
  // Without the viewer the walk ends here, after the three frame pictures.
  if (!viewer) return false;
  w.command("N4");
  viewer->move(main.geometry().right() - viewer->width(), main.geometry().top() + 60);
  std::printf("  viewer: %d letter tabs, %d words listed\n", viewer->tabs()->count(),
              viewer->words()->rowCount());
  w.save(viewer, "viewer");

  // A fillword of 9 x 9 from words clicked in the viewer's list.
  ws.settings.setNumber("SpinEdit21", 9);
  ws.settings.setNumber("SpinEdit22", 9);
  w.type("N47", gridtype::kFillword);
  w.command("N4");
  int letters = 0;
  for (int tab = 0; tab < viewer->tabs()->count() && letters < 81; ++tab) {
    viewer->tabs()->setCurrentIndex(tab);
    viewer->listLetter(tab, true);
    QTableWidget* list = viewer->words();
    // If rows 0, 53, 106, 159 and 212 all fit, five words are taken and the check after row 212
    // ends the letter; a rejected row skips that check.
    for (int row = 0; row < list->rowCount() && letters < 81; row += 53) {
      const QTableWidgetItem* item = list->item(row, 0);
      if (!item) continue;
      const int length = static_cast<int>(item->text().remove('"').size());
      const int rest = 81 - letters - length;
      // The letters left must be none or at least 4, the shortest word accepted. With 70 chosen, a
      // word of 8 would leave 3 and is refused; one of 7 leaves 4 and is taken.
      if (length < 4 || length > 8 || rest < 0 || (rest > 0 && rest < 4)) continue;
      viewer->chooseRow(row);
      letters += length;
      if (row > 200) break;  // a few words of each letter
    }
  }
  std::printf("  chosen letters: %d\n", letters);
  w.save(viewer, "viewer-filcross");
  w.command("Solve_Btn");
  viewer->hide();
  w.save(&main, "frame-filcross");
  // The fillword counts here only through its pictures, which are part of ok.
  return w.ok && estonian && linear && proverbs;
}

}  // namespace zg::scenes
