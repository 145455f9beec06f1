/*
 * Checks how the answers of a grid are collected, numbered, matched with dictionary lines and laid
 * out as rows of the definitions window. A test puts letters or slots into the grid, supplies
 * dictionary lines and settings, then makes a context and runs it. BuildDefinitions fills the list
 * and leaves the sum of the levels in LevelTotal; ShowDefinitions goes on to fill the window and
 * leaves the average there. Its second argument is true to collect anew and false to redisplay the
 * list as it stands. Grid, list, settings and window belong to the fixture, so a later call in one
 * test sees what an earlier one left.
 */
#include "words/definitions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "words/words_test_support.h"

namespace zg {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::WordsTest;

// Adds two ready-made grids to the shared words fixture. The members are public because the
// lambdas of CollectionCase reach into the fixture from outside.
class DefinitionsTest : public WordsTest {
 public:
  // A scanword with one question cell at (1, 1) whose answer runs across from (2, 1).
  void oneQuestionScanword(std::string_view utf8Word) {
    grid.GridType = gridtype::kScan;
    // Arrow code 1 points at the cell to the right, so the answer must start at (2, 1).
    grid.ArrowCode(1, 1) = 1;
    // The word goes both into the cells and into the slot table; a scanword's answer is looked up
    // among the slots by start cell and direction.
    put(2, 1, 'G', utf8Word);
    slot(2, 1, 'G', utf8Word);
  }

