// The desktop program. Two hidden options serve the project's own scripts:
//   --startup-time    prints the milliseconds from start to the main window shown, then exits;
//   --screenshots DIR fills a 15 x 15 crossword with a fixed seed and writes PNG pictures of
//                     the main, solve-control and definitions windows, the grid pop-up menu and
//                     the parameters pages into DIR, then exits.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "fill/fill_run.h"
#include "ui/TForm1.h"
#include "ui/TForm4.h"
#include "ui/TForm6.h"
#include "ui/TTipsForm.h"
#include "ui/desktop.h"
#include "ui/para_screenshots.h"

namespace {

// A morning reading that moves on by one millisecond per look: the same puzzle every run.
constexpr int64_t kScreenshotClockStart = 9LL * 3600 * 1000;

bool Save(QWidget* window, const QString& dir, const char* name) {
  if (!window) return false;
  QString path = QDir(dir).filePath(name);
  bool ok = window->grab().save(path);
  std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "cannot write",
               path.toLocal8Bit().constData());
  return ok;
}

int Screenshots(QApplication& app, const QString& dir) {
  QDir().mkpath(dir);
  zg::SimulatedClock clock(kScreenshotClockStart);
  zg::DesktopOptions options;
  options.clock = &clock;
  options.speedFactor = 166.0;
  options.showSplash = false;
  zg::Desktop desktop(options);
  zg::TForm1& main = desktop.mainWindow();
  zg::Workspace& ws = desktop.workspace();
  main.resize(1280, 860);
  main.show();
  app.processEvents();

  ws.settings.setNumber("SpinEdit1", 15);
  ws.settings.setNumber("SpinEdit2", 15);
  main.runCommand("N6");
  main.runCommand("Solve_Btn");
  // The fill runs on Timer1 as it does for the user; the loop ends with the completion.
  QElapsedTimer waited;
  waited.start();
  while (ws.fill.running && waited.elapsed() < 120000) app.processEvents(QEventLoop::AllEvents, 50);
  main.runCommand("Opr_Btn");
  auto& w = main.windows();
  w.solveControl->move(main.geometry().right() - 300, main.geometry().top() + 90);
  w.definitions->resize(720, 560);
  for (int i = 0; i < 5; ++i) app.processEvents();

  bool ok = Save(&main, dir, "main.png");
  ok = Save(w.solveControl, dir, "solve-control.png") && ok;
  // The tall form shows the table of word lengths.
  ws.solveControl.tall = true;
  w.solveControl->sync();
  app.processEvents();
  ok = Save(w.solveControl, dir, "solve-control-tall.png") && ok;
  ok = Save(w.definitions, dir, "definitions.png") && ok;
  QMenu* popup = main.popupMenu();
  popup->popup(main.mapToGlobal(QPoint(200, 200)));
  app.processEvents();
  ok = Save(popup, dir, "popup.png") && ok;
  popup->hide();
  ok = zg::SaveParaFormScreenshots(ws, dir) == 6 && ok;
  if (!ws.grid.GridFilled) std::fprintf(stderr, "the fill did not finish\n");
  return ok && ws.grid.GridFilled ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Zagadnik");
  QApplication::setApplicationName("Zagadnik");

  const QStringList args = app.arguments();
  if (int i = args.indexOf("--screenshots"); i > 0 && i + 1 < args.size())
    return Screenshots(app, args[i + 1]);
  const bool startupTime = args.contains("--startup-time");

  zg::Desktop desktop;
  zg::TForm1& main = desktop.mainWindow();
  QObject::connect(&main, &zg::TForm1::exitRequested, &app, &QApplication::quit);
  main.showMaximized();
  if (!startupTime && zg::TTipsForm::showAtStartup()) main.runCommand("N74");
  if (startupTime) {
    // Shown means painted once: the first pass of the event loop after show.
    QTimer::singleShot(0, &app, [&] {
      std::printf("%lld\n", static_cast<long long>(sinceStart.elapsed()));
      std::fflush(stdout);
      app.exit(0);
    });
  }
  return app.exec();
}
