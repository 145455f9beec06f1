/*
 * Walks a complete desktop through its commands and saves a picture at each stop, returning 0 or 1
 * as the exit status of the process. RunScreenshotTour builds a Tour, whose run() creates the
 * desktop and then calls its own scenes and those of the other scene files. They share one main
 * window and workspace, so the order matters: what a scene leaves in the grid is what the next one
 * starts from. Failures collect in ok_, and the walk goes on after them. A simulated clock and a
 * shell that prints its messages keep runs repeatable and free of waiting message boxes.
 */
#include "app/screenshots.h"

#include "app/circular_scenes.h"
#include "app/editing_scenes.h"
#include "app/screen_scenes.h"
#include "app/frame_scenes.h"
#include "app/picture_scenes.h"
#include "app/preview_scenes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <cstdio>
#include <string>

#include "generators/grid_types.h"
#include "fill/scanword_commands.h"
#include "render/arrow_commands.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/solve_control_window.h"
#include "ui/definitions_window.h"
#include "ui/tips_window.h"
#include "ui/proverbs_window.h"
#include "ui/desktop.h"
#include "ui/para_screenshots.h"

namespace {

// A morning reading that moves on by one millisecond per look: the same puzzles every run.
constexpr int64_t kClockStart = 9LL * 3600 * 1000;
// Two minutes, counted separately for each wait.
constexpr int kFillWaitMs = 120000;

// Message boxes would stop the walk; the messages are printed and every question is answered No.
class PrintingShell final : public zg::Shell {
 public:
  // A string_view need not end in a zero byte, so the length is passed to printf, which wants it
  // as an int.
  void message(zg::MessageKind, std::string_view text) override {
    std::printf("  message: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  // No is the answer that lets the walk continue without anyone at the keyboard; code that asks
  // has to cope with it.
  bool ask(std::string_view text) override {
    std::printf("  question (answered No): %.*s\n", static_cast<int>(text.size()), text.data());
    return false;
  }
  void playSound(std::string_view name) override {
    std::printf("  sound: %.*s\n", static_cast<int>(name.size()), name.data());
  }
};

// Made for a single run(): main_ and ws_ point into a desktop local to that method and are invalid
// after it returns. options_ holds the addresses of clock_ and shell_, so a copied Tour would
// still point at the members of the first one.
class Tour {
 public:
  Tour(QApplication& app, const QString& dir, const QString& only)
      : app_(app), dir_(dir), only_(only) {
    // Creates missing parent folders as well, so the saves that follow have somewhere to write.
    QDir().mkpath(dir);
    options_.clock = &clock_;
    options_.shell = &shell_;
    options_.speedFactor = 166.0;
    options_.showSplash = false;
  }

  int run() {
    zg::Desktop desktop(options_);
    main_ = &desktop.mainWindow();
    ws_ = &desktop.workspace();
    main_->resize(1280, 860);
    main_->show();
    settle();
    save(main_, "start");
    if (only_ == "editing") return zg::scenes::GridEditing(app_, *main_, *ws_, dir_) ? 0 : 1;
    if (only_ == "preview") return zg::scenes::PreviewPictures(app_, *main_, *ws_, dir_) ? 0 : 1;
    // The short walk starts from a filled classic puzzle, and its status needs both good pictures
    // and that first fill completed.
    if (only_ == "fill") {
      classicPuzzle();
      ok_ = zg::scenes::FillRunning(app_, *main_, *ws_, dir_) && ok_;
      ok_ = zg::scenes::FillInterruptedAndContinued(app_, *main_, *ws_, dir_) && ok_;
      return ok_ && classicFilled_ ? 0 : 1;
    }
    if (only_ == "scanword") {
      scanwordLayout();
      return ok_ && ws_->grid.GridFilled ? 0 : 1;
    }

    // This comes first because DialogsAfterFill, right behind it, works on the completed fill.
    classicPuzzle();
    ok_ = zg::scenes::DialogsAfterFill(app_, *main_, *ws_, dir_) && ok_;
    gridFiles();
    zoom();
    scanwordLayout();
    ok_ = zg::scenes::CircularAndDictionaryScenes(app_, *main_, *ws_, dir_) && ok_;
    everyType();
    ok_ = zg::scenes::FramePuzzles(app_, *main_, *ws_, dir_) && ok_;
    scanwordArrows();
    ok_ = zg::scenes::GridEditing(app_, *main_, *ws_, dir_) && ok_;
    menus();
    smallWindows();
    // The call returns a count, and fewer or more than 6 marks the tour as failed.
    ok_ = zg::SaveParaFormScreenshots(*ws_, dir_) == 6 && ok_;
    ok_ = zg::scenes::FillRunning(app_, *main_, *ws_, dir_) && ok_;
    ok_ = zg::scenes::FillInterruptedAndContinued(app_, *main_, *ws_, dir_) && ok_;
    ok_ = zg::scenes::Splash(app_, dir_) && ok_;
    ok_ = zg::scenes::EmptyFolderStart(app_, dir_) && ok_;
    // Last: it opens grid files in place of the tour's puzzle.
    ok_ = zg::scenes::PreviewPictures(app_, *main_, *ws_, dir_) && ok_;
    if (!classicFilled_) std::fprintf(stderr, "the classic fill did not finish\n");
    return ok_ && classicFilled_ ? 0 : 1;
  }

 private:
  void settle() {
    for (int i = 0; i < 5; ++i) app_.processEvents();
  }

  // A window that does not exist is passed over without marking the tour as failed. The name is
  // used before the call returns, so callers may pass the c_str() or constData() of a temporary.
  void save(QWidget* window, const char* name) {
    if (!window) return;
    settle();
    const QString path = QDir(dir_).filePath(QString(name) + ".png");
    const bool written = window->grab().save(path);
    std::fprintf(written ? stdout : stderr, "%s %s\n", written ? "wrote" : "cannot write",
                 path.toLocal8Bit().constData());
    ok_ = written && ok_;
  }

  void command(const char* name) {
    std::printf("command %s\n", name);
    main_->runCommand(name);
    settle();
  }

  // Returns when the fill ends or the time is up, without interrupting it or reporting which it
  // was; callers look at GridFilled or running afterwards.
  void waitForFill() {
    QElapsedTimer waited;
    waited.start();
    while (ws_->fill.running && waited.elapsed() < kFillWaitMs)
      app_.processEvents(QEventLoop::AllEvents, 50);
    settle();
  }

  void classicPuzzle() {
    ws_->settings.setNumber("SpinEdit1", 15);
    ws_->settings.setNumber("SpinEdit2", 15);
    command("N6");
    command("Solve_Btn");
    waitForFill();
    // Remembered here because later scenes replace the grid, while the exit status still depends
    // on this fill.
    classicFilled_ = ws_->grid.GridFilled;
    auto& w = main_->windows();
    std::printf("  definitions window %s after the fill\n",
                w.definitions->isVisible() ? "open" : "NOT open");
    w.solveControl->move(main_->geometry().right() - 300, main_->geometry().top() + 90);
    w.definitions->resize(720, 560);
    save(main_, "main");
    save(w.solveControl, "solve-control");
    // The flag lives in the workspace and sync() brings the window in line with it, so both are
    // needed, here and when the flag is set back.
    ws_->solveControl.tall = true;
    w.solveControl->sync();
    save(w.solveControl, "solve-control-tall");
    ws_->solveControl.tall = false;
    w.solveControl->sync();
    save(w.definitions, "definitions");
  }

  // A round trip: the puzzle is saved to a temporary file, the grid is cleared with N3 and the
  // file is read back, so "reopened" can be compared with the picture before. The results of
  // saving and opening are printed and do not affect ok_.
  void gridFiles() {
    const std::string path = QDir(QDir::tempPath()).filePath("zagadnik-tour.cro").toStdString();
    std::printf("save %s: %s\n", path.c_str(), main_->saveGrid(path) ? "ok" : "FAILED");
    command("N3");
    save(main_, "cleared");
    std::printf("open %s: %s\n", path.c_str(), main_->openGrid(path) ? "ok" : "FAILED");
    save(main_, "reopened");
    QDir().remove(QString::fromStdString(path));
  }

  void zoom() {
    auto* slider = main_->findChild<QSlider*>("TrackBar1");
    slider->setValue(5);
    save(main_, "zoom-5");
    slider->setValue(13);
  }

  void everyType() {
    // Walks the program's own table of types, so a type added there gets its pictures without a
    // change here.
    for (const zg::GridTypeInfo& type : zg::GridTypes()) {
      std::printf("type %s (%s)\n", type.id, type.caption);
      // Coming from the same type changes nothing; "Новая" then makes the pattern.
      if (ws_->grid.GridType == type.id)
        command("N6");
      else
        command(type.control);
      save(main_, (std::string("type-") + type.id).c_str());
      // Some types may leave the fill disabled; they get the "type-" picture and no "fill-" one.
      if (main_->action("Solve_Btn")->isEnabled()) {
        command("Solve_Btn");
        waitForFill();
        std::printf("  filled: %s\n", ws_->grid.GridFilled ? "yes" : "no");
        save(main_, (std::string("fill-") + type.id).c_str());
        // A fill stopped by its initialiser's message keeps the fill's menus until "Прервать".
        if (ws_->fill.running || main_->action("N25")->isEnabled()) command("N25");
      }
    }
  }

  void scanwordArrows() {
    command("N28");
    zg::Grid& g = ws_->grid;
    // The frame's top-left cells become question cells through the pop-up items.
    zg::CellPos first{};
    // Cells count from 1, so x of 0 in first means not found yet; it ends both loops as soon as a
    // letter cell turns up.
    for (int y = 1; y <= g.FieldSize && !first.x; ++y)
      for (int x = 1; x <= g.FieldSize && !first.x; ++x)
        if (g.CellKind(x, y) > 0) first = {x, y};
    if (!first.x) return;
    // Positions are two cells apart, along the top row and down the left column. With first at (3,
    // 3) they are (3, 3), (3, 5), (5, 3), (7, 3) and (3, 7).
    const std::pair<zg::CellPos, int> arrows[] = {
        {{first.x, first.y}, 1},     {{first.x, first.y + 2}, 2}, {{first.x + 2, first.y}, 8},
        {{first.x + 4, first.y}, 9}, {{first.x, first.y + 4}, 3},
    };
    for (const auto& [cell, code] : arrows) {
      // The pop-up items act on the cell under the mouse, so it has to be set before the command.
      // The name string is a temporary that lives until command() returns.
      main_->setMouseCell(cell);
      command(zg::ArrowItemName(code).c_str());
    }
    save(main_, "scan-arrows");
    command("N35");
    save(main_, "scan-arrows-hidden");
    command("N36");
    QMenu* popup = main_->popupMenu();
    popup->popup(main_->mapToGlobal(QPoint(300, 300)));
    settle();
    save(popup, "popup");
    for (QAction* a : popup->actions()) {
      if (a->objectName() == "N41" && a->menu()) {
        popup->setActiveAction(a);
        // Placed at the right edge of its parent item, as it would open for a user. popup()
        // returns at once, unlike exec(), so the walk can grab the menu and hide it again.
        a->menu()->popup(popup->mapToGlobal(popup->actionGeometry(a).topRight()));
        settle();
        save(a->menu(), "popup-arrows");
        a->menu()->hide();
      }
    }
    popup->hide();
    command("N58");
    save(main_, "scan-cleared");
  }

  // The road of a scanword: its frame, "Расставить" with the solve-control window while the run
  // goes on, the best layout, its fill with the four-column definitions, the next kept layout.
  void scanwordLayout() {
    // The size is set before N28, which makes the frame from it.
    ws_->settings.setNumber("SpinEdit5", 15);
    ws_->settings.setNumber("SpinEdit6", 20);
    command("N28");
    auto& w = main_->windows();
    command("N29");
    // The first tick of the run, which shows its time and progress.
    QElapsedTimer running;
    running.start();
    // Leaves as soon as the elapsed text appears, or after 2 seconds if it does not. The short
    // sleep keeps the loop from using a full processor core while there are no events.
    while (zg::LayoutRunning(*ws_) && ws_->solveControl.elapsed.empty() && running.elapsed() < 2000) {
      app_.processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(10);
    }
    w.solveControl->move(main_->geometry().right() - 300, main_->geometry().top() + 90);
    save(w.solveControl, "scan-layout-running");
    QElapsedTimer waited;
    waited.start();
    while (zg::LayoutRunning(*ws_) && waited.elapsed() < kFillWaitMs)
      app_.processEvents(QEventLoop::AllEvents, 50);
    std::printf("  layouts kept: %d, accepted passes: %ld\n", ws_->layout->keptCount(),
                ws_->layout->figures().acceptedPasses);
    save(main_, "scan-layout");
    save(w.solveControl, "scan-layout-solve-control");
    command("Solve_Btn");
    waitForFill();
    std::printf("  filled: %s\n", ws_->grid.GridFilled ? "yes" : "no");
    save(main_, "scan-filled");
    w.definitions->resize(720, 560);
    save(w.definitions, "scan-definitions");
    // Called here because the preview pictures need the scanword that was filled just above; it
    // comes before the next layout replaces it.
    ok_ = zg::scenes::PictureBaseScenes(app_, *main_, *ws_, dir_) && ok_;
    // Enabled only in some runs, so the picture of the next layout may be absent without the tour
    // failing.
    if (main_->action("ToolButton14")->isEnabled()) {
      command("ToolButton14");
      save(main_, "scan-next-layout");
    }
  }

  void menus() {
    int i = 0;
    for (QAction* a : main_->menuBar()->actions()) {
      // Counted before the menu test, so the number is the position in the bar: if the second
      // entry had no menu, the files would be menu-1, menu-3 and so on.
      ++i;
      if (!a->menu()) continue;
      a->menu()->popup(main_->mapToGlobal(main_->menuBar()->actionGeometry(a).bottomLeft()));
      settle();
      save(a->menu(), QString("menu-%1").arg(i).toUtf8().constData());
      a->menu()->hide();
    }
  }

  void smallWindows() {
    auto& w = main_->windows();
    command("N13");
    save(w.solveControl, "shown-panel");
    command("N45");
    save(w.proverbs, "proverbs");
    w.proverbs->hide();
    command("N32");
    // Looked up by name after the command, since the window is not taken from main_->windows(); if
    // it is not found, save() skips the picture.
    save(main_->findChild<QWidget*>("HelpForm"), "help");
    command("N74");
    save(main_->findChild<zg::TipsWindow*>(), "tips");
    // The about box is modal for the user; shown without its own loop here.
    w.about->show();
    save(w.about, "about");
    w.about->hide();
    command("N12");
    save(w.parameters, "parameters");
  }

  QApplication& app_;
  QString dir_;
  QString only_;
  zg::SimulatedClock clock_{kClockStart};
  PrintingShell shell_;
  zg::DesktopOptions options_;
  zg::MainWindow* main_ = nullptr;
  zg::Workspace* ws_ = nullptr;
  bool ok_ = true;
  bool classicFilled_ = false;
};

}  // namespace

// The Tour is a temporary that lives until run() has returned its status, so the clock and shell
// outlast the desktop using them.
int RunScreenshotTour(QApplication& app, const QString& dir, const QString& only) {
  return Tour(app, dir, only).run();
}