  // Answers kept only in the slot table, in the order given.
  void lineClass(std::initializer_list<std::string_view> words) {
    grid.GridType = gridtype::kLineClass;
    int x = 1;
    // Each word gets its own start cell, x = 1, 2, 3 and so on. The words would overlap on the
    // row, which does no harm because no letters are put into the cells.
    for (std::string_view w : words) slot(x++, 1, 'G', w);
  }
};

// арбуз across from (1, 1); арка down from the same cell; зубр down from (5, 1).
TEST_F(DefinitionsTest, ClassicGridSharesTheNumberOfOneStartCellAndFillsTheWindow) {
  // The words cross on shared letters: арбуз and арка on the а of (1, 1), арбуз and зубр on the з
  // of (5, 1). Had the letters differed, the later put would have changed the earlier word.
  put(1, 1, 'G', "арбуз");
  put(1, 1, 'H', "арка");
  put(5, 1, 'H', "зубр");
  // A dictionary line is the level, a second field, the word and the definition, parted by tabs.
  // The capital letters matter: a matched answer takes over the dictionary's spelling, which is
  // how the checks below tell a found answer from an unmatched one.
  dictionary({"2\t\tАрбуз\tБахчевая культура", "3\t\tАрка\tСвод", "1\t\tЗубр\tЛесной бык"});
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  // Each string is number, direction and word. Both words from (1, 1) carry number 1, the next
  // start cell (5, 1) gets 2, and the across words come before the down words.
  EXPECT_THAT(entries(), ElementsAre("1GАрбуз", "1HАрка", "2HЗубр"));
  EXPECT_EQ(list.AcrossCount, 1);
  EXPECT_FALSE(list.ClashFlag);
  EXPECT_EQ(window.columnCount, 2);
  // The level line is the average of the three entries: (2 + 3 + 1) / 3 = 2.00.
  EXPECT_THAT(texts(), ElementsAre("", "По горизонтали", "1. Бахчевая культура  ", "",
                                   "По вертикали", "", "1. Свод  ", "2. Лесной бык  ", "",
                                   "Уровень сложности вопросов 2.00", "", ""));
  EXPECT_EQ(window.rows[2][0], "Арбуз");
  EXPECT_DOUBLE_EQ(list.LevelTotal, 2.0);
}

// One grid type with the answers it must yield. The name also becomes part of the test's name, so
// it has to differ from the others even after its punctuation is replaced.
struct CollectionCase {
  const char* name;
  // Gets the running fixture, so a case can set grid fields and fillPosition as well as add slots.
  std::function<void(DefinitionsTest&)> setUp;
  std::vector<std::string> expected;  // "number direction word" in list order
  int acrossCount;
};

// Joins the fixture with the parameter, so that the test can hand itself to the case's setUp.
class CollectionTest : public DefinitionsTest,
                       public ::testing::WithParamInterface<CollectionCase> {};

// Each type collects its answers by its own rule; the dictionary knows every word.
TEST_P(CollectionTest, CollectsTheAnswersOfItsType) {
  const CollectionCase& c = GetParam();
  // Runs before context() is called, so that whatever the case sets on the fixture is in place by
  // then.
  c.setUp(*this);
  std::vector<std::string> lines;
  // кора and абв are left out on purpose: they stand in the grids below but must not be collected.
  // The definition is built from the word itself, which lets the last loop work out what to expect
  // for each entry.
  for (const char* w : {"альфа", "бета", "бор", "дом", "кот", "круг", "луч", "ракета", "рока",
                        "сила", "сон", "сова", "сорт", "уж", "ус"})
    lines.push_back(std::string("2\t\t") + w + "\tо " + w);
  dictionary(lines);
  auto ctx = context();
  // Built is expected for every type, even for the fillword, whose list stays empty.
  EXPECT_EQ(BuildDefinitions(ctx, true), DefinitionsBuild::Built);
  EXPECT_THAT(entries(), ElementsAreArray(c.expected));
  EXPECT_EQ(list.AcrossCount, c.acrossCount);
  for (int i = 1; i <= list.EntryCount; ++i)
    EXPECT_EQ(definition(i), "о " + ToUtf8(list.entries[i].answer));
}

INSTANTIATE_TEST_SUITE_P(
    GridTypes, CollectionTest,
    ::testing::Values(CollectionCase{"scanword",
                                     [](DefinitionsTest& t) {
                                       // Scanword entries are numbered by question cell and all
                                       // carry G, the down answer дом too, so AcrossCount is 2.
                                       t.grid.GridType = gridtype::kScan;
                                       t.grid.ArrowCode(1, 1) = 1;  // across from (2, 1)
                                       t.grid.ArrowCode(1, 2) = 8;  // down from (1, 3)
                                       t.slot(1, 3, 'G', "ус");  // wrong direction: not the answer
                                       t.slot(2, 1, 'G', "кот");
                                       t.slot(1, 3, 'H', "дом");
                                     },
                                     {"1Gкот", "2Gдом"},
                                     2},
                      CollectionCase{"double",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kCrossTwo;
                                       // Cp gives one byte per letter, so the words can be indexed
                                       // letter by letter.
                                       const std::string s = Cp("сова"), d = Cp("рт");
                                       for (int x : {1, 2}) {
                                         t.grid.CellKind(x, 1) = kLetterCell;
                                         // A cell holds two letters: x = 1 takes letters 0 and 1
                                         // (со), x = 2 takes 2 and 3 (ва). The cell below holds
                                         // рт, so reading down from (1, 1) gives со + рт = сорт.
                                         t.grid.CellLetter(x, 1) = s[2 * (x - 1)];
                                         t.grid.CellLetter2(x, 1) = s[2 * (x - 1) + 1];
                                       }
                                       t.grid.CellKind(1, 2) = kLetterCell;
                                       t.grid.CellLetter(1, 2) = d[0];
                                       t.grid.CellLetter2(1, 2) = d[1];
                                     },
                                     {"1Gсова", "1Hсорт"},
                                     1},
                      CollectionCase{"proverb lines number only the down words",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kLine;
                                       // The across line is the proverb and gives no entry. It
                                       // takes no number either: бор, which starts one cell
                                       // further on, is number 1.
                                       t.put(1, 1, 'G', "абв");
                                       t.put(2, 1, 'H', "бор");
                                     },
                                     {"1Hбор"},
                                     0},
                      CollectionCase{"estonian",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kEstonian;
                                       // The slots are added out of position order: сон of row 2
                                       // comes first in the table, yet уж of row 1 has to head the
                                       // across words.
                                       t.slot(1, 2, 'G', "сон");
                                       t.slot(1, 1, 'H', "ус");
                                       t.slot(1, 1, 'G', "уж");
                                       t.fillPosition = 3;
                                     },
                                     {"1Gуж", "2Gсон", "1Hус"},
                                     2},
                      CollectionCase{"four-cell cyclocrossword takes the last slot of a block",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kCyclo4;
                                       // Eight letter cells make two blocks of 2 × 2, with their
                                       // corners at (1, 1) and (3, 1). Two slots start at the
                                       // first corner, and the later one, рока, replaces кора.
                                       for (int x : {1, 2, 3, 4})
                                         for (int y : {1, 2}) t.grid.CellKind(x, y) = kLetterCell;
                                       t.slot(1, 1, 'G', "кора");
                                       t.slot(3, 1, 'G', "сила");
                                       t.slot(1, 1, 'G', "рока");
                                     },
                                     {"1Gрока", "2Gсила"},
                                     2},
                      CollectionCase{"six-cell cyclocrossword",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kCyclo6;
                                       t.grid.FieldSize = 35;
                                       t.grid.CellKind(3, 3) = kLetterCell;
                                       // The six neighbours of the centre (3, 3) in a hexagonal
                                       // layout: rows 2 and 4 of its own column, and rows 3 and 4
                                       // of the columns on either side.
                                       for (auto [dx, dy] :
                                            std::initializer_list<std::pair<int, int>>{
                                                {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}})
                                         t.grid.CellKind(3 + dx, 3 + dy) = kLetterCell;
                                       t.slot(3, 3, 'G', "ракета");
                                     },
                                     {"1Gракета"},
                                     1},
                      CollectionCase{"circular",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kCircular;
                                       // The circle word is added first but listed last: G entries
                                       // precede H entries, and here the numbers run on from one
                                       // group to the other.
                                       t.slot(54, 2, 'H', "круг");
                                       t.slot(55, 1, 'G', "луч");
                                     },
                                     {"1Gлуч", "2Hкруг"},
                                     1},
                      CollectionCase{"circular numbered as its disc",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kCircular;
                                       t.grid.RayCount = 7;
                                       // With this table filled, the numbers come from it and not
                                       // from the order of the list. Rays are sorted by their
                                       // number, so сон with 2 stands before луч with 14, and the
                                       // ring word follows with its own 1.
                                       t.grid.CircularNumber[1] = 14;  // ray 1
                                       t.grid.CircularNumber[2] = 1;   // ring 1
                                       t.grid.CircularNumber[3] = 2;   // ray 2
                                       t.slot(54, 2, 'H', "круг");
                                       t.slot(55, 1, 'G', "луч");
                                       t.slot(53, 3, 'G', "сон");
                                     },
                                     {"2Gсон", "14Gлуч", "1Hкруг"},
                                     2},
                      CollectionCase{"linear classic stops at the first empty slot",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kLineClass;
                                       // Slot order is kept, so бета stays ahead of альфа. The
                                       // entries have a blank for the direction, and AcrossCount
                                       // stays 0 although the slots were added with G.
                                       t.slot(1, 1, 'G', "бета");
                                       t.slot(5, 1, 'G', "альфа");
                                       t.slot(10, 1, 'G', "");
                                       t.slot(11, 1, 'G', "сила");
                                     },
                                     {"1 бета", "2 альфа"},
                                     0},
                      CollectionCase{"fillword has no list",
                                     [](DefinitionsTest& t) {
                                       t.grid.GridType = gridtype::kFillword;
                                       t.slot(1, 1, 'G', "кот");
                                     },
                                     {},
                                     0}),
    [](const ::testing::TestParamInfo<CollectionCase>& info) {
      // GoogleTest accepts only ASCII letters, digits and underscores in a parameter name, so
      // every other character becomes an underscore: "four-cell" turns into "four_cell".
      std::string n;
      for (const char* p = info.param.name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
      return n;
    });

