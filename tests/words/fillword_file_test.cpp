#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "words/grid_file.h"
#include "words/words_test_support.h"

namespace zg {
namespace {

using nlohmann::json;

// A laid 3 × 2 fillword: "лес" runs along the top row right to left and was laid first, "кот"
// runs along the bottom row; the word list stands in alphabetical order, the paths as laid.
class FillwordFileTest : public testing::WordsTest {
 public:
  FillwordFileTest() {
    grid.GridType = gridtype::kFillword;
    grid.FieldSize = 49;
    put(1, 1, 'G', "сел");
    put(1, 2, 'G', "кот");
    fillword.chosen = {{Cp("Лес"), Cp("Много деревьев")}, {Cp("кот"), ""}};
    fillword.lines = {Cp("кот\t"), Cp("лес\tМного деревьев")};
    fillword.FillwordWords = {Cp("кот"), Cp("лес")};
    fillword.FillwordCount = 2;
    fillword.WordPath[1][1] = {3, 1};
    fillword.WordPath[1][2] = {2, 1};
    fillword.WordPath[1][3] = {1, 1};
    fillword.WordPath[2][1] = {1, 2};
    fillword.WordPath[2][2] = {2, 2};
    fillword.WordPath[2][3] = {3, 2};
  }

  std::string text() const { return GridToJson(grid, list, CodePage::Cp1251, -1, &fillword); }

  FillwordState fillword;
};

void ExpectSameFillword(const FillwordState& a, const FillwordState& b) {
  ASSERT_EQ(a.chosen.size(), b.chosen.size());
  for (size_t i = 0; i < a.chosen.size(); ++i) {
    EXPECT_EQ(a.chosen[i].word, b.chosen[i].word);
    EXPECT_EQ(a.chosen[i].definition, b.chosen[i].definition);
  }
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(a.FillwordWords, b.FillwordWords);
  EXPECT_EQ(a.FillwordCount, b.FillwordCount);
  for (size_t w = 0; w < a.WordPath.size(); ++w)
    for (size_t i = 0; i < a.WordPath[w].size(); ++i) {
      EXPECT_EQ(a.WordPath[w][i].x, b.WordPath[w][i].x) << "word " << w << " letter " << i;
      EXPECT_EQ(a.WordPath[w][i].y, b.WordPath[w][i].y) << "word " << w << " letter " << i;
    }
}

TEST_F(FillwordFileTest, RoundTripKeepsWordsPathsAndLettersByteForByte) {
  const std::string file = path("fillword.cro");
  ASSERT_TRUE(WriteGridFile(file, grid, list, CodePage::Cp1251, shell, -1, &fillword));

  Grid g;
  DefinitionList d;
  FillwordState f;
  f.chosen = {{"stale", ""}};  // what the program held before is replaced by the file
  f.WordPath[5][1] = {9, 9};
  ASSERT_TRUE(ReadGridFile(file, g, d, CodePage::Cp1251, shell, &f)) << shell.messages.at(0).text;
  ExpectSameFillword(fillword, f);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 2; ++y) {
      EXPECT_EQ(g.CellKind(x, y), kLetterCell);
      EXPECT_EQ(g.CellLetter(x, y), grid.CellLetter(x, y));
    }

