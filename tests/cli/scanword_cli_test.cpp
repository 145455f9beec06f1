// zagadnik-cli layout and the scanword fill that lays out its frame first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "cli_fixture.h"
#include "model/grid.h"
#include "model/grid_ops.h"
#include "model/ui_state.h"

namespace zg::clitest {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Where the answer of each arrow code starts, from its question cell, and its direction.
constexpr int kStart[15][2] = {{0, 0},   {1, 0},   {1, 1},  {0, 1}, {-1, 1},
                               {-1, -1}, {0, -1},  {1, -1}, {0, 1}, {-1, 1},
                               {-1, 0},  {-1, -1}, {1, -1}, {1, 0}, {1, 1}};

class ScanwordCli : public CliHome {};

TEST_F(ScanwordCli, LayoutPrintsTheBestLayoutAndWritesIt) {
  const std::string file = (home / "layout.cro").string();
  CliRun r = run("--seed 5 layout --height 11 --width 11 --seconds 5 -o " + file);
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  int rows = 0, questions = 0;
  while (std::getline(lines, line) && line.size() == 11) {
    ++rows;
    for (char c : line) {
      EXPECT_TRUE(c == '.' || (c >= '1' && c <= '9') || (c >= 'a' && c <= 'e')) << line;
      questions += c != '.';
    }
  }
  EXPECT_EQ(rows, 11);
  EXPECT_GT(questions, 20);
  EXPECT_THAT(r.out, HasSubstr("Оценка: "));
  EXPECT_THAT(r.out, HasSubstr("GridParameter: "));
  EXPECT_THAT(r.out, HasSubstr("Принято проходов: "));
  EXPECT_THAT(r.out, HasSubstr("Сохранено сеток: "));

  json j = json::parse(read(file));
  EXPECT_EQ(j["type"], "scancross");
  int arrows = 0;
  for (const json& c : j["cells"]) arrows += c["arrow"].get<int>() != 0;
  EXPECT_EQ(arrows, questions);
}

TEST_F(ScanwordCli, LayoutIsOnlyForScanwords) {
  CliRun r = run("layout --type cross --height 11 --width 11");
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, HasSubstr("только у сканворда"));
}

TEST_F(ScanwordCli, FilledScanwordListsEveryAnswerWithItsQuestionAndDirection) {
  const std::string file = (home / "scan.cro").string();
  CliRun r = run("--seed 4 fill --type scancross --height 11 --width 11 --seconds 5 -o " + file);
  ASSERT_EQ(r.code, 0) << r.err;
  json j = json::parse(read(file));
  ASSERT_TRUE(j["filled"].get<bool>());
  std::map<std::tuple<int, int, std::string>, std::string> slots;  // first cell, direction -> word
  for (const json& s : j["slots"])
    slots[{s["x"].get<int>(), s["y"].get<int>(), s["dir"].get<std::string>()}] = s["word"];
  int arrows = 0;
  for (const json& c : j["cells"]) arrows += c["arrow"].get<int>() != 0;
  ASSERT_EQ(j["definitions"].size(), static_cast<size_t>(arrows));
  int down = 0;
  for (const json& d : j["definitions"]) {
    const int a = d["arrow"];
    ASSERT_GE(a, 1);
    ASSERT_LE(a, 14);
    const std::string dir = d["dir"];
    EXPECT_EQ(dir, a <= 7 ? "G" : "H");
    down += dir == "H";
    auto it = slots.find(
        {d["questionX"].get<int>() + kStart[a][0], d["questionY"].get<int>() + kStart[a][1], dir});
    ASSERT_NE(it, slots.end()) << d.dump();
    // The list writes the answer as the dictionary does, with its capital first letter (two
    // bytes in UTF-8); the rest is the slot's word.
    const std::string word = d["word"];
    ASSERT_GE(word.size(), 2u);
    EXPECT_EQ(word.substr(2), it->second.substr(2)) << d.dump();
  }
  EXPECT_GT(down, 5);

  // A seeded run counts its fill in steps, not seconds: the same seed gives the same puzzle
  // however loaded the machine is.
  const std::string again = (home / "scan2.cro").string();
  ASSERT_EQ(run("--seed 4 fill --type scancross --height 11 --width 11 --seconds 5 -o " + again).code, 0);
  EXPECT_EQ(read(again), read(file));
}

// A layout made for a fill stops a tenth below "Минимальный параметр сетки" (5.0 by default):
// layouts just under 5.0 often do not fill within seconds. The rating is worked out again from
// the saved grid's cells.
TEST_F(ScanwordCli, FillLaysOutToAStricterRatingThanTheSetting) {
  for (int seed : {1, 2}) {
    const std::string file = (home / ("strict" + std::to_string(seed) + ".cro")).string();
    CliRun r = run("--seed " + std::to_string(seed) +
                   " fill --type scancross --height 15 --width 20 -o " + file);
    ASSERT_EQ(r.code, 0) << r.err;
    json j = json::parse(read(file));
    ASSERT_TRUE(j["filled"].get<bool>());
    Grid g;
    g.GridType = gridtype::kScan;
    g.FieldSize = j["fieldSize"];
    for (const json& c : j["cells"]) g.CellKind(c["x"].get<int>(), c["y"].get<int>()) = c["kind"];
    SolveControlState solve;
    ComputeGridStatistics(g, 0, solve);
    EXPECT_GT(g.GridParameter, 0) << "seed " << seed;
    EXPECT_LE(g.GridParameter, 4.5 + 1e-9) << "seed " << seed;
  }
}

}  // namespace
}  // namespace zg::clitest