TEST_F(DefinitionsTest, EstonianSortKeepsTheSlotTableAndWeightsInPositionOrder) {
  grid.GridType = gridtype::kEstonian;
  slot(1, 2, 'G', "сон");
  slot(1, 1, 'H', "ус");
  slot(3, 1, 'H', "уж");
  // Index 0 is a filler, since slots count from 1: сон has 10, ус 20, уж 30. Sorting by row and
  // then column gives ус (1, 1), уж (3, 1), сон (1, 2), and each weight must move with its slot:
  // 20, 30, 10.
  std::vector<double> weights = {0, 10, 20, 30};
  dictionary({"2\t\tсон\tx", "2\t\tуж\tx", "2\t\tус\tx"});
  auto ctx = context();
  ctx.fillPosition = 3;
  // The build reorders this very vector through the context, so it has to outlive the call.
  ctx.slotWeights = weights;
  BuildDefinitions(ctx, true);
  EXPECT_EQ(ToUtf8(grid.WordSlot[1].word), "ус");
  EXPECT_EQ(ToUtf8(grid.WordSlot[2].word), "уж");
  EXPECT_EQ(ToUtf8(grid.WordSlot[3].word), "сон");
  EXPECT_THAT(weights, ElementsAre(0, 20, 30, 10));
}