  // Saved again as read, the file is the same to the byte.
  std::string saved;
  ASSERT_TRUE(ReadFile(file, saved));
  EXPECT_EQ(GridToJson(g, d, CodePage::Cp1251, -1, &f), saved);
  // The words are readable UTF-8 in the file.
  EXPECT_EQ(json::parse(saved)["fillword"]["words"][1]["word"], "лес");
}

// Files written before the section, an unlaid fillword and other grid types.
TEST_F(FillwordFileTest, FileWithoutLaidWordsLoadsWithAnEmptyWordList) {
  const std::string old = GridToJson(grid, list, CodePage::Cp1251);  // as older writers wrote it
  ASSERT_EQ(old.find("fillword"), std::string::npos);
  Grid g;
  DefinitionList d;
  FillwordState f = fillword;
  std::string error;
  ASSERT_TRUE(GridFromJson(old, g, d, CodePage::Cp1251, error, &f)) << error;
  EXPECT_EQ(g.CellLetter(3, 2), Cp("т")[0]);
  EXPECT_TRUE(f.chosen.empty());
  EXPECT_EQ(f.FillwordCount, 0);
  EXPECT_EQ(f.WordPath[1][1].x, 0);
  // Nothing to keep: the old file is written again unchanged.
  EXPECT_EQ(GridToJson(g, d, CodePage::Cp1251, -1, &f), old);

  // Chosen but not laid: only the chosen words are kept.
  FillwordState chosenOnly;
  chosenOnly.chosen = fillword.chosen;
  const std::string unlaid = GridToJson(grid, list, CodePage::Cp1251, -1, &chosenOnly);
  EXPECT_FALSE(json::parse(unlaid)["fillword"].contains("paths"));
  ASSERT_TRUE(GridFromJson(unlaid, g, d, CodePage::Cp1251, error, &f)) << error;
  ExpectSameFillword(chosenOnly, f);

  // Another type neither writes the section nor takes one from a file.
  grid.GridType = gridtype::kCross;
  EXPECT_EQ(text().find("fillword"), std::string::npos);
  json j = json::parse(GridToJson(grid, list, CodePage::Cp1251));
  j["fillword"] = {{"chosen", json::array({{{"word", "кот"}, {"definition", ""}}})}};
  ASSERT_TRUE(GridFromJson(j.dump(), g, d, CodePage::Cp1251, error, &f)) << error;
  EXPECT_TRUE(f.chosen.empty());
}

struct FillwordDamage {
  const char* name;
  std::function<void(json&)> damage;  // applied to the "fillword" section
  const char* expected;               // part of the message
};

class DamagedFillwordTest : public FillwordFileTest,
                            public ::testing::WithParamInterface<FillwordDamage> {};

// A damaged section refuses the file and leaves grid and words as they were: the answer key
// would draw paths through cells the words do not hold.
TEST_P(DamagedFillwordTest, IsRefusedAndChangesNothing) {
  json j = json::parse(text());
  GetParam().damage(j["fillword"]);
  Grid g = grid;
  DefinitionList d;
  FillwordState f = fillword;
  std::string error;
  EXPECT_FALSE(GridFromJson(j.dump(), g, d, CodePage::Cp1251, error, &f));
  EXPECT_THAT(error, ::testing::HasSubstr(GetParam().expected));
  ExpectSameFillword(fillword, f);
  EXPECT_EQ(g.CellLetter(1, 1), grid.CellLetter(1, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedFillwordTest,
    ::testing::Values(
        FillwordDamage{"not_object", [](json& s) { s = json::array(); }, "должно быть объектом"},
        FillwordDamage{"words_without_paths", [](json& s) { s.erase("paths"); }, "только вместе"},
        FillwordDamage{"path_missing", [](json& s) { s["paths"].erase(1); }, "путей 1, а слов 2"},
        FillwordDamage{"cell_outside_field",
                       [](json& s) {
                         s["paths"][0][1] = {50, 1};
                       },
                       "fillword.paths, элемент 1: клетка 2"},
        FillwordDamage{"cell_not_pair", [](json& s) { s["paths"][1][0] = 3; }, "парой [x, y]"},
        FillwordDamage{"path_too_long",
                       [](json& s) {
                         for (int i = 0; i < 13; ++i) s["paths"][0].push_back({1, 1});
                       },
                       "из 1..15 клеток"},
        FillwordDamage{"lengths_differ", [](json& s) { s["paths"][0].erase(2); },
                       "длины путей не совпадают"},
        FillwordDamage{"long_word", [](json& s) { s["words"][0]["word"] = std::string(16, 'x'); },
                       "fillword.words, элемент 1: поле \"word\" длиннее 15"},
        // The word list joins word and definition with a TAB.
        FillwordDamage{"tab_in_word", [](json& s) { s["words"][1]["word"] = "ле\tс"; },
                       "слово пустое или с табуляцией"},
        FillwordDamage{"tab_in_chosen_word", [](json& s) { s["chosen"][0]["word"] = "a\tb"; },
                       "fillword.chosen, элемент 1: слово с табуляцией"},
        FillwordDamage{"chosen_not_list", [](json& s) { s["chosen"] = 1; },
                       "поле \"chosen\" должно быть списком"}),
    [](const ::testing::TestParamInfo<FillwordDamage>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace zg
