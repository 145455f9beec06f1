#include "words/word_operations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/dictionary_line.h"
#include "fixtures/grid_pattern.h"
#include "model/grid_ops.h"
#include "model/ui_state.h"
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

}  // namespace
}  // namespace zg