TEST_F(DefinitionsTest, UnfilledGridKeepsThePreviousListAndWindow) {
  put(1, 1, 'G', "кот");
  dictionary({"2\t\tКот\tЗверь"});
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  const auto rowsBefore = window.rows;
  put(1, 1, 'G', "дом");
  // One letter cell without a letter is enough to make the grid unfilled. The call must then give
  // up before it touches the list, which still holds кот.
  grid.CellLetter(2, 1) = ' ';
  EXPECT_FALSE(ShowDefinitions(ctx, true));
  EXPECT_THAT(entries(), ElementsAre("1GКот"));
  EXPECT_EQ(definition(1), "Зверь");
  EXPECT_EQ(window.rows, rowsBefore);
}

// The clash is found before the dictionary is applied: the answers keep their small letters, the
// definitions stay empty, and the window keeps the rows it had.
TEST_F(DefinitionsTest, RepeatedAnswerSetsClashFlagAndLeavesTheWindow) {
  put(1, 1, 'G', "кот");
  put(1, 3, 'G', "кот");
  dictionary({"2\t\tКот\tЗверь"});
  window.rows = {{"", "прежний список", "", ""}};
  auto ctx = context();
  EXPECT_FALSE(ShowDefinitions(ctx, true));
  EXPECT_TRUE(list.ClashFlag);
  EXPECT_THAT(entries(), ElementsAre("1Gкот", "2Gкот"));
  EXPECT_EQ(definition(1), "");
  ASSERT_EQ(window.rows.size(), 1u);
  EXPECT_EQ(window.rows[0][1], "прежний список");
}

TEST_F(DefinitionsTest, QuestionWithoutAnswerSlotIsAnEmptyAnswerNotAStaleOne) {
  oneQuestionScanword("кот");
  grid.ArrowCode(5, 5) = 1;  // nothing starts at (6, 5)
  // Leftovers of an earlier list: if the build did not clear entry 2, the unanswered question
  // would show старый.
  list.EntryCount = 2;
  list.entries[2].answer = Cp("старый");
  dictionary({"2\t\tКот\tЗверь"});
  auto ctx = context();
  EXPECT_FALSE(ShowDefinitions(ctx, true));
  EXPECT_TRUE(list.ClashFlag);
  // The unanswered question stands first in the list although its number is 2; the order of the
  // list is not the order of the numbers here.
  EXPECT_THAT(entries(), ElementsAre("2G", "1Gкот"));
}

// A word with three accepted lines gets its first or second one, never the third; the last key
// in code order takes its first line, since the pass ends there.
TEST_F(DefinitionsTest, RandomChoiceNeverDrawsTheLastCollectedLine) {
  // сад follows бор in code order, so бор is not the last key and its line really is drawn.
  lineClass({"бор", "сад"});
  dictionary({"2\t\tБор\tпервое", "2\t\tБор\tвторое", "2\t\tБор\tтретье", "2\t\tСад\tодин",
              "2\t\tСад\tдва"});
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    rng.setSeed(seed);
    auto ctx = context();
    ASSERT_EQ(BuildDefinitions(ctx, true), DefinitionsBuild::Built);
    seen.insert(definition(1));
    EXPECT_EQ(definition(2), "один");
  }
  // Comparing whole sets asks for two things: over the forty seeds both первое and второе must
  // turn up, and третье never.
  EXPECT_EQ(seen, (std::set<std::string>{"первое", "второе"}));
}

