// The desktop program. Two hidden options serve the project's own scripts:
//   --startup-time    prints the milliseconds from start to the main window shown, then exits;
//   --screenshots DIR walks through the program with a fixed seed (a filled 15 x 15 crossword,
//                     grid files, zoom, every grid type, scanword arrows, the menus and the
//                     small windows), writes PNG pictures into DIR and prints the messages;
//                     with --scene editing only the pictures of the grid worked on by hand,
//                     with --scene fill those of the classic fill (running, interrupted,
//                     continued), with --scene scanword only the road of a scanword.
#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "app/screenshots.h"
#include "ui/main_window.h"
#include "ui/tips_window.h"
#include "ui/desktop.h"

namespace {

// The tip of the day opens in the middle of the main window, so it waits until the window
// manager has given the main window its full size: the first activation, or half a second.
void ShowTipOnceShown(zg::MainWindow& main) {
  struct FirstActivation : QObject {
    zg::MainWindow& main;
    bool done = false;
    explicit FirstActivation(zg::MainWindow& m) : QObject(&m), main(m) {}
    void show() {
      if (done) return;
      done = true;
      main.removeEventFilter(this);
      QTimer::singleShot(0, &main, [m = &main] { m->runCommand("N74"); });
    }
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::WindowActivate) show();
      return false;
    }
  };
  auto* waiter = new FirstActivation(main);
  main.installEventFilter(waiter);
  QTimer::singleShot(500, waiter, [waiter] { waiter->show(); });
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Zagadnik");
  QApplication::setApplicationName("Zagadnik");
  // Qt's own texts (file dialogs, edit menus) in Russian where its translations are installed.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Russian), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  const QStringList args = app.arguments();
  if (int i = args.indexOf("--screenshots"); i > 0 && i + 1 < args.size()) {
    const int scene = args.indexOf("--scene");
    return RunScreenshotTour(app, args[i + 1], scene > 0 && scene + 1 < args.size() ? args[scene + 1] : QString());
  }
  const bool startupTime = args.contains("--startup-time");

  zg::Desktop desktop;
  zg::MainWindow& main = desktop.mainWindow();
  QObject::connect(&main, &zg::MainWindow::exitRequested, &app, &QApplication::quit);
  main.showMaximized();
  if (!startupTime && zg::TipsWindow::showAtStartup()) ShowTipOnceShown(main);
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
