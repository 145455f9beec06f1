/*
 * Checks that a grid and its definition list come back unchanged after being written as JSON, and
 * that damaged or foreign input is refused with a message telling the fault. The tests fill the
 * fixture's grid and list, then go either through a file on disk, with messages collected in
 * shell, or through text in memory, with the fault returned in an error string. Fault cases start
 * from raw text or from the JSON of a sound puzzle with something in it changed. Slots and
 * definitions count from 1 in memory but from 0 in the JSON lists, so WordSlot[1] is slots[0].
 */
#include "words/grid_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "words/words_test_support.h"

namespace zg {
namespace {

using nlohmann::json;

class GridFileTest : public testing::WordsTest {
 public:
  // A small filled classic grid with a question cell, a double-letter cell and its list.
  void smallPuzzle() {
    grid.GridType = gridtype::kCross;
    grid.GridFilled = true;
    put(21, 21, 'G', "арбуз");
    // Both words start at (21,21) and share its "а", which gives 5 + 2 - 1 = 6 letter cells. The
    // round trip test relies on this number.
    put(21, 21, 'H', "ад");
    // Column 23 holds the third letter of "арбуз". Giving this cell another kind than its
    // neighbours shows whether the kind is stored per cell.
    grid.CellKind(23, 21) = kFixedLetter;
    grid.CellLetter2(25, 21) = Cp("я")[0];
    // This cell has an arrow but no letter, and it still has to reach the file. It is the seventh
    // entry in the "cells" list.
    grid.ArrowCode(20, 21) = 13;
    slot(21, 21, 'G', "арбуз");
    slot(21, 21, 'H', "ад");
    // Only the second slot is turned, so a rotation attached to the wrong slot would be noticed.
    grid.SlotRotation[2] = 2;
    list.EntryCount = 2;
    list.AcrossCount = 1;
    // The total is deliberately not whole: stored as an integer it would come back as 2 or 3.
    list.LevelTotal = 2.5;
    // The answer contains straight quotes, which JSON must escape, and the definition has « »,
    // which must survive the conversion between the code page and UTF-8.
    list.entries[1] = {1, 'G', Cp("\"Арбуз\""), Cp("Бахчевая «ягода»"), 1, 2, 0};
    list.entries[2] = {1, 'H', Cp("Ад"), "", 2, 3, 0};
  }
};

TEST_F(GridFileTest, RoundTripKeepsCellsSlotsAndDefinitions) {
  smallPuzzle();
  const std::string file = path("puzzle.cro");
  ASSERT_TRUE(WriteGridFile(file, grid, list, CodePage::Cp1251, shell));
  // A successful write must not leave its temporary file beside the result.
  EXPECT_FALSE(FileExists(file + ".tmp~"));

  // The file is UTF-8 JSON in the documented shape.
  std::string text;
  ASSERT_TRUE(ReadFile(file, text));
  // The parser throws on malformed JSON and on invalid UTF-8, so a badly encoded file already
  // fails the test here.
  json j = json::parse(text);
  // On a non-const json, operator[] creates a missing key as null. A field absent from the file
  // therefore shows up as a failed comparison, not as a crash.
  EXPECT_EQ(j["format"], "zagadnik-grid");
  EXPECT_EQ(j["type"], "cross");
  EXPECT_EQ(j["slots"][0]["word"], "арбуз");
  EXPECT_EQ(j["definitions"][0]["word"], "\"Арбуз\"");
  EXPECT_EQ(j["cells"].size(), 7u);  // six letter cells and the question cell

  Grid g;
  DefinitionList d;
  // The streamed text is evaluated only when the assertion fails. On success messages is empty and
  // at(0) would throw, so it must stay inside the failure output.
  ASSERT_TRUE(ReadGridFile(file, g, d, CodePage::Cp1251, shell)) << shell.messages.at(0).text;
  EXPECT_EQ(g.GridType, grid.GridType);
  EXPECT_EQ(g.FieldSize, grid.FieldSize);
  EXPECT_TRUE(g.GridFilled);
  EXPECT_EQ(g.LetterCellCount, 6);
  // The comparison covers the matrix up to kCellMax and not just the used cells, so a cell read
  // into a wrong place is found as well as a lost one.
  for (int y = 1; y <= kCellMax; ++y) {
    for (int x = 1; x <= kCellMax; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      // ASSERT stops at the first differing cell. With EXPECT, one shifted row could print a long
      // run of failures.
      ASSERT_EQ(g.CellKind(x, y), grid.CellKind(x, y));
      ASSERT_EQ(g.CellLetter(x, y), grid.CellLetter(x, y));
      ASSERT_EQ(g.CellLetter2(x, y), grid.CellLetter2(x, y));
      ASSERT_EQ(g.ArrowCode(x, y), grid.ArrowCode(x, y));
    }
  }
  ASSERT_EQ(g.SlotCount, 2);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(g.WordSlot[s].x, grid.WordSlot[s].x);
    EXPECT_EQ(g.WordSlot[s].y, grid.WordSlot[s].y);
    EXPECT_EQ(g.WordSlot[s].direction, grid.WordSlot[s].direction);
    EXPECT_EQ(g.WordSlot[s].length, grid.WordSlot[s].length);
    EXPECT_EQ(g.WordSlot[s].word, grid.WordSlot[s].word);
    EXPECT_EQ(g.SlotRotation[s], grid.SlotRotation[s]);
  }
  // Checked with ASSERT, because the loop below reads entries 1 and 2 and means nothing if they
  // were not read.
  ASSERT_EQ(d.EntryCount, 2);
  EXPECT_EQ(d.AcrossCount, 1);
  EXPECT_DOUBLE_EQ(d.LevelTotal, 2.5);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(d.entries[i].number, list.entries[i].number);
    EXPECT_EQ(d.entries[i].direction, list.entries[i].direction);
    EXPECT_EQ(d.entries[i].answer, list.entries[i].answer);
    EXPECT_EQ(d.entries[i].definition, list.entries[i].definition);
    EXPECT_EQ(d.entries[i].level, list.entries[i].level);
  }
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(GridFileTest, ScanwordDefinitionsKeepTheirDirectionQuestionCellAndArrow) {
  grid.GridType = gridtype::kScan;
  grid.GridFilled = true;
  grid.ArrowCode(20, 20) = 1;  // the across answer right of it
  grid.ArrowCode(22, 19) = 9;  // the down answer below left of it
  slot(21, 20, 'G', "дом");
  slot(21, 20, 'H', "дуб");
  list.EntryCount = 2;
  list.AcrossCount = 2;  // a scanword's list is one group
  list.entries[1] = {1, 'G', Cp("Дом"), Cp("Жильё"), 1, 1, 0, 20, 20, 1};
  // In memory the down answer "Дуб" also carries 'G', because a scanword's list is one group. The
  // file must still show its real direction: arrow 1 goes with "G" and arrow 9 with "H". Reading
  // turns both back into 'G', which the loop further down checks.
  list.entries[2] = {2, 'G', Cp("Дуб"), Cp("Дерево"), 2, 1, 0, 22, 19, 9};
  json j = json::parse(GridToJson(grid, list, CodePage::Cp1251));
  EXPECT_EQ(j["definitions"][0]["dir"], "G");
  EXPECT_EQ(j["definitions"][1]["dir"], "H");
  EXPECT_EQ(j["definitions"][1]["questionX"], 22);
  EXPECT_EQ(j["definitions"][1]["questionY"], 19);
  EXPECT_EQ(j["definitions"][1]["arrow"], 9);

  Grid g;
  DefinitionList d;
  std::string error;
  ASSERT_TRUE(GridFromJson(j.dump(), g, d, CodePage::Cp1251, error)) << error;
  ASSERT_EQ(d.EntryCount, 2);
  EXPECT_EQ(d.AcrossCount, 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(d.entries[i].direction, 'G');
    EXPECT_EQ(d.entries[i].questionX, list.entries[i].questionX);
    EXPECT_EQ(d.entries[i].questionY, list.entries[i].questionY);
    EXPECT_EQ(d.entries[i].arrow, list.entries[i].arrow);
  }

  // A direction that contradicts the arrow is a damaged file.
  j["definitions"][1]["dir"] = "G";
  // The arrow is still 9, which belongs to a down answer, so "G" in the same entry cannot be
  // right. The reader must refuse the file and not pick one of the two.
  EXPECT_FALSE(GridFromJson(j.dump(), g, d, CodePage::Cp1251, error));
  EXPECT_THAT(error, ::testing::HasSubstr("не совпадает с направлением стрелки 9"));
}

TEST_F(GridFileTest, EstonianFileListsThePlacedWords) {
  grid.GridType = gridtype::kEstonian;
  slot(1, 1, 'G', "уж");
  slot(1, 1, 'H', "ус");
  slot(1, 2, 'G', "сон");
  // The last argument is the number of slots to write. Three are in the grid and 2 is passed, so
  // the third must not appear in the file.
  json j = json::parse(GridToJson(grid, list, CodePage::Cp1251, 2));
  EXPECT_EQ(j["slots"].size(), 2u);
}

TEST_F(GridFileTest, CircularFileKeepsItsDiscWhateverTheSettings) {
  grid.GridType = gridtype::kCircular;
  grid.RayCount = 9;
  grid.RayLength = 5;
  grid.BandOffset = 3;
  // The numbers run backwards, 18 for i = 1 down to 1 for i = 18. No entry equals its own index,
  // since 19 - i = i has no whole solution, so a reader that simply numbered them 1, 2, 3 would be
  // caught.
  for (int i = 1; i <= 18; ++i) grid.CircularNumber[i] = static_cast<uint8_t>(19 - i);
  Grid g;
  DefinitionList d;
  std::string error;
  ASSERT_TRUE(GridFromJson(GridToJson(grid, list, CodePage::Cp1251), g, d, CodePage::Cp1251, error))
      << error;
  EXPECT_EQ(g.RayCount, 9);
  EXPECT_EQ(g.RayLength, 5);
  EXPECT_EQ(g.BandOffset, 3);
  EXPECT_EQ(g.CircularNumber, grid.CircularNumber);
  // The test puts no letters in the grid, yet the count must come out as 2 * 9 * 5 = 90: twice the
  // ray count, as many as there are numbers above, times the ray length.
  EXPECT_EQ(g.LetterCellCount, 90);
  // A disc the layout could not lay is refused.
  json j = json::parse(GridToJson(grid, list, CodePage::Cp1251));
  // Only the length changes. The ray count 9 and the offset 3 stay, so it is the combination that
  // gets refused, and the message has to name the field.
  j["disc"]["length"] = 7;
  EXPECT_FALSE(GridFromJson(j.dump(), g, d, CodePage::Cp1251, error));
  EXPECT_THAT(error, ::testing::HasSubstr("disc: поле \"length\" = 7"));
}

// The widest disc (24 rays of 13 letters) keeps ray 1 in columns 55..67 of the matrix, past the
// square field: its file holds the whole word and reads back.
TEST_F(GridFileTest, WidestCircularDiscComesBackWhole) {
  grid.GridType = gridtype::kCircular;
  grid.GridFilled = true;
  grid.RayCount = 24;
  grid.RayLength = 13;
  grid.BandOffset = 5;
  // The word has 13 letters, so from column 55 it ends in column 55 + 13 - 1 = 67 and fills the
  // ray exactly.
  put(55, 1, 'G', "представитель");
  slot(55, 1, 'G', "представитель");
  Grid g;
  DefinitionList d;
  std::string error;
  ASSERT_TRUE(GridFromJson(GridToJson(grid, list, CodePage::Cp1251), g, d, CodePage::Cp1251, error))
      << error;
  for (int x = 55; x <= 67; ++x) {
    EXPECT_EQ(g.CellKind(x, 1), kLetterCell) << x;
    EXPECT_EQ(g.CellLetter(x, 1), grid.CellLetter(x, 1)) << x;
  }
  EXPECT_EQ(g.WordSlot[1].word, Cp("представитель"));
  // Other grids keep to the field.
  json j = json::parse(GridToJson(grid, list, CodePage::Cp1251));
  // The coordinates stay as they were. Columns 66 and 67, accepted for the disc just above, now
  // break the 1..65 limit only because the type is different.
  j["type"] = "cross";
  j.erase("disc");
  EXPECT_FALSE(GridFromJson(j.dump(), g, d, CodePage::Cp1251, error));
  EXPECT_THAT(error, ::testing::HasSubstr("вне допустимых пределов 1..65"));
}

// A grid file whose "type" is a million nested lists: parsed fine, but a recursive walk over it
// runs out of stack.
const char* DeeplyNestedGridText() {
  // The text is built once and kept in a static, because DamageCase stores just the pointer and
  // the string must outlive the whole test run.
  static const std::string text = [] {
    // The brackets are balanced, so the text is valid JSON and the depth itself is what has to be
    // refused.
    const size_t depth = 1'000'000;
    return "{\"format\":\"zagadnik-grid\",\"version\":1,\"type\":" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
  }();
  return text.c_str();
}

// Bigger than any grid: refused before it is parsed.
const char* OversizedGridText() {
  // 17 << 20 is 17,825,792 spaces, just over the 16 MB named in the message. Trailing spaces are
  // legal in JSON, so the size is the only thing that can stop the text from parsing.
  static const std::string text = "{\"format\":\"zagadnik-grid\"}" + std::string(17 << 20, ' ');
  return text.c_str();
}

// One way to spoil a grid file. Set either damage or rawText: the test looks at rawText first, and
// calling an empty damage would throw.
struct DamageCase {
  const char* name;
  std::function<void(json&)> damage;  // applied to a sound file
  const char* rawText;                // or the whole text, when set
  const char* expected;               // part of the message
};

// Inherits smallPuzzle and the fixture's grid, list and shell, and runs the one test body below
// once for each DamageCase.
class DamagedGridFileTest : public GridFileTest,
                            public ::testing::WithParamInterface<DamageCase> {};

// A damaged or foreign file names the file and the fault and leaves the puzzle as it was.
TEST_P(DamagedGridFileTest, IsRefusedAndChangesNothing) {
  const DamageCase& c = GetParam();
  smallPuzzle();
  std::string text;
  // This tests the pointer and not the length: the "empty" case passes "", which is not null and
  // must be used as the whole text.
  if (c.rawText) {
    text = c.rawText;
  } else {
    json j = json::parse(GridToJson(grid, list, CodePage::Cp1251));
    c.damage(j);
    text = j.dump();
  }
  const std::string file = path("bad.cro");
  ASSERT_TRUE(WriteFileAtomic(file, text));

  // The copies are taken after the file has been written, so they hold the state that a refused
  // read must leave behind.
  Grid before = grid;
  DefinitionList listBefore = list;
  // The file was made from a kCross grid. With kScan in memory, a reader that sets the type before
  // it finds the fault would be seen; without this, old and new type would look the same.
  grid.GridType = gridtype::kScan;  // differs from the file's type
  before.GridType = gridtype::kScan;
  EXPECT_FALSE(ReadGridFile(file, grid, list, CodePage::Cp1251, shell));
  // One fault gives exactly one message, even if the damaged file has further problems behind it.
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_THAT(shell.messages[0].text, ::testing::HasSubstr("bad.cro"));
  EXPECT_THAT(shell.messages[0].text, ::testing::HasSubstr(c.expected));
  EXPECT_EQ(grid.GridType, before.GridType);
  EXPECT_EQ(grid.SlotCount, before.SlotCount);
  EXPECT_EQ(grid.WordSlot[1].word, before.WordSlot[1].word);
  EXPECT_EQ(grid.CellLetter(21, 21), before.CellLetter(21, 21));
  // The puzzle has nothing at (22,22). The case new_cell_then_fault adds a sound letter cell there
  // ahead of a faulty one, so a reader that fills the live grid as it goes would leave a kind
  // other than 0.
  EXPECT_EQ(grid.CellKind(22, 22), 0);
  EXPECT_EQ(list.EntryCount, listBefore.EntryCount);
  EXPECT_EQ(list.entries[1].definition, listBefore.entries[1].definition);
}

// JSON indices start at 0 while the messages count elements from 1, so damage to cells[3] is
// reported as element 4. The slot cases sit one cell outside the field: 62 + 5 - 1 = 66 across and
// 65 + 2 - 1 = 66 down. The lambda at the end makes test names from the case names, which must
// therefore be unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedGridFileTest,
    ::testing::Values(
        DamageCase{"not_json", nullptr, "{\"format\": \"zagadnik-grid\", ", "это не JSON"},
        DamageCase{"empty", nullptr, "", "это не JSON"},
        DamageCase{"bad_utf8", nullptr, "{\"format\":\"\xC0\xC1\"}", "это не JSON"},
        DamageCase{"array", nullptr, "[1, 2]", "это не описание сетки"},
        DamageCase{"foreign_format", [](json& j) { j["format"] = "other"; }, nullptr,
                   "это не файл сетки"},
        DamageCase{"no_format", [](json& j) { j.erase("format"); }, nullptr, "это не файл сетки"},
        DamageCase{"newer_version", [](json& j) { j["version"] = 2; }, nullptr,
                   "версия файла 2 не поддерживается"},
        DamageCase{"unknown_type", [](json& j) { j["type"] = "sudoku"; }, nullptr,
                   "неизвестный тип сетки \"sudoku\""},
        // A letter cell in row or column 70 once made the collectors read row 71.
        DamageCase{"cell_beyond_field", [](json& j) { j["cells"][3]["x"] = 66; }, nullptr,
                   "cells, элемент 4: поле \"x\" = 66 вне допустимых пределов 1..65"},
        DamageCase{"cell_in_last_row", [](json& j) { j["cells"][2]["y"] = 70; }, nullptr,
                   "cells, элемент 3: поле \"y\" = 70 вне допустимых пределов 1..65"},
        DamageCase{"field_beyond_the_rule", [](json& j) { j["fieldSize"] = 70; }, nullptr,
                   "поле \"fieldSize\" = 70 вне допустимых пределов 1..65"},
        DamageCase{"cell_in_margin", [](json& j) { j["cells"][0]["y"] = -2; }, nullptr,
                   "поле \"y\" = -2 вне допустимых пределов"},
        DamageCase{"new_cell_then_fault",
                   [](json& j) {
                     j["cells"].push_back({{"x", 22}, {"y", 22}, {"kind", 1}, {"letter", "а"}});
                     // Here x is the string "1". The reader must insist on a JSON integer and not
                     // convert the text.
                     j["cells"].push_back({{"x", "1"}, {"y", 1}, {"kind", 1}, {"letter", "а"}});
                   },
                   nullptr, "поле \"x\" должно быть целым числом"},
        DamageCase{"huge_coordinate", [](json& j) { j["cells"][0]["x"] = 18446744073709551615ULL; },
                   nullptr, "поле \"x\" = 18446744073709551615 вне допустимых пределов 1..65"},
        DamageCase{"zero_coordinate", [](json& j) { j["cells"][0]["x"] = 0; }, nullptr,
                   "поле \"x\" = 0 вне допустимых пределов 1..65"},
        DamageCase{"deep_nesting", nullptr, DeeplyNestedGridText(), "слишком глубокая вложенность"},
        // More entries than the field has cells (a file of 200,000 took 27 s to read).
        DamageCase{"too_many_cells",
                   [](json& j) {
                     // Taken as a copy, because push_back can move the array's elements and a
                     // reference into it would dangle.
                     json c = j["cells"][0];
                     // With <= the loop adds one entry more than a full field has cells, so the
                     // limit is passed whatever the puzzle already holds.
                     for (int i = 0; i <= kFieldMax * kFieldMax; ++i) j["cells"].push_back(c);
                   },
                   nullptr, "слишком много клеток"},
        DamageCase{"oversized", nullptr, OversizedGridText(), "больше 16 МБ"},
        DamageCase{"arrow_code", [](json& j) { j["cells"][0]["arrow"] = 15; }, nullptr,
                   "поле \"arrow\" = 15"},
        DamageCase{"two_letters", [](json& j) { j["cells"][1]["letter"] = "аб"; }, nullptr,
                   "одну букву"},
        DamageCase{"missing_cells", [](json& j) { j.erase("cells"); }, nullptr,
                   "нет поля \"cells\""},
        DamageCase{"slots_not_list", [](json& j) { j["slots"] = json::object(); }, nullptr,
                   "поле \"slots\" должно быть списком"},
        DamageCase{"too_many_slots",
                   [](json& j) {
                     json s = j["slots"][0];
                     // The list is emptied first because the message gives an exact count: the
                     // loop then adds kMaxSlots + 1 = 801 slots.
                     j["slots"] = json::array();
                     for (int i = 0; i <= kMaxSlots; ++i) j["slots"].push_back(s);
                   },
                   nullptr, "слишком много слов: 801"},
        DamageCase{"long_word", [](json& j) { j["slots"][1]["word"] = "достопримечательность"; },
                   nullptr, "slots, элемент 2: поле \"word\" длиннее 15 знаков"},
        // The fills walk a slot's cells unchecked: a slot must end inside the field.
        DamageCase{"across_slot_past_the_edge", [](json& j) { j["slots"][0]["x"] = 62; }, nullptr,
                   "slots, элемент 1: слово длины 5 выходит за поле (до 65)"},
        DamageCase{"down_slot_past_the_edge", [](json& j) { j["slots"][1]["y"] = 65; }, nullptr,
                   "slots, элемент 2: слово длины 2 выходит за поле"},
        DamageCase{"bad_direction", [](json& j) { j["slots"][0]["dir"] = "X"; }, nullptr,
                   "поле \"dir\""},
        DamageCase{"long_definition",
                   [](json& j) { j["definitions"][0]["definition"] = std::string(301, 'x'); },
                   nullptr, "поле \"definition\" длиннее 300 знаков"},
        DamageCase{"too_many_definitions",
                   [](json& j) {
                     json d = j["definitions"][0];
                     // Here < is enough, since the two definitions already present push the total
                     // over kMaxDefinitions.
                     for (int i = 0; i < kMaxDefinitions; ++i) j["definitions"].push_back(d);
                   },
                   nullptr, "слишком много определений"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(GridFileTest, MissingFileOrFolderIsNamedAsNotOpened) {
  const std::string folder = path("folder.cro");
  // A folder can bear the name of a grid file. It exists, so the message must differ from the one
  // for a missing file.
  std::filesystem::create_directories(folder);
  smallPuzzle();
  const std::pair<std::string, std::string> cases[] = {
      {path("nowhere.cro"), "Не удалось открыть файл сетки: файл «" + path("nowhere.cro") + "» не найден"},
      {folder, "Не удалось открыть файл сетки: «" + folder + "»: это папка, а не файл"}};
  for (const auto& [name, message] : cases) {
    // Messages accumulate in shell, so without this the second case would find two.
    shell.clear();
    EXPECT_FALSE(ReadGridFile(name, grid, list, CodePage::Cp1251, shell));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, message);
    EXPECT_EQ(grid.SlotCount, 2);
  }
}

TEST_F(GridFileTest, UnwritableFolderIsToldAndLeavesNoFile) {
  smallPuzzle();
  // None of the parent folders exist, and writing must fail without creating the file.
  const std::string file = path("no/such/folder/puzzle.cro");
  EXPECT_FALSE(WriteGridFile(file, grid, list, CodePage::Cp1251, shell));
  EXPECT_TRUE(shell.saw("puzzle.cro"));
  EXPECT_FALSE(FileExists(file));
}

}  // namespace
}  // namespace zg