// Ё-words stand after Е in the file but first in code order: the pass runs round the file.
// An answer the filters reject (level 5) or the file lacks keeps an empty definition, and the
// pass still ends.
// A line whose definition holds a blacklisted word is never chosen; a word with no other line
// keeps an empty definition, and the next answer still finds its own.
TEST_F(DefinitionsTest, BlacklistedWordsKeepTheirLinesOutOfTheDefinitions) {
  lineClass({"кот", "рвота", "сор"});
  dictionary({"1\t\tКот\tДомашний зверь", "2\t\tРвота\tБлевота, блевотина", "1\t\tСор\tДрянь",
              "1\t\tСор\tМусор, хлам", "1\t\tСор\tОтходы"});
  Blacklist black;
  // The blacklist is in small letters while the definitions begin with capitals, so the match has
  // to ignore case.
  black.words = {Cp("блевота"), Cp("дрянь")};
  for (bool on : {true, false}) {
    settings.setFlag("CheckBox16", on);
    // The choice among several lines is random, so one round would prove little.
    for (int round = 0; round < 20; ++round) {
      auto ctx = context();
      ctx.blacklist = &black;
      ASSERT_EQ(BuildDefinitions(ctx, true), DefinitionsBuild::Built);
      EXPECT_EQ(definition(1), "Домашний зверь");
      if (on) {
        EXPECT_EQ(definition(2), "");
        EXPECT_EQ(definition(3), "Мусор, хлам");  // of the two clean lines, never the last
      } else {
        EXPECT_EQ(definition(2), "Блевота, блевотина");
        // With the filter off all three lines of сор are accepted, and Отходы is the last of them.
        EXPECT_NE(definition(3), "Отходы");
      }
    }
  }
}

// With "Только слова с определениями" a line without a definition is not chosen either.
TEST_F(DefinitionsTest, DefinedOnlySkipsBareLines) {
  lineClass({"кедр"});
  dictionary({"1\t\tКедр", "1\t6\tКедр\tХвойное дерево"});
  for (int k = 50; k <= 57; ++k) settings.setFlag("CheckBox" + std::to_string(k), true);
  auto ctx = context();
  ASSERT_EQ(BuildDefinitions(ctx, true), DefinitionsBuild::Built);
  // The bare line comes first and is accepted, so the word is found but its definition is empty.
  EXPECT_EQ(definition(1), "");
  // The same context is used again: the settings are read at each build, so a flag changed after
  // context() still counts.
  settings.setFlag("CheckBox58", true);
  ASSERT_EQ(BuildDefinitions(ctx, true), DefinitionsBuild::Built);
  EXPECT_EQ(definition(1), "Хвойное дерево");
}

TEST_F(DefinitionsTest, PassRunsRoundTheFileAndGivesUpOnMissingAnswers) {
  // The answers cover each outcome: ё is 0xB8 in code page 1251, below а at 0xE0, so ёж is sought
  // first though its line lies in the middle of the file; яма has no line; сом has only a line of
  // level 5.
  lineClass({"арбуз", "ёж", "яма", "сом", "дуб"});
  dictionary({"2\t\tАрбуз\tягода", "3\t\tДуб\tдерево", "1\t\tЁж\tколючий", "5\t\tСом\tрыба",
              "2\t\tЯк\tбык"});
  // The round ends at the end of the file, or after the lines of the last load (the last line
  // here came later and is not read).
  for (long loaded : {0L, 4L}) {
    SCOPED_TRACE(loaded);
    // Four is the line of Сом, so everything the answers need lies within either bound and both
    // rounds must agree.
    store.linesRead = loaded;
    auto ctx = context();
    ASSERT_EQ(BuildDefinitions(ctx, true), DefinitionsBuild::Built);
    // Found answers take the dictionary's capital letter; яма and сом keep the spelling of the
    // grid.
    EXPECT_THAT(entries(), ElementsAre("1 Арбуз", "2 Ёж", "3 яма", "4 сом", "5 Дуб"));
    EXPECT_EQ(definition(1), "ягода");
    EXPECT_EQ(definition(2), "колючий");
    EXPECT_EQ(definition(3), "");
    EXPECT_EQ(definition(4), "");
    EXPECT_EQ(definition(5), "дерево");
    // BuildDefinitions alone leaves the sum, and only found answers add to it: 2 + 1 + 3.
    EXPECT_DOUBLE_EQ(list.LevelTotal, 6.0);
  }
}

