// A fillword filled by zagadnik-cli and saved: the file holds its words and their paths, so the
// puzzle and its answer key come back when the file is opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "base/codepage.h"
#include "cli_fixture.h"
#include "model/fillword_state.h"
#include "words/grid_file.h"

namespace zg::clitest {
namespace {

using nlohmann::json;

class FillwordFileCli : public CliHome {
 public:
  // A seeded 4 × 4 fillword of four words, saved to fillword.cro.
  std::string laid() {
    const std::string words = write("words.txt", "арбуз\nкот\nлиса\nнора\n");
    const std::string file = (home / "fillword.cro").string();
    const CliRun r =
        run("--seed 1 fill --type filcross --height 4 --width 4 --words " + words + " -o " + file);
    EXPECT_EQ(r.code, 0) << r.err;
    return file;
  }
};

TEST_F(FillwordFileCli, SavedFillwordKeepsItsWordsAndPathsAndSavesAgainUnchanged) {
  const std::string file = laid();
  const std::string text = read(file);
  Grid g;
  DefinitionList d;
  FillwordState f;
  std::string error;
  ASSERT_TRUE(GridFromJson(text, g, d, CodePage::Cp1251, error, &f)) << error;

  std::vector<std::string> words;
  for (const std::string& w : f.FillwordWords) words.push_back(ToUtf8(w, CodePage::Cp1251));
  EXPECT_EQ(words, (std::vector<std::string>{"арбуз", "кот", "лиса", "нора"}));
  // Every path spells one of the words through the letters of the grid, and together the paths
  // cover each letter cell once.
  std::set<std::pair<int, int>> covered;
  std::multiset<std::string> spelled;
  for (int w = 1; w <= f.FillwordCount; ++w) {
    std::string letters;
    for (int i = 1; i <= kMaxWordLength && f.WordPath[w][i].x != 0; ++i) {
      const PathCell c = f.WordPath[w][i];
      EXPECT_TRUE(covered.insert({c.x, c.y}).second) << "cell " << int(c.x) << "," << int(c.y);
      letters += g.CellLetter(c.x, c.y);
    }
    spelled.insert(ToUtf8(letters, CodePage::Cp1251));
  }
  EXPECT_EQ(spelled, (std::multiset<std::string>(words.begin(), words.end())));
  EXPECT_EQ(covered.size(), 16u);

  // Opened and saved again, the file is the same to the byte.
  EXPECT_EQ(GridToJson(g, d, CodePage::Cp1251, -1, &f), text);
}

#ifdef ZAGADNIK_WITH_PICTURES
// The answer key draws every word's path from the file; a file written before the words were
// kept still exports, with the letters alone.
TEST_F(FillwordFileCli, AnswerKeyFromTheFileDrawsTheWordPaths) {
  const std::string file = laid();
  json j = json::parse(read(file));
  j.erase("fillword");
  const std::string old = write("old.cro", j.dump());
  const std::string withPaths = (home / "paths.svg").string(),
                    letters = (home / "old.svg").string();
  const CliRun r = run("export --grid " + file + " --format svg --answers -o " + withPaths);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("не заполнена"), std::string::npos) << r.err;
  ASSERT_EQ(run("export --grid " + old + " --format svg --answers -o " + letters).code, 0);
  // One stroke through the letters of each of the four words; none without them.
  const auto strokes = [](const std::string& svg) {
    size_t n = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(strokes(read(withPaths)), 4u);
  EXPECT_EQ(strokes(read(letters)), 0u);
}
#endif

}  // namespace
}  // namespace zg::clitest
