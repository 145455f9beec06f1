// replace and alternatives run on a filled grid file as a batch user runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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


// The letters of a UTF-8 word, one string each.
std::vector<std::string> Letters(const std::string& word) {
  std::vector<std::string> out;
  for (size_t i = 0; i < word.size();) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(word.substr(i, n));
    i += n;
  }
  return out;
}

// A capital Cyrillic letter (UTF-8) made small; other letters as they are.
std::string SmallCyrillic(std::string letter) {
  if (letter.size() != 2 || static_cast<unsigned char>(letter[0]) != 0xD0) return letter;
  const unsigned char c = static_cast<unsigned char>(letter[1]);
  if (c == 0x81) return "\xD1\x91";  // Ё
  if (c >= 0x90 && c <= 0x9F) letter[1] = static_cast<char>(c + 0x20);
  if (c >= 0xA0 && c <= 0xAF) return std::string("\xD1") + static_cast<char>(c - 0x20);
  return letter;
}

// The letters of a grid file's cells by "x,y".
std::map<std::string, std::string> CellLetters(const nlohmann::json& file) {
  std::map<std::string, std::string> out;
  for (const auto& c : file.at("cells"))
    out[std::to_string(c.at("x").get<int>()) + "," + std::to_string(c.at("y").get<int>())] =
        c.at("letter").get<std::string>() + c.at("letter2").get<std::string>();
  return out;
}

struct TypeCase {
  const char* type;
  const char* refusal;  // the message when the type offers no word choice, null when it does
};

// A filled grid of each type: its slot's own word is offered with every letter it crosses kept,
// and taking it again changes nothing; a type whose cells do not make single-letter rows refuses
// the choice instead of offering words for a wrong mask.
TEST_F(CliHome, WordChoiceFollowsEachTypesSlots) {
  const std::vector<TypeCase> cases = {
      {"cross", nullptr},
      {"crossTwo", "не предусмотрена для двойного кроссворда"},
      {"cicross4", "не предусмотрена для циклокроссворда из колец по четыре клетки"},
      {"cicross6", nullptr},
      {"crucross", "не предусмотрена для кругового кроссворда"},
  };
  for (const TypeCase& c : cases) {
    const std::string grid = (home / (std::string(c.type) + ".cro")).string();
    CliRun f = run(std::string("--seed 1 fill --type ") + c.type + " --height 9 --width 9 -o " + grid);
    ASSERT_EQ(f.code, 0) << c.type << f.err;
    const std::string before = read(grid);
    const auto file = nlohmann::json::parse(before);
    ASSERT_FALSE(file.at("slots").empty()) << c.type;
    const std::string own = file.at("slots")[0].at("word").get<std::string>();
    const std::string other = file.at("slots").size() > 1 ? file.at("slots")[1].at("word").get<std::string>() : "";
    CliRun a = run("alternatives --grid " + grid + " --slot 1 --json");
    CliRun same = run("replace --grid " + grid + " --slot 1 --word " + own);
    if (c.refusal) {
      for (const CliRun* r : {&a, &same}) {
        EXPECT_EQ(r->code, 2) << c.type;
        EXPECT_THAT(r->err, ::testing::HasSubstr(c.refusal)) << c.type;
        EXPECT_EQ(r->out, "") << c.type;
      }
      EXPECT_EQ(read(grid), before) << c.type;
      continue;
    }
    ASSERT_EQ(a.code, 0) << c.type << a.err;
    const auto alt = nlohmann::json::parse(a.out);
    EXPECT_EQ(alt.at("pattern"), own) << c.type;
    if (std::string(c.type) == "cicross6") {
      // A ring is named by its centre; a cell of the ring is none.
      const int x = file.at("slots")[0].at("x").get<int>(), y = file.at("slots")[0].at("y").get<int>();
      CliRun centre = run("alternatives --grid " + grid + " --at " + std::to_string(x) + "," + std::to_string(y) + " --json");
      ASSERT_EQ(centre.code, 0) << centre.err;
      EXPECT_EQ(nlohmann::json::parse(centre.out).at("pattern"), own);
      CliRun side = run("alternatives --grid " + grid + " --at " + std::to_string(x + 1) + "," + std::to_string(y));
      EXPECT_EQ(side.code, 2);
      EXPECT_THAT(side.err, ::testing::HasSubstr("не центр заполненного кольца"));
    }
    const std::vector<Line> lines = ParseLines(a.out);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.current; })) << c.type;
    ASSERT_EQ(same.code, 0) << c.type << same.err;
    EXPECT_EQ(read(grid), before) << c.type << ": taking the slot's own word again changed the file";
    // A word of another slot never fits: on a ring every letter is fixed, in a row it is taken.
    CliRun taken = run("replace --grid " + grid + " --slot 1 --word " + other);
    EXPECT_EQ(taken.code, 2) << c.type;
    EXPECT_THAT(taken.err, ::testing::HasSubstr("не подходит")) << c.type;
    EXPECT_EQ(read(grid), before) << c.type;
  }
}

// Choosing a fitting other word rewrites exactly the cells of that slot where the two words
// differ, and the slot's cells then read the new word.
TEST_F(WordCommandsTest, ReplaceChangesOnlyTheSlotsCells) {
  // A slot that offers another word, in the fixture's fill or in that of a following seed.
  int slot = 0;
  std::string word;
  for (int seed = 6; slot == 0 && seed <= 12; ++seed) {
    for (int s = 1; s <= 60 && slot == 0; ++s) {
      CliRun a = run("alternatives --grid " + grid + " --slot " + std::to_string(s) + " --json");
      if (a.code != 0) break;
      for (const Line& l : ParseLines(a.out))
        if (!l.current && l.word.find('"') == std::string::npos) {
          slot = s;
          word = l.word;
          break;
        }
    }
    if (slot != 0) break;
    CliRun f = run("--seed " + std::to_string(seed) +
                   " fill --type cross --height 9 --width 9 --max-steps 50000000 -o " + grid);
    ASSERT_EQ(f.code, 0) << f.err;
  }
  ASSERT_GT(slot, 0) << "no slot of seven fills offers another word";
  const auto before = nlohmann::json::parse(read(grid));
  CliRun r = run("replace --grid " + grid + " --slot " + std::to_string(slot) + " --word " + word);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto after = nlohmann::json::parse(read(grid));
  const auto& s = before.at("slots")[static_cast<size_t>(slot - 1)];
  std::vector<std::string> stored = Letters(word);
  stored[0] = SmallCyrillic(stored[0]);  // the grid holds the stored form
  const std::vector<std::string> old = Letters(s.at("word").get<std::string>());
  ASSERT_EQ(stored.size(), old.size());
  std::map<std::string, std::string> expected = CellLetters(before);
  for (size_t i = 0; i < stored.size(); ++i) {
    const int x = s.at("x").get<int>() + (s.at("dir") == "G" ? static_cast<int>(i) : 0);
    const int y = s.at("y").get<int>() + (s.at("dir") == "G" ? 0 : static_cast<int>(i));
    const std::string key = std::to_string(x) + "," + std::to_string(y);
    ASSERT_TRUE(expected.count(key)) << key;
    expected[key] = stored[i] + " ";
  }
  EXPECT_EQ(CellLetters(after), expected);
  EXPECT_NE(CellLetters(after), CellLetters(before));
}

}  // namespace
}  // namespace zg::clitest
