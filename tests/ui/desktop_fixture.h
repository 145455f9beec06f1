#pragma once
// A desktop started in a temporary home made from the shipped data, with a recording shell and
// a fixed clock, so the windows can be driven like a user drives them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/shell.h"
#include "fill/workspace.h"
#include "ui/main_window.h"
#include "ui/desktop.h"
#include "ui/tool_window.h"

namespace zg::testing {

inline constexpr int64_t kNineInTheMorning = 9LL * 3600 * 1000;

class DesktopTest : public ::testing::Test {
 protected:
  // The shipped files a session reads; tests drop or replace some before start().
  std::vector<std::string> homeFiles = {"cross.cfg", "language.dat", "wordswin.dct",
                                        "blacklist.txt", "proverbs.voc"};

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    home = std::filesystem::temp_directory_path() /
           ("zagadnik_ui_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    ToolWindow::forgetPlaces();  // every test starts as a first run
  }

  void TearDown() override {
    desktop.reset();
    std::filesystem::remove_all(home);
  }

  // Copies the home files and starts the program. A high speed factor lets a fill finish in a
  // few timer ticks.
  void start(double speedFactor = 166.0 * 50) {
    for (const std::string& name : homeFiles)
      std::filesystem::copy_file(std::filesystem::path(ZAGADNIK_DATA) / name, home / name,
                                 std::filesystem::copy_options::overwrite_existing);
    DesktopOptions options;
    options.homeDir = home.string();
    options.shell = &shell;
    options.clock = &clock;
    options.speedFactor = speedFactor;
    options.showSplash = false;
    desktop = std::make_unique<Desktop>(options);
    main().resize(1000, 700);
    main().show();
    QApplication::processEvents();
  }

  MainWindow& main() { return desktop->mainWindow(); }
  Workspace& ws() { return desktop->workspace(); }

  // Clicks a menu item, tool button or pop-up item by its control name.
  void trigger(const char* name) {
    QAction* a = main().action(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  bool enabled(const char* name) {
    QAction* a = main().action(name);
    return a && a->isEnabled();
  }

  // Lets Timer1 drive the fill until its completion switches the timer off.
  void runFillToCompletion() {
    while (ws().fill.running) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
  }

  // A classic 15 x 15 pattern from the menus: "Новая" with the size set.
  void newClassicGrid() {
    ws().settings.setNumber("SpinEdit1", 15);
    ws().settings.setNumber("SpinEdit2", 15);
    trigger("N6");
  }

  std::filesystem::path home;
  RecordingShell shell;
  FixedClock clock{kNineInTheMorning};
  std::unique_ptr<Desktop> desktop;
};

}  // namespace zg::testing
