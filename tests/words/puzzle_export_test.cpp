/*
 * Builds a small grid and definition list by hand, turns them into an ExportPuzzle and checks that
 * object, then the ipuz and HTML text made from it. The grid and list inherited by the fixture are
 * the shared state: ring() or the test body fills them and build() reads them, so the filling must
 * come first. Refusal tests spoil a good puzzle and check the message and that the output or the
 * old file is unchanged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "base/textfile.h"
#include "words/html_export.h"
#include "words/ipuz_export.h"
#include "words/puzzle_export.h"
#include "words/words_test_support.h"

namespace zg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A 3 × 3 ring with a block in the middle, placed away from the field's corner:
//   К О Т      1 across КОТ, 1 down КОТ, 2 down ТОК, 3 across ТОК
//   О # О
//   Т О К
class PuzzleExportTest : public testing::WordsTest {
 public:
  // Neighbouring words share a corner, so each corner is written twice with the same letter: (12,
  // 7) gets т from the end of кот and again from the start of ток. Cell (11, 8) is never written
  // and so becomes the block. Field cell (10, 7) is (0, 0) in the export.
  void ring() {
    grid.GridType = gridtype::kCross;
    grid.GridFilled = true;
    put(10, 7, 'G', "кот");
    put(10, 7, 'H', "кот");
    put(12, 7, 'H', "ток");
    put(10, 9, 'G', "ток");
    // The list in its shown order (across first), the answers as the dictionary writes them.
    list.EntryCount = 4;
    // The quotation marks and mixed case must not stop the match with the cells, which hold кот;
    // the angle brackets and ampersand in the clue serve the escaping checks.
    list.entries[1] = {1, 'G', Cp("\"Кот\""), Cp("Домашний <зверь> & друг"), 0, 1, 0};
    list.entries[2] = {3, 'G', Cp("ток"), Cp("Поток электронов"), 0, 1, 0};
    list.entries[3] = {1, 'H', Cp("кот"), Cp("Мурлыка"), 0, 1, 0};
    list.entries[4] = {2, 'H', Cp("ТОК"), "", 0, 1, 0};
  }

  ExportPuzzle build() {
    ExportPuzzle p;
    std::string error;
    EXPECT_TRUE(BuildExportPuzzle(grid, list, CodePage::Cp1251, p, error)) << error;
    return p;
  }
};

// Joins number, answer, start cell, length and text into one string, so a mismatch shows the whole
// clue. An empty text leaves a trailing blank, as in "2 ТОК (2,0)3 ".
std::vector<std::string> Clues(const std::vector<ExportClue>& list) {
  std::vector<std::string> out;
  for (const ExportClue& c : list)
    out.push_back(std::to_string(c.number) + " " + c.answer + " (" + std::to_string(c.x) + "," +
                  std::to_string(c.y) + ")" + std::to_string(c.length) + " " + c.text);
  return out;
}

TEST_F(PuzzleExportTest, TakesTheUsedRectangleNumbersAndMatchedDefinitions) {
  ring();
  const ExportPuzzle p = build();
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 3);
  EXPECT_TRUE(p.isBlock(1, 1));
  EXPECT_EQ(p.letters(0, 0), "К");
  EXPECT_EQ(p.letters(2, 2), "К");
  // Row by row, index y * width + x: 3 across starts at (0, 2), so its number is at 2 * 3 + 0 = 6.
  // Zero stands for the block and for letter cells where no word starts.
  EXPECT_EQ(p.numbers, (std::vector<int>{1, 0, 2, 0, 0, 0, 3, 0, 0}));
  EXPECT_THAT(Clues(p.across), ElementsAre("1 КОТ (0,0)3 Домашний <зверь> & друг",
                                           "3 ТОК (0,2)3 Поток электронов"));
  EXPECT_THAT(Clues(p.down), ElementsAre("1 КОТ (0,0)3 Мурлыка", "2 ТОК (2,0)3 "));
}

TEST_F(PuzzleExportTest, DoubleGridCellsHoldTwoLetters) {
  grid.GridType = gridtype::kCrossTwo;
  for (int x = 1; x <= 2; ++x) {
    grid.CellKind(x, 1) = kLetterCell;
    // Cp gives one byte per letter here, so [0] is the whole letter. The two cells hold ко and ра,
    // which read together as кора.
    grid.CellLetter(x, 1) = Cp(x == 1 ? "к" : "р")[0];
    grid.CellLetter2(x, 1) = Cp(x == 1 ? "о" : "а")[0];
  }
  list.EntryCount = 1;
  list.entries[1] = {1, 'G', Cp("кора"), Cp("Оболочка ствола"), 0, 1, 0};
  const ExportPuzzle p = build();
  EXPECT_EQ(p.maxCellLetters, 2);
  EXPECT_EQ(p.letters(1, 0), "РА");
  // The length counts cells, not letters: four letters in two cells give 2.
  EXPECT_THAT(Clues(p.across), ElementsAre("1 КОРА (0,0)2 Оболочка ствола"));
  EXPECT_TRUE(p.down.empty());
}

TEST_F(PuzzleExportTest, RefusesWhatItCannotExportSayingWhy) {
  struct Case {
    const char* name;
    std::function<void(Grid&, DefinitionList&)> spoil;
    const char* says;
  };
  // Every case starts from a good ring. The (11, 9) in the expected message is the field's own
  // cell, not the exported (1, 2), and cutting EntryCount to 3 drops the last entry, 2 down.
  const Case cases[] = {
      {"scanword", [](Grid& g, DefinitionList&) { g.GridType = gridtype::kScan; }, "«Сканворд»"},
      {"circular", [](Grid& g, DefinitionList&) { g.GridType = gridtype::kCircular; }, "«Круговой»"},
      {"empty cell", [](Grid& g, DefinitionList&) { g.CellLetter(11, 9) = ' '; }, "(11, 9) нет буквы"},
      {"no letter cells", [](Grid& g, DefinitionList&) { g.CellKind.fill(0); }, "нет ни одной клетки"},
      {"lone cell", [](Grid& g, DefinitionList&) { g.CellKind.fill(0); g.CellKind(5, 5) = 1; g.CellLetter(5, 5) = 'a'; },
       "нет ни одного слова"},
      {"no list", [](Grid&, DefinitionList& d) { d.EntryCount = 0; }, "нет списка определений"},
      {"entry missing", [](Grid&, DefinitionList& d) { d.EntryCount = 3; }, "«2 по вертикали»"},
      {"other word", [](Grid&, DefinitionList& d) { d.entries[2].answer = Cp("кит"); },
       "«3 по горизонтали» в сетке «ТОК», в списке «КИТ»"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A spoiler can leave cells cleared or letters added, so the grid starts afresh; the list
    // needs no reset because ring() rewrites its count and all four entries.
    grid = Grid();
    ring();
    c.spoil(grid, list);
    ExportPuzzle p;
    p.width = 99;
    std::string error;
    EXPECT_FALSE(BuildExportPuzzle(grid, list, CodePage::Cp1251, p, error));
    EXPECT_THAT(error, HasSubstr(c.says));
    EXPECT_EQ(p.width, 99);  // the output is left as it was
  }
}

TEST(Utf8CapitalsTest, RaisesTheLettersOfEveryLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"ёжик", "ЁЖИК"},         {"Abc-z", "ABC-Z"},     {"ңөүқғҳ", "ҢӨҮҚҒҲ"},
      {"ąčęėįšųūž", "ĄČĘĖĮŠŲŪŽ"}, {"ğışçö", "ĞIŞÇÖ"}, {"1-й «я»", "1-Й «Я»"},
      {"ўқ", "ЎҚ"},             {"\xD0", "\xD0"},  // a cut sequence stays
  };
  for (auto [in, out] : cases) EXPECT_EQ(Utf8Capitals(in), out) << in;
}

TEST_F(PuzzleExportTest, IpuzHoldsTheNumbersBlocksSolutionAndClues) {
  ring();
  ExportInfo info{"Кошачий", "Автор"};
  const nlohmann::json j = nlohmann::json::parse(PuzzleToIpuz(build(), info));
  EXPECT_EQ(j["version"], kIpuzVersion);
  EXPECT_EQ(j["kind"], nlohmann::json::array({kIpuzCrosswordKind}));
  EXPECT_EQ(j["title"], "Кошачий");
  EXPECT_EQ(j["dimensions"], nlohmann::json::parse(R"({"width":3,"height":3})"));
  EXPECT_EQ(j["puzzle"], nlohmann::json::parse(R"([[1,0,2],[0,"#",0],[3,0,0]])"));
  EXPECT_EQ(j["solution"][1], nlohmann::json::parse(R"(["О","#","О"])"));
  EXPECT_EQ(j["clues"]["Down"], nlohmann::json::parse(R"([[1,"Мурлыка"],[2,""]])"));
  EXPECT_EQ(j["clues"]["Across"][0][1], "Домашний <зверь> & друг");
}

TEST_F(PuzzleExportTest, AFailedExportLeavesTheOldFile) {
  ring();
  const std::string file = path("old.ipuz");
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  grid.GridType = gridtype::kEstonian;
  std::string error;
  EXPECT_FALSE(WriteIpuzFile(file, grid, list, CodePage::Cp1251, {}, error));
  EXPECT_FALSE(WriteHtmlFile(file, grid, list, CodePage::Cp1251, {}, error));
  std::string text;
  ASSERT_TRUE(ReadFile(file, text));
  EXPECT_EQ(text, "old");

  // The grid type is a good one again, so the missing directory is what makes this write fail.
  grid.GridType = gridtype::kCross;
  EXPECT_FALSE(WriteIpuzFile(path("missing/dir/x.ipuz"), grid, list, CodePage::Cp1251, {}, error));
  EXPECT_THAT(error, HasSubstr("x.ipuz"));
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(PuzzleExportTest, HtmlPageIsSelfContainedWithCellsCluesAndHiddenAnswers) {
  ring();
  const std::string html = PuzzleToHtml(build(), {"Кот & ток", ""});
  // Nine cells less the block in the middle leave eight inputs.
  EXPECT_EQ(Count(html, "<input "), 8u);
  EXPECT_EQ(Count(html, "<td class=\"b\">"), 1u);
  EXPECT_THAT(html, HasSubstr("<span class=\"n\">3</span>"));
  EXPECT_THAT(html, HasSubstr("<title>Кот &amp; ток</title>"));
  EXPECT_THAT(html, HasSubstr("<h2>По горизонтали</h2>"));
  EXPECT_THAT(html, HasSubstr("<h2>По вертикали</h2>"));
  // Clue text is escaped, never markup.
  EXPECT_THAT(html, HasSubstr("Домашний &lt;зверь&gt; &amp; друг"));
  EXPECT_EQ(Count(html, "<зверь>"), 0u);
  // The answers are in a hidden block behind the button.
  const size_t hidden = html.find("id=\"answers\" hidden>");
  ASSERT_NE(hidden, std::string::npos);
  // Searching from hidden onwards makes sure the answer stands after the opening of the hidden
  // block.
  EXPECT_NE(html.find("<li value=\"3\">ТОК</li>", hidden), std::string::npos);
  EXPECT_THAT(html, HasSubstr("id=\"show\">Показать ответы</button>"));
  // Nothing is loaded from elsewhere.
  for (const char* outside : {"src=", "href=", "url(", "@import", "http:", "https:"})
    EXPECT_EQ(Count(html, outside), 0u) << outside;
}

}  // namespace
}  // namespace zg