TEST_F(DefinitionsTest, ScanwordQuestionLosesOnlyASinglePeriod) {
  // A lone final period goes, while two or three in a row stay. Four lose one, which leaves an
  // ellipsis, and a period inside the text is not touched. A definition that is nothing but a
  // period becomes empty.
  struct Case {
    const char* definition;
    const char* shown;
  } cases[] = {{"Домашний зверь.", "Домашний зверь"}, {"Кто там...", "Кто там..."},
               {"Четыре....", "Четыре..."},           {"Два..", "Два.."},
               {"Т.е. зверь", "Т.е. зверь"},          {".", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    // slot() adds to the table, so without a new grid each round would leave one more slot for the
    // same start cell.
    grid = Grid();
    oneQuestionScanword("кот");
    dictionary({std::string("2\t\tКот\t") + c.definition});
    auto ctx = context();
    ASSERT_TRUE(ShowDefinitions(ctx, true));
    EXPECT_EQ(definition(1), c.shown);
    // In the four-column window the answer stands in column 2 and the definition in column 3, with
    // two blanks after it and no number before it.
    EXPECT_EQ(window.rows[1][3], std::string(c.shown) + "  ");
    EXPECT_EQ(window.rows[1][2], "Кот");
  }
  // Other types keep the period.
  grid = Grid();
  lineClass({"кот"});
  dictionary({"2\t\tКот\tЗверь."});
  auto ctx = context();
  BuildDefinitions(ctx, true);
  EXPECT_EQ(definition(1), "Зверь.");
}

TEST_F(DefinitionsTest, OptimisationPicksTheShortestDefinitionOrTheLowestLevel) {
  lineClass({"бор", "сад"});
  dictionary({"4\t\tБор\tсосновый лес", "2\t\tБор\tхимия", "3\t\tБор\tлесок", "5\t\tБор\tдлинное",
              "1\t\tСад\tдеревья"});
  // Shortest definition: химия and лесок both have five letters, and the earlier line wins the
  // tie.
  settings.setFlag("RadioButton13", true);
  auto ctx = context();
  BuildDefinitions(ctx, true);
  EXPECT_EQ(definition(1), "химия");  // the first of the two five-letter ones
  settings.setFlag("RadioButton12", true);
  BuildDefinitions(ctx, true);
  // Lowest level: 2 out of 4, 2, 3 and 5 for бор, plus 1 for the only line of сад.
  EXPECT_DOUBLE_EQ(list.LevelTotal, 2.0 + 1.0);
}

TEST_F(DefinitionsTest, WordWithMoreThanAHundredLinesKeepsTheFirstHundred) {
  lineClass({"пар", "сад"});
  std::vector<std::string> lines;
  for (int i = 1; i <= 100; ++i)
    lines.push_back("2\t\tПар\t" + std::string(i == 50 ? "короче" : "длинное определение"));
  lines.push_back("2\t\tПар\tк");
  lines.push_back("2\t\tСад\tдеревья");
  dictionary(lines);
  settings.setFlag("RadioButton13", true);
  auto ctx = context();
  BuildDefinitions(ctx, true);
  EXPECT_EQ(definition(1), "короче");
  // The entry remembers the number of its line in the dictionary, counted from 1.
  EXPECT_EQ(list.entries[1].line, 50);
}

// RadioButton9 shows the letters in alphabetical order, абажур as ААБЖРУ. RadioButton10 leaves out
// vowels but keeps Ё, so ёлка gives ЁЛК. Quotation marks around the dictionary's word do not get
// into the result. RadioButton8 shows the definition itself.
TEST_F(DefinitionsTest, ScanwordVariantsShowAFormOfTheAnswer) {
  struct Case {
    const char* variant;
    const char* word;
    const char* raw;
    const char* shown;
  } cases[] = {{"RadioButton9", "абажур", "Абажур", "ААБЖРУ"},
               {"RadioButton10", "абажур", "Абажур", "БЖР"},
               {"RadioButton10", "абажур", "\"Абажур\"", "БЖР"},
               {"RadioButton10", "ёлка", "Ёлка", "ЁЛК"},
               {"RadioButton8", "абажур", "Абажур", "Колпак"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variant) + " " + c.raw);
    grid = Grid();
    oneQuestionScanword(c.word);
    dictionary({std::string("2\t\t") + c.raw + "\tКолпак"});
    settings.setFlag(c.variant, true);
    auto ctx = context();
    ASSERT_TRUE(ShowDefinitions(ctx, true));
    EXPECT_EQ(definition(1), c.shown);
    // This variant shows the dictionary's text, which cannot be worked out again from the word
    // once it is cleared.
    if (std::string_view(c.variant) == "RadioButton8") continue;
    // A redisplay recomputes the variant from the word.
    list.entries[1].definition.clear();
    ASSERT_TRUE(ShowDefinitions(ctx, false));
    EXPECT_EQ(definition(1), c.shown);
  }
}

