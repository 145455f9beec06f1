// The exports read by programs that are not ours: the ipuz file by a checker written on its own
// in Python, the page by headless Chromium driven through its DevTools protocol.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "base/textfile.h"
#include "words/grid_file.h"
#include "words/html_export.h"
#include "words/ipuz_export.h"
#include "words/words_test_support.h"

namespace zg {
namespace {

const std::string kFixtures = ZAGADNIK_FIXTURES;
const std::string kTools = std::string(ZAGADNIK_FIXTURES) + "/../tools";

// The exit status of a shell command, its output going to `log`.
int Shell(const std::string& command, const std::string& log) {
  const int status = std::system(("{ " + command + "; } >" + log + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Text(const std::string& file) {
  std::string text;
  ReadFile(file, text);
  return text;
}

// Outside CI a missing browser skips the check; CI installs it (scripts/setup-deps.sh), so there
// its absence is a fault.
#define ZG_SKIP_WITHOUT(what)                                                      \
  do {                                                                         \
    if (std::getenv("CI")) FAIL() << what << " missing in CI (scripts/setup-deps.sh)"; \
    GTEST_SKIP() << "no " << what << " on this machine";                       \
  } while (0)

class ExportOutsideTest : public testing::WordsTest, public ::testing::WithParamInterface<const char*> {
 public:
  std::string fixture() const { return kFixtures + "/" + GetParam(); }
  void load() {
    ASSERT_TRUE(ReadGridFile(fixture(), grid, list, CodePage::Cp1251, shell));
  }
};

TEST_P(ExportOutsideTest, IpuzCheckerFindsTheGridFilesSolutionAndClues) {
  load();
  const std::string out = path("puzzle.ipuz"), log = path("check.log");
  std::string error;
  ASSERT_TRUE(WriteIpuzFile(out, grid, list, CodePage::Cp1251, {"Проверка", ""}, error)) << error;
  EXPECT_EQ(Shell("python3 " + kTools + "/check_ipuz.py " + out + " " + fixture(), log), 0) << Text(log);

  // The checker is not blind: a changed letter, a changed clue and a lost block are caught.
  const nlohmann::json good = nlohmann::json::parse(Text(out));
  const std::function<void(nlohmann::json&)> spoils[] = {
      [](nlohmann::json& j) {
        for (auto& row : j["solution"])
          for (auto& cell : row)
            if (cell != "#") {
              cell = "Ъ";
              return;
            }
      },
      [](nlohmann::json& j) { j["clues"]["Down"][0][1] = "X"; },
      [](nlohmann::json& j) {
        for (auto& row : j["puzzle"])
          for (auto& cell : row)
            if (cell == "#") {
              cell = 0;
              return;
            }
      },
      [](nlohmann::json& j) { j.erase("kind"); },
  };
  for (const auto& spoil : spoils) {
    nlohmann::json bad = good;
    spoil(bad);
    ASSERT_TRUE(WriteFileAtomic(out, bad.dump()));
    EXPECT_EQ(Shell("python3 " + kTools + "/check_ipuz.py " + out + " " + fixture(), log), 1) << Text(log);
  }
}

TEST_P(ExportOutsideTest, PageSolvesInHeadlessChromium) {
  if (Shell("command -v chromium || command -v chromium-browser", path("which.log")) != 0)
    ZG_SKIP_WITHOUT("Chromium");
  if (Shell("node --experimental-websocket -e 'if (typeof WebSocket !== \"function\") process.exit(1)'",
          path("node.log")) != 0)
    ZG_SKIP_WITHOUT("Node.js with a WebSocket client");
  load();
  const std::string out = path("puzzle.html"), log = path("browser.log");
  std::string error;
  ExportPuzzle puzzle;
  ASSERT_TRUE(BuildExportPuzzle(grid, list, CodePage::Cp1251, puzzle, error)) << error;
  int cells = 0;
  for (const std::string& s : puzzle.solution) cells += s.empty() ? 0 : 1;
  ASSERT_TRUE(WriteHtmlFile(out, grid, list, CodePage::Cp1251, {}, error)) << error;
  EXPECT_EQ(Shell("node --experimental-websocket " + kTools + "/html_in_browser.mjs " + out + " " +
                    std::to_string(cells),
                log),
            0)
      << Text(log);
}

INSTANTIATE_TEST_SUITE_P(Grids, ExportOutsideTest, ::testing::Values("export_cross.cro", "export_double.cro"),
                         [](const auto& info) { return std::string(info.param).substr(7, 5) == "cross" ? "Classic" : "Double"; });

}  // namespace
}  // namespace zg
