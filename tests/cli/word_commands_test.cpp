// replace and alternatives run on a filled grid file as a batch user runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace zg::clitest {
namespace {

struct Line {
  std::string word, definition;
  bool current = false;
};

std::vector<Line> ParseLines(const std::string& json) {
  std::vector<Line> out;
  const auto doc = nlohmann::json::parse(json);
  for (const auto& l : doc.at("lines"))
    out.push_back({l.at("word").get<std::string>(), l.at("definition").get<std::string>(), l.at("current").get<bool>()});
  return out;
}

class WordCommandsTest : public CliHome {
 public:
  void SetUp() override {
    CliHome::SetUp();
    grid = (home / "g.cro").string();
    CliRun f = run("--seed 5 fill --type cross --height 9 --width 9 --max-steps 50000000 -o " + grid);
    ASSERT_EQ(f.code, 0) << f.err;
  }
  std::string grid;
};

TEST_F(WordCommandsTest, ReplaceWritesAnOfferedWordIntoTheFileAndItsDefinitions) {
  // A slot that offers a word other than its own, in the fill of the fixture or, when every
  // slot of that one is bound by its crossings, in the fill of a following seed.
  int slot = 0;
  Line other;
  std::vector<Line> lines;
  for (int seed = 6; slot == 0; ++seed) {
    for (int s = 1; s <= 40 && slot == 0; ++s) {
      CliRun a = run("alternatives --grid " + grid + " --slot " + std::to_string(s) + " --json");
      if (a.code != 0) break;
      lines = ParseLines(a.out);
      // A filled word always offers its own lines.
      ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.current; })) << a.out;
      for (const Line& l : lines)
        if (!l.current) {
          slot = s;
          other = l;
          break;
        }
    }
    if (slot != 0 || seed > 10) break;
    CliRun f = run("--seed " + std::to_string(seed) +
                   " fill --type cross --height 9 --width 9 --max-steps 50000000 -o " + grid);
    ASSERT_EQ(f.code, 0) << f.err;
  }
  ASSERT_GT(slot, 0) << "no slot of six fills offers another word";
  const std::string before = read(grid);

  CliRun r = run("replace --grid " + grid + " --slot " + std::to_string(slot) + " --word " + other.word);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string after = read(grid);
  EXPECT_NE(after, before);
  const auto file = nlohmann::json::parse(after);
  const auto& defs = file.at("definitions");
  const auto entry = std::find_if(defs.begin(), defs.end(), [&](const auto& d) { return d.at("word") == other.word; });
  ASSERT_NE(entry, defs.end()) << "the definitions list holds the new word";
  EXPECT_EQ(entry->at("definition"), other.definition);
  EXPECT_EQ(file.at("slots").size(), nlohmann::json::parse(before).at("slots").size());
  // Now the new word is the slot's own, and the old one is free again.
  std::vector<Line> now = ParseLines(run("alternatives --grid " + grid + " --slot " + std::to_string(slot) + " --json").out);
  ASSERT_FALSE(now.empty());
  for (const Line& l : now) EXPECT_EQ(l.current, l.word == other.word) << l.word;
  EXPECT_EQ(now.size(), lines.size());
  // The printed grid shows the word as stored (small first letter) in the used area.
  EXPECT_THAT(r.out, ::testing::HasSubstr(other.definition.empty() ? other.word : other.definition));
}

struct BadCase {
  const char* name;
  std::string args;
  const char* message;
};

TEST_F(WordCommandsTest, BadRequestsChangeNothingAndSayWhy) {
  const std::string g = " --grid " + grid;
  const std::vector<BadCase> cases = {
      {"no slot", "alternatives" + g, "--slot N или --at X,Y"},
      {"both", "alternatives" + g + " --slot 1 --at 1,1", "одно из двух"},
      {"slot out of range", "alternatives" + g + " --slot 700", "нет слова 700"},
      {"not a letter cell", "replace" + g + " --at 1,1 --word арбуз", "не клетка для буквы"},
      {"no grid", "replace --slot 1 --word арбуз", "--grid"},
      {"no word", "replace" + g + " --slot 1", "--word"},
      {"word does not fit", "replace" + g + " --slot 1 --word абвгдеёжзийклмн", "не подходит для слова 1"},
      {"bad cell", "alternatives" + g + " --at 3", "X,Y"},
      {"missing file", "alternatives --grid " + (home / "nope.cro").string() + " --slot 1", "nope.cro"},
  };
  const std::string before = read(grid);
  for (const BadCase& c : cases) {
    CliRun r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.name;
    EXPECT_THAT(r.err, ::testing::HasSubstr(c.message)) << c.name;
  }
  EXPECT_EQ(read(grid), before);
}

// The Estonian and linear fills keep as many words as they laid; a replace read the file with
// none laid and wrote it back without a word.
TEST_F(CliHome, ReplaceInAGridOfLaidWordsKeepsEveryWord) {
  for (const std::string kind : {"--type crossLineClass --width 20", "--type escross --height 5 --width 5"}) {
    const std::string grid = (home / "laid.cro").string();
    // The first of a few seeds whose search fills the grid from the shipped levels 1..3 within
    // the seeded steps (a dense Estonian block does not fill from every start).
    CliRun f = run("--seed 1 fill " + kind + " -o " + grid);
    for (int seed = 2; seed <= 6 && f.code != 0; ++seed)
      f = run("--seed " + std::to_string(seed) + " fill " + kind + " -o " + grid);
    ASSERT_EQ(f.code, 0) << kind << f.err;
    const auto before = nlohmann::json::parse(read(grid));
    ASSERT_GT(before.at("slots").size(), 1u) << kind;
    const std::string word = before.at("slots")[0].at("word").get<std::string>();
    CliRun r = run("replace --grid " + grid + " --slot 1 --word " + word);
    ASSERT_EQ(r.code, 0) << kind << r.err;
    const auto after = nlohmann::json::parse(read(grid));
    EXPECT_EQ(after.at("slots"), before.at("slots")) << kind;
    EXPECT_EQ(after.at("definitions").size(), before.at("definitions").size()) << kind;
  }
}

}  // namespace
}  // namespace zg::clitest