TEST_F(DefinitionsTest, AnagramAnswerIsShownThroughItsPartner) {
  settings.setFlag("CheckBox4", true);
  // The lists of words are kept by length, so three-letter words go under 3. The blank entry must
  // be passed over, and ток is the first other word made of the same letters.
  store.words[3] = {Cp("кот"), Cp("   "), Cp("ток"), Cp("кто")};
  lineClass({"кот"});
  dictionary({"3\t\tКот\tзверь", "2\t\tТок\tэлектрический"});
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  EXPECT_THAT(entries(), ElementsAre("1 Кот (Ток)"));
  // The definition belongs to the partner: the player is asked for ток and has to find кот.
  EXPECT_EQ(definition(1), "электрический");
  // Both words' levels count, halved for the one entry they make.
  EXPECT_DOUBLE_EQ(list.LevelTotal, 2.5);
}

TEST_F(DefinitionsTest, AnagramPartnerRules) {
  store.words[3] = {Cp("кот"), Cp("   "), Cp("ток"), Cp("кто")};
  // The first fitting word of the list is taken, so ток wins over кто; the original word follows
  // in brackets.
  EXPECT_EQ(ToUtf8(MakeAnagramForm(store, Cp("кот"))), "ток*(кот)");
  EXPECT_EQ(ToUtf8(AnagramPartner(store, Cp("кто"))), "кот");
  EXPECT_EQ(ToUtf8(AnagramPartner(store, Cp("дом"))), "кто");  // none: the last of the list
  EXPECT_EQ(AnagramPartner(store, Cp("ан")), "");              // an empty list
}

// The partner of кот is ток, which is already an answer of its own, so the same word would serve
// two entries.
TEST_F(DefinitionsTest, AnagramPartnerEqualToAnotherAnswerIsAClash) {
  settings.setFlag("CheckBox4", true);
  store.words[3] = {Cp("кот"), Cp("ток")};
  lineClass({"кот", "ток"});
  dictionary({"4\t\tКот\tзверь", "2\t\tТок\tэлектрический"});
  auto ctx = context();
  EXPECT_FALSE(ShowDefinitions(ctx, true));
  EXPECT_TRUE(list.ClashFlag);
}

TEST_F(DefinitionsTest, AnagramListTakesAtMostFourHundredAnswers) {
  settings.setFlag("CheckBox4", true);
  grid.GridType = gridtype::kLineClass;
  // Spreads 401 slots over 40 columns so that no two share a start cell: i = 1 goes to (2, 1), i =
  // 40 to (1, 2) and i = 401 to (2, 11). That is one more than the list takes.
  for (int i = 1; i <= 401; ++i) slot(i % 40 + 1, i / 40 + 1, 'G', "кот");
  auto ctx = context();
  BuildDefinitions(ctx, true);
  EXPECT_EQ(list.EntryCount, 400);
  EXPECT_TRUE(shell.saw("не более 400 слов"));
}

