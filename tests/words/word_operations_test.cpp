#include "words/word_operations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/textfile.h"
#include "dictionary/dictionary_line.h"
#include "fixtures/grid_pattern.h"
#include "model/grid_ops.h"
#include "model/ui_state.h"
#include "words/clue_editing.h"
#include "words/grid_file.h"
#include "words/words_test_support.h"

namespace zg {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::WordsTest;

// A ring of four words:
//   арбуз      slot 1 across (1,1); slot 2 арка down (1,1); slot 3 зубр down (5,1);
//   р...у      slot 4 across (1,4), the word the tests work on: а . . . р between the two
//   к...б      down words.
//   а...р
class WordOperationsTest : public WordsTest {
 public:
  void SetUp() override {
    WordsTest::SetUp();
    settings.setRange("TrackBar1", {1, 3});
    dictionary({"1\t\tАрбуз\tБахчевая культура", "1\t\tАрка\tСвод", "1\t\tЗубр\tЛесной бык",
                "2\t\tАмпер\tЕдиница силы тока", "3\t\tАмпер\tФранцузский физик",
                "1\t\tАктер\tИсполнитель роли", "1\t\tАргон\tИнертный газ", "1\t\tБобер\tГрызун",
                "4\t\tАвтор\tСоздатель", "1\t\tАрка\tВорота"});
    put(1, 1, 'G', "арбуз");
    put(1, 1, 'H', "арка");
    put(5, 1, 'H', "зубр");
    testing::DrawPattern(grid, {"#####"}, 1, 4);
    slot(1, 1, 'G', "арбуз");
    slot(1, 1, 'H', "арка");
    slot(5, 1, 'H', "зубр");
    slot(1, 4, 'G', "");
    grid.WordSlot[4].length = 5;
    SolveControlState solve;
    ComputeGridStatistics(grid, 0, solve);
  }

  // Writes the slot's word into its cells and the slot, as a fill leaves it.
  void fill(int k, std::string_view utf8) {
    const Slot& s = grid.WordSlot[k];
    put(s.x, s.y, s.direction, utf8);
    grid.WordSlot[k].word = Cp(utf8);
  }

  std::vector<std::string> alternatives(int k, std::string* oldRaw = nullptr) {
    Alternatives alt;
    std::string error;
    auto t = TargetOfSlot(grid, k);
    EXPECT_TRUE(t.has_value());
    EXPECT_TRUE(BuildAlternatives(grid, *t, dictionaryPath, alphabet, EntryFilterFromSettings(settings), alt,
                                  error))
        << error;
    if (oldRaw) *oldRaw = ToUtf8(alt.oldRawWord);
    std::vector<std::string> out;
    for (const auto& l : alt.lines)
      out.push_back((l.current ? "*" : "") + ToUtf8(l.rawWord) + "|" + ToUtf8(l.definition));
    return out;
  }

  AlternativeLine line(std::string_view rawUtf8, std::string_view definitionUtf8, int level = 1) {
    AlternativeLine l;
    l.rawWord = Cp(rawUtf8);
    StoredWord(l.rawWord, alphabet, l.word);
    l.definition = Cp(definitionUtf8);
    l.level = level;
    return l;
  }

  std::string letters(int y) const {
    std::string row;
    for (int x = 1; x <= 5; ++x) row += grid.hasLetter(x, y) ? ToUtf8(std::string(1, grid.CellLetter(x, y))) : ".";
    return row;
  }

  // Every entry is the word of a slot and carries the number the grid shows at that slot's first
  // cell and its direction.
  void expectNumberingConsistent() {
    const CellMatrix<int> numbers = NumberWords(grid);
    for (int i = 1; i <= list.EntryCount; ++i) {
      const DefinitionEntry& e = list.entries[i];
      std::string stored;
      StoredWord(e.answer, alphabet, stored);
      int k = 1;
      while (k <= grid.SlotCount && grid.WordSlot[k].word != stored) ++k;
      ASSERT_LE(k, grid.SlotCount) << "no slot holds " << ToUtf8(e.answer);
      const Slot& s = grid.WordSlot[k];
      EXPECT_EQ(e.number, numbers(s.x, s.y)) << ToUtf8(e.answer);
      EXPECT_EQ(e.direction, s.direction) << ToUtf8(e.answer);
    }
  }

