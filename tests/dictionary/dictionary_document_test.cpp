#include "dictionary/dictionary_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"

namespace zg {
namespace {

using ::testing::ElementsAre;

class DictionaryDocumentTest : public testing::TempDirTest {
 protected:
  Alphabet ru = testing::RussianAlphabet();
  // Groups А, Б (two meanings of one word), Е and Ё, one line with LF only, one with a small
  // first letter, the last line without a line break.
  const std::string original =
      Cp("1\t\tАрка\tСвод\r\n"
         "2\t3\t\"Аист\"\tПтица\r\n"
         "3\t\tБак\tЁмкость\n"
         "4\t\tБак\tНос судна\r\n"
         "2\t\tели\tДеревья\r\n"
         "5\t\tЁж\tЗверь");

  std::string write(const std::string& name, const std::string& content) {
    const std::string p = path(name);
    EXPECT_TRUE(WriteFileAtomic(p, content));
    return p;
  }
  static int letter(const char* capital) {
    return testing::RussianAlphabet().positionOfCapital(static_cast<uint8_t>(Cp(capital)[0]));
  }
  std::vector<std::string> group(const DictionaryDocument& d, const char* capital) {
    std::vector<std::string> words;
    const int k = letter(capital);
    for (int i = d.groupBegin(k); i < d.groupBegin(k + 1); ++i)
      words.push_back(ToUtf8(d.fields(i).word));
    return words;
  }
};

TEST_F(DictionaryDocumentTest, EachLetterShowsExactlyItsGroup) {
  DictionaryDocument d;
  ASSERT_EQ(d.open(write("a.dct", original), ru), DictionaryDocument::OpenResult::Ok);
  EXPECT_EQ(d.lineCount(), 6);
  EXPECT_THAT(group(d, "А"), ElementsAre("Арка", "\"Аист\""));
  EXPECT_THAT(group(d, "Б"), ElementsAre("Бак", "Бак"));
  EXPECT_THAT(group(d, "В"), ElementsAre());
  EXPECT_THAT(group(d, "Е"), ElementsAre("ели"));
  EXPECT_THAT(group(d, "Ё"), ElementsAre("Ёж"));
  EXPECT_THAT(group(d, "Я"), ElementsAre());
  const EntryFields f = d.fields(1);
  EXPECT_EQ(f, (EntryFields{"2", "3", Cp("\"Аист\""), Cp("Птица"), true}));
}

TEST_F(DictionaryDocumentTest, RefusesFilesItCannotIndexAndKeepsTheOpenOne) {
  DictionaryDocument d;
  ASSERT_EQ(d.open(write("a.dct", original), ru), DictionaryDocument::OpenResult::Ok);
  std::string where;
  const std::pair<const char*, const char*> cases[] = {
      {"1\t\tБак\r\n1\t\tАрка\r\n", "строка 2"},  // groups out of order
      {"1\t\tАрка\r\n1\t\t7ой\r\n", "строка 2"},  // not a letter
      {"1\t\tАрка\r\n1\tБак\r\n", "строка 2"},    // no word field
  };
  for (const auto& [text, line] : cases) {
    EXPECT_EQ(d.open(write("bad.dct", Cp(text)), ru, &where),
              DictionaryDocument::OpenResult::Damaged);
    EXPECT_EQ(where, line);
  }
  EXPECT_EQ(d.open(path("none.dct"), ru), DictionaryDocument::OpenResult::Missing);
  EXPECT_EQ(d.path(), path("a.dct"));
  EXPECT_EQ(d.lineCount(), 6);
}

// Edits go into their letter groups; every line nobody touched is written back byte for byte
// and in its order, its own line ending included.
TEST_F(DictionaryDocumentTest, SaveKeepsUntouchedLinesAndTheGroupOrder) {
  DictionaryDocument d;
  const std::string file = write("a.dct", original);
  ASSERT_EQ(d.open(file, ru), DictionaryDocument::OpenResult::Ok);
  std::string error;
  // A third meaning of "бак" joins the other two; "вол" opens the empty group В.
  EXPECT_EQ(d.add({"3", "", Cp("бак"), Cp("Часть бака"), true}, error), 4) << error;
  d.add({"2", "", Cp("вол"), "", false}, error);
  // "Арка" becomes "Дуга": it moves from group А to group Д.
  d.replace(0, {"1", "", Cp("Дуга"), Cp("Свод"), true}, error);
  ASSERT_TRUE(error.empty()) << error;
  d.remove(d.groupBegin(letter("Ё")));  // the last line, which had no line break
  ASSERT_TRUE(d.save(file, error)) << error;
  EXPECT_FALSE(FileExists(file + ".tmp~"));

  std::string saved;
  ASSERT_TRUE(ReadFile(file, saved));
  EXPECT_EQ(ToUtf8(saved),
            "2\t3\t\"Аист\"\tПтица\r\n"
            "3\t\tБак\tЁмкость\n"
            "4\t\tБак\tНос судна\r\n"
            "3\t\tБак\tЧасть бака\r\n"
            "2\t\tВол\r\n"
            "1\t\tДуга\tСвод\r\n"
            "2\t\tели\tДеревья");
  DictionaryDocument again;
  ASSERT_EQ(again.open(file, ru), DictionaryDocument::OpenResult::Ok);
  EXPECT_THAT(group(again, "Д"), ElementsAre("Дуга"));
}

TEST_F(DictionaryDocumentTest, SortOrdersAGroupByTheAlphabetKeepingMeaningsInOrder) {
  DictionaryDocument d;
  const std::string file = write("e.dct", Cp("1\t\tЕль\tА\r\n1\t\tЁж\tБ\r\n1\t\tЕж\tВ\r\n"
                                             "1\t\tЕль\tГ\r\n1\t\tЕда\tД\r\n"));
  // "Ёж" begins with Ё, whose group comes after Е's: a file that mixes them is out of order.
  EXPECT_EQ(d.open(file, ru), DictionaryDocument::OpenResult::Damaged);
  const std::string ok = write("f.dct", Cp("1\t\tЕль\tА\r\n1\t\tЕё\tБ\r\n1\t\tЕж\tВ\r\n"
                                           "1\t\tЕль\tГ\r\n1\t\tЕда\tД\r\n"));
  ASSERT_EQ(d.open(ok, ru), DictionaryDocument::OpenResult::Ok);
  d.sortGroup(letter("Е"));
  std::vector<std::string> lines;
  for (int i = 0; i < d.lineCount(); ++i) lines.push_back(ToUtf8(d.line(i)));
  // Ё stands after Е in the alphabet, not before А as its code would put it.
  EXPECT_THAT(lines,
              ElementsAre("1\t\tЕда\tД", "1\t\tЕё\tБ", "1\t\tЕж\tВ", "1\t\tЕль\tА", "1\t\tЕль\tГ"));
  EXPECT_TRUE(d.modified());
}

TEST(DictionaryEntryCheck, RefusesWhatTheFileFormatCannotHold) {
  const Alphabet ru = testing::RussianAlphabet();
  struct Case {
    EntryFields entry;
    const char* fault;  // part of the message, or "" for a sound entry
  };
  const Case cases[] = {
      {{"3", "15", Cp("\"Кот\""), Cp("Зверь"), true}, ""},
      {{"0", "", Cp("кот"), "", false}, "Уровень"},
      {{"12", "", Cp("кот"), "", false}, "Уровень"},
      {{"", "", Cp("кот"), "", false}, "Уровень"},
      {{"2", "9", Cp("кот"), "", false}, "Раздел"},
      {{"2", "", Cp("ко1т"), "", false}, "не из алфавита"},
      {{"2", "", "", "", false}, "Введите слово"},
      {{"2", "", Cp("кот"), "a\tb", true}, "табуляцию"},
      {{"2", "", Cp("кот"), std::string(301, 'x'), true}, "300"},
  };
  for (const Case& c : cases) {
    const std::string fault = CheckEntry(c.entry, ru);
    if (*c.fault == '\0')
      EXPECT_EQ(fault, "");
    else
      EXPECT_THAT(fault, ::testing::HasSubstr(c.fault)) << ToUtf8(c.entry.word);
  }
  EXPECT_EQ(ToUtf8(LineOfEntry({"3", "15", Cp("\"кот\""), Cp("Зверь"), true}, ru)),
            "3\t15\t\"Кот\"\tЗверь");
}

}  // namespace
}  // namespace zg