TEST_F(DefinitionsTest, RedisplayKeepsTheAverageLevel) {
  put(1, 1, 'G', "кот");
  put(1, 1, 'H', "кит");
  dictionary({"2\t\tКит\tморской", "3\t\tКот\tзверь"});
  grid.SlotCount = 0;  // the count of the entries, not of the slots, turns the average back
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  EXPECT_DOUBLE_EQ(list.LevelTotal, 2.5);
  const auto rows = window.rows;
  // A redisplay starts from the stored average, turns it back into a sum, 2.5 × 2 = 5, and divides
  // again. Dividing without that step would give 1.25.
  ASSERT_TRUE(ShowDefinitions(ctx, false));
  EXPECT_DOUBLE_EQ(list.LevelTotal, 2.5);
  EXPECT_EQ(window.rows, rows);
}

TEST_F(DefinitionsTest, EmptyListShowsLevelZero) {
  lineClass({});
  dictionary({"2\t\tКот\tзверь"});
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  // With no entries there is nothing to divide by, and the level is shown as 0.00.
  EXPECT_THAT(texts(), ElementsAre("", "", "", "", "Уровень сложности вопросов 0.00", "", ""));
}

TEST_F(DefinitionsTest, ProverbGridEndsWithTheTwoProverbs) {
  grid.GridType = gridtype::kLine;
  put(1, 1, 'G', "абв");
  put(2, 1, 'H', "бор");
  dictionary({"2\t\tБор\tлес"});
  auto ctx = context();
  ctx.proverbs = {Cp("Тише едешь"), Cp("Без труда")};
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  EXPECT_EQ(list.AcrossCount, 0);
  // The across proverb has no numbered row; the two proverbs follow the level line as plain text.
  EXPECT_THAT(texts(), ElementsAre("", "", "", "1. лес  ", "", "Уровень сложности вопросов 2.00",
                                   "Тише едешь", "Без труда", "", ""));
}

TEST_F(DefinitionsTest, PictureMarksAndTheRowClick) {
  oneQuestionScanword("абажур");
  dictionary({"2\t\tАбажур\tКолпак"});
  auto ctx = context();
  // The names of the pictures come through a callback. They are in small letters, so абажур has to
  // match the answer Абажур regardless of case.
  ctx.readPictureNames = [] { return std::vector<std::string>{Cp("абажур"), Cp("ваза")}; };
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  ASSERT_EQ(window.columnCount, 4);
  EXPECT_EQ(window.rows[1][2], "Абажур");
  // Column 1 says that a picture exists for the answer; column 0 says that the user has picked it,
  // and it starts blank.
  EXPECT_EQ(window.rows[1][1], "*");
  EXPECT_EQ(window.rows[1][0], "");
  // A click flips the mark in column 0, but only on a row with a star in column 1.
  ToggleDefinitionsPicture(window, 1);
  EXPECT_EQ(window.rows[1][0], "*");
  ToggleDefinitionsPicture(window, 1);
  EXPECT_EQ(window.rows[1][0], "");
  ToggleDefinitionsPicture(window, 2);  // a row without a picture
  EXPECT_EQ(window.rows[2][0], "");
  EXPECT_EQ(DefinitionsRowSlot(ctx, 1), 1);
  // Zero means that the row belongs to no slot: the row above the first entry, or a number past
  // the end.
  EXPECT_EQ(DefinitionsRowSlot(ctx, 0), 0);
  EXPECT_EQ(DefinitionsRowSlot(ctx, 99), 0);
  // Without "Рисунки" no row is marked.
  settings.setFlag("CheckBox42", false);
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  EXPECT_EQ(window.rows[1][1], "");
}

TEST_F(DefinitionsTest, MissingDictionaryIsReportedAndLeavesDefinitionsEmpty) {
  lineClass({"кот"});
  dictionaryPath = path("nowhere.dct");
  auto ctx = context();
  // A missing dictionary is reported but does not stop the display: the call succeeds, and the
  // answer is listed without a definition.
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  EXPECT_TRUE(shell.saw("Основной словарь не найден"));
  EXPECT_EQ(definition(1), "");
}

}  // namespace
}  // namespace zg