  int entryOf(std::string_view utf8Answer) const {
    for (int i = 1; i <= list.EntryCount; ++i)
      if (ToUtf8(list.entries[i].answer) == utf8Answer) return i;
    return 0;
  }
};

struct AlternativesCase {
  const char* name;
  const char* word;       // slot 4's letters, '.' for an empty cell
  int fixedLetterX;       // 0: none; else a fixed letter cell in row 4
  LevelRange levels;
  std::vector<std::string> expected;
  const char* oldRaw;
};

class AlternativesTest : public WordOperationsTest,
                         public ::testing::WithParamInterface<AlternativesCase> {};

TEST_P(AlternativesTest, ListsTheLinesThatKeepCrossingAndFixedLetters) {
  const AlternativesCase& c = GetParam();
  settings.setRange("TrackBar1", c.levels);
  const std::string w = c.word;
  // Letters are given in UTF-8 with '.' for blanks: place them one by one.
  std::string_view rest = c.word;
  for (int x = 1; !rest.empty(); ++x) {
    if (rest[0] == '.') {
      grid.CellLetter(x, 4) = ' ';
      rest.remove_prefix(1);
      continue;
    }
    grid.CellLetter(x, 4) = Cp(rest.substr(0, 2))[0];
    rest.remove_prefix(2);
  }
  if (c.fixedLetterX) grid.CellKind(c.fixedLetterX, 4) = kFixedLetter;
  grid.WordSlot[4].word = w.find('.') == std::string::npos ? Cp(w) : "";
  std::string oldRaw;
  EXPECT_THAT(alternatives(4, &oldRaw), ElementsAreArray(c.expected));
  EXPECT_EQ(oldRaw, c.oldRaw);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, AlternativesTest,
    ::testing::Values(
        // Only the two crossing letters stand: every free five-letter line а...р of the levels,
        // but not арбуз, which slot 1 holds already.
        AlternativesCase{"CrossingLettersOnly", "а...р", 0, {1, 3},
                         {"Ампер|Единица силы тока", "Ампер|Французский физик", "Актер|Исполнитель роли"}, ""},
        // A letter in a cell no other word crosses does not bind the choice...
        AlternativesCase{"FreeLetterIsNotFixed", "а.т.р", 0, {1, 3},
                         {"Ампер|Единица силы тока", "Ампер|Французский физик", "Актер|Исполнитель роли"}, ""},
        // ...unless the user fixed it.
        AlternativesCase{"FixedLetterBinds", "а.п.р", 3, {1, 3},
                         {"Ампер|Единица силы тока", "Ампер|Французский физик"}, ""},
        // The level range of the settings filters the lines.
        AlternativesCase{"LevelRangeFilters", "а...р", 0, {1, 1}, {"Актер|Исполнитель роли"}, ""},
        AlternativesCase{"WiderRangeAdmitsMore", "а...р", 0, {1, 5},
                         {"Ампер|Единица силы тока", "Ампер|Французский физик", "Актер|Исполнитель роли",
                          "Автор|Создатель"},
                         ""},
        // A complete word offers its own lines, marked, and the other fitting ones.
        AlternativesCase{"CompleteWordOffersItsOwnLines", "ампер", 0, {1, 3},
                         {"*Ампер|Единица силы тока", "*Ампер|Французский физик", "Актер|Исполнитель роли"},
                         "Ампер"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordOperationsTest, CompleteSlotWithAllLettersCrossedOffersOnlyItsOwnWord) {
  // Slot 2 (арка) is crossed at (1,1) and (1,4); with row 4 filled its free letters are р and к.
  fill(4, "ампер");
  SolveControlState solve;
  ComputeGridStatistics(grid, 0, solve);
  EXPECT_THAT(alternatives(2), ElementsAre("*Арка|Свод", "*Арка|Ворота"));
}

TEST_F(WordOperationsTest, TargetAtCellFindsTheSlotsAndAsksWhenTwoMeet) {
  int asked = 0;
  auto t = TargetAtCell(grid, 1, 1, grid.SlotCount, [&] { return ++asked, false; });
  ASSERT_TRUE(t);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(t->across, 1);
  EXPECT_EQ(t->down, 2);
  EXPECT_EQ(t->slot, 1);  // No: the across word
  t = TargetAtCell(grid, 1, 1, grid.SlotCount, [] { return true; });
  EXPECT_EQ(t->slot, 2);
  t = TargetAtCell(grid, 3, 4, grid.SlotCount, [&] { return ++asked, true; });
  EXPECT_EQ(asked, 1);  // one slot only: no question
  EXPECT_EQ(t->slot, 4);
  EXPECT_EQ(t->direction, 1);
  EXPECT_FALSE(TargetAtCell(grid, 3, 2, grid.SlotCount, nullptr));  // not a letter cell
  // A letter cell outside every slot searched: direction 2, no slot, empty word.
  t = TargetAtCell(grid, 3, 4, 3, nullptr);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->direction, 2);
  EXPECT_EQ(t->slot, 0);
  EXPECT_EQ(t->length(), 0);
}

TEST_F(WordOperationsTest, DeleteKeepsLettersOfCompleteCrossingWordsAndTheListConsistent) {
  fill(4, "ампер");
  SolveControlState solve;
  ComputeGridStatistics(grid, 0, solve);
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  ASSERT_EQ(list.EntryCount, 4);
  expectNumberingConsistent();

  ASSERT_TRUE(DeleteWord(grid, list, *TargetOfSlot(grid, 4), alphabet));
  EXPECT_EQ(letters(4), "а...р");  // both down words are complete
  EXPECT_EQ(grid.WordSlot[4].word, "");
  EXPECT_EQ(list.EntryCount, 3);
  EXPECT_EQ(list.AcrossCount, 1);
  EXPECT_THAT(entries(), ElementsAre("1GАрбуз", "1HАрка", "2HЗубр"));
  expectNumberingConsistent();

  // A word with an empty cell cannot be deleted.
  EXPECT_FALSE(DeleteWord(grid, list, *TargetOfSlot(grid, 4), alphabet));
  EXPECT_EQ(list.EntryCount, 3);

  // зубр crosses the now empty slot 4 at (5,4): that letter goes, (5,1) stays for арбуз.
  ASSERT_TRUE(DeleteWord(grid, list, *TargetOfSlot(grid, 3), alphabet));
  EXPECT_EQ(letters(1), "арбуз");
  EXPECT_EQ(letters(4), "а....");
  EXPECT_FALSE(grid.hasLetter(5, 2));
  EXPECT_THAT(entries(), ElementsAre("1GАрбуз", "1HАрка"));
  expectNumberingConsistent();
}

TEST_F(WordOperationsTest, DeleteKeepsAFixedLetter) {
  fill(4, "ампер");
  grid.CellKind(3, 4) = kFixedLetter;
  ASSERT_TRUE(DeleteWord(grid, list, *TargetOfSlot(grid, 4), alphabet));
  EXPECT_EQ(letters(4), "а.п.р");
}

TEST_F(WordOperationsTest, InsertAddsAnEntryWithTheSlotsNumberAndCompletesTheGrid) {
  EXPECT_FALSE(GridComplete(grid));
  fill(4, "ампер");
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  ASSERT_TRUE(DeleteWord(grid, list, *TargetOfSlot(grid, 4), alphabet));
  ASSERT_TRUE(DeleteWord(grid, list, *TargetOfSlot(grid, 3), alphabet));

  // Insert зубр back, then a new word in row 4.
  ASSERT_TRUE(ApplyAlternative(grid, list, WordOperation::Add, *TargetOfSlot(grid, 3), "",
                               line("Зубр", "Лесной бык"), alphabet));
  EXPECT_THAT(entries(), ElementsAre("1GАрбуз", "1HАрка", "2HЗубр"));
  expectNumberingConsistent();
  ASSERT_TRUE(ApplyAlternative(grid, list, WordOperation::Add, *TargetOfSlot(grid, 4), "",
                               line("Актер", "Исполнитель роли"), alphabet));
  EXPECT_EQ(letters(4), "актер");
  EXPECT_EQ(grid.WordSlot[4].word, Cp("актер"));
  EXPECT_THAT(entries(), ElementsAre("1GАрбуз", "1HАрка", "2HЗубр", "3GАктер"));
  EXPECT_EQ(definition(4), "Исполнитель роли");
  EXPECT_EQ(list.AcrossCount, 2);
  expectNumberingConsistent();
  EXPECT_TRUE(GridComplete(grid));
}

TEST_F(WordOperationsTest, ChangeRewritesTheEntryInPlace) {
  fill(4, "ампер");
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  const int index = entryOf("Ампер");
  ASSERT_GT(index, 0);

  ASSERT_TRUE(ApplyAlternative(grid, list, WordOperation::Change, *TargetOfSlot(grid, 4), Cp("Ампер"),
                               line("Актер", "Исполнитель роли"), alphabet));
  EXPECT_EQ(list.EntryCount, 4);
  EXPECT_EQ(ToUtf8(list.entries[index].answer), "Актер");
  EXPECT_EQ(definition(index), "Исполнитель роли");
  EXPECT_EQ(letters(4), "актер");
  expectNumberingConsistent();

  // Another definition of the same word: only the text changes.
  ASSERT_TRUE(ApplyAlternative(grid, list, WordOperation::Change, *TargetOfSlot(grid, 2), Cp("Арка"),
                               line("Арка", "Ворота"), alphabet));
  EXPECT_EQ(list.EntryCount, 4);
  EXPECT_EQ(letters(1), "арбуз");
  expectNumberingConsistent();
  ASSERT_GT(entryOf("Арка"), 0);
  EXPECT_EQ(definition(entryOf("Арка")), "Ворота");

  // A line of the wrong length is refused and changes nothing.
  EXPECT_FALSE(ApplyAlternative(grid, list, WordOperation::Change, *TargetOfSlot(grid, 4), Cp("Актер"),
                                line("Арка", "Свод"), alphabet));
  EXPECT_EQ(letters(4), "актер");
}

TEST_F(WordOperationsTest, ScanwordDefinitionLosesItsFinalPeriod) {
  grid.GridType = gridtype::kScan;
  ASSERT_TRUE(ApplyAlternative(grid, list, WordOperation::Add, *TargetOfSlot(grid, 4), "",
                               line("Ампер", "Единица тока."), alphabet));
  EXPECT_EQ(definition(list.EntryCount), "Единица тока");
  EXPECT_EQ(list.entries[list.EntryCount].direction, 'G');
}

// The row of the definitions window that shows an answer, -1 when none.
int RowOf(const DefinitionRows& rows, const std::string& utf8Answer) {
  for (size_t r = 0; r < rows.rows.size(); ++r)
    if (rows.rows[r][rows.wordColumn()] == utf8Answer) return static_cast<int>(r);
  return -1;
}

TEST_F(WordOperationsTest, AnEditedClueIsShownKeptInTheFileAndSurvivesAFullBuild) {
  fill(4, "ампер");
  auto ctx = context();
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  const int row = RowOf(window, "Ампер");
  ASSERT_GT(row, 0);
  // Headings, blank rows and the level row show no entry.
  EXPECT_FALSE(EditDefinition(ctx, 1, Cp("Заголовок")));
  EXPECT_FALSE(EditDefinition(ctx, 0, Cp("Пусто")));
  EXPECT_FALSE(EditDefinition(ctx, static_cast<int>(window.rows.size()) - 1, Cp("Итог")));

  // A TAB or a line break would split a record of the dictionary or the list: they become blanks.
  ASSERT_TRUE(EditDefinition(ctx, row, Cp("  Единица\tсилы\r\nтока  ")));
  const int index = entryOf("Ампер");
  EXPECT_EQ(definition(index), "Единица силы тока");
  EXPECT_TRUE(list.entries[index].edited);
  EXPECT_EQ(window.rows[RowOf(window, "Ампер")][window.textColumn()], "3. Единица силы тока  ");
  ASSERT_TRUE(EditDefinition(ctx, RowOf(window, "Ампер"), std::string(400, 'x')));
  EXPECT_EQ(list.entries[entryOf("Ампер")].definition.size(), 300u);
  ASSERT_TRUE(EditDefinition(ctx, RowOf(window, "Ампер"), Cp("Сила тока")));

  // The grid file keeps the text and its mark; a file from before the mark reads as unedited.
  const std::string json = GridToJson(grid, list, CodePage::Cp1251);
  Grid read;
  DefinitionList readList;
  std::string error;
  ASSERT_TRUE(GridFromJson(json, read, readList, CodePage::Cp1251, error)) << error;
  ASSERT_EQ(readList.EntryCount, list.EntryCount);
  for (int i = 1; i <= list.EntryCount; ++i) {
    EXPECT_EQ(readList.entries[i].definition, list.entries[i].definition) << i;
    EXPECT_EQ(readList.entries[i].edited, list.entries[i].edited) << i;
  }
  std::string old = json;
  for (size_t at; (at = old.find("\"edited\":true,")) != std::string::npos;) old.erase(at, 14);
  for (size_t at; (at = old.find(",\"edited\":true")) != std::string::npos;) old.erase(at, 14);
  ASSERT_EQ(old.find("edited"), std::string::npos) << "the mark's spelling in the file changed";
  ASSERT_TRUE(GridFromJson(old, read, readList, CodePage::Cp1251, error)) << error;
  for (int i = 1; i <= readList.EntryCount; ++i) EXPECT_FALSE(readList.entries[i].edited);
  EXPECT_EQ(ToUtf8(readList.entries[entryOf("Ампер")].definition), "Сила тока");
  const std::string bad = json.substr(0, json.find("\"edited\":true")) + "\"edited\":1" +
                          json.substr(json.find("\"edited\":true") + 13);
  EXPECT_FALSE(GridFromJson(bad, read, readList, CodePage::Cp1251, error));

  // A full build draws every definition afresh and clears the marks; the edited ones are put back.
  const auto edited = EditedEntries(list);
  ASSERT_EQ(edited.size(), 1u);
  ASSERT_TRUE(ShowDefinitions(ctx, true));
  EXPECT_FALSE(list.entries[entryOf("Ампер")].edited);
  EXPECT_NE(definition(entryOf("Ампер")), "Сила тока");
  EXPECT_EQ(RestoreEditedEntries(list, edited), 1);
  EXPECT_EQ(definition(entryOf("Ампер")), "Сила тока");
  EXPECT_TRUE(list.entries[entryOf("Ампер")].edited);
}

TEST_F(WordOperationsTest, ARingChoiceChangesOnlyTheDefinition) {
  // A hexagon centre (3,3) with its six ring cells, holding the ring's word.
  Grid ring;
  ring.GridType = gridtype::kCyclo6;
  ring.FieldSize = 9;
  const int cells[7][2] = {{3, 3}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {3, 2}};
  for (const auto& c : cells) ring.CellKind(c[0], c[1]) = kLetterCell;
  ring.SlotCount = 1;
  ring.WordSlot[1] = Slot{};
  ring.WordSlot[1].x = 3;
  ring.WordSlot[1].y = 3;
  ring.WordSlot[1].direction = 'G';
  ring.WordSlot[1].length = 6;
  ring.WordSlot[1].word = Cp("актриса").substr(0, 6);
  EXPECT_FALSE(TargetOfRing(ring, 4, 3));  // an even column is no centre
  ring.CellKind(3, 2) = kNoLetter;
  EXPECT_FALSE(TargetOfRing(ring, 3, 3));  // a ring cell missing
  ring.CellKind(3, 2) = kLetterCell;
  auto t = TargetOfRing(ring, 3, 3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->direction, 0);
  EXPECT_EQ(t->slot, 1);
  EXPECT_EQ(t->length(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(t->fixed[i]);

  DefinitionList rings;
  rings.EntryCount = 1;
  rings.entries[1].number = 1;
  rings.entries[1].direction = 'G';
  rings.entries[1].answer = Cp("Актрис");
  rings.entries[1].definition = Cp("Старое");
  const Grid before = ring;
  ASSERT_TRUE(ApplyAlternative(ring, rings, WordOperation::Change, *t, Cp("Актрис"),
                               line("Актрис", "Новое"), alphabet));
  EXPECT_EQ(ToUtf8(rings.entries[1].definition), "Новое");
  EXPECT_EQ(rings.entries[1].number, 1);
  EXPECT_EQ(rings.EntryCount, 1);
  for (const auto& c : cells) EXPECT_EQ(ring.CellLetter(c[0], c[1]), before.CellLetter(c[0], c[1]));
  EXPECT_EQ(ring.WordSlot[1].word, before.WordSlot[1].word);
}

TEST_F(WordOperationsTest, AnEditedClueGoesIntoTheDictionaryAndIsOfferedAfterwards) {
  // The dictionary editor's order: the letter groups in alphabet order.
  const std::vector<std::string> sorted = {
      "1\t\tАрбуз\tБахчевая культура", "1\t\tАрка\tСвод",      "2\t5\tАмпер\tЕдиница силы тока",
      "3\t\tАмпер\tФранцузский физик", "1\t\tАктер\tИсполнитель роли", "4\t\tАвтор\tСоздатель",
      "1\t\tБобер\tГрызун",            "1\t\tЗубр\tЛесной бык"};
  dictionary(sorted);
  auto file = [&] {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadLines(dictionaryPath, lines));
    for (auto& l : lines) l = ToUtf8(l);
    return lines;
  };
  std::string error;
  // A new meaning of a word goes after its other lines, with the level and sections of its first.
  ASSERT_EQ(AddClueToDictionary(dictionaryPath, alphabet, Cp("Ампер"), Cp("Единица тока в СИ"), error),
            ClueToDictionary::Added)
      << error;
  std::vector<std::string> expected = sorted;
  expected.insert(expected.begin() + 4, "2\t5\tАмпер\tЕдиница тока в СИ");
  EXPECT_EQ(file(), expected);
  fill(4, "ампер");
  EXPECT_THAT(alternatives(4), ::testing::Contains("*Ампер|Единица тока в СИ"))
      << "the next choice of a definition offers it";

  // The same text again adds nothing.
  EXPECT_EQ(AddClueToDictionary(dictionaryPath, alphabet, Cp("Ампер"), Cp("Единица тока в СИ"), error),
            ClueToDictionary::AlreadyThere);
  EXPECT_EQ(file(), expected);
  // A word the dictionary does not hold joins its letter group with level 1.
  ASSERT_EQ(AddClueToDictionary(dictionaryPath, alphabet, Cp("Аорта"), Cp("Главная артерия"), error),
            ClueToDictionary::Added)
      << error;
  expected.insert(expected.begin() + 7, "1\t\tАорта\tГлавная артерия");
  EXPECT_EQ(file(), expected);

  // Faults are told and change nothing.
  struct Fault {
    std::vector<std::string> lines;  // empty: no file at all
    const char* definition;
    const char* says;
  };
  const Fault faults[] = {
      {{}, "Текст", "не найден"},
      {{"1\t\tЗубр\tЛесной бык", "1\t\tАрка\tСвод"}, "Текст", "не прочитан"},
      {sorted, "", "Пустое"},
  };
  for (const Fault& f : faults) {
    if (f.lines.empty()) {
      std::filesystem::remove(dictionaryPath);
    } else {
      dictionary(f.lines);
    }
    EXPECT_EQ(AddClueToDictionary(dictionaryPath, alphabet, Cp("Ампер"), Cp(f.definition), error),
              ClueToDictionary::Failed);
    EXPECT_NE(error.find(f.says), std::string::npos) << error;
    if (f.lines.empty())
      EXPECT_FALSE(std::filesystem::exists(dictionaryPath));
    else
      EXPECT_EQ(file(), f.lines);
  }
}

}  // namespace
}  // namespace zg
