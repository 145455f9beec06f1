/*
 * Checks how a plain word list becomes a dictionary file whose lines hold level, sections, word
 * and definition, parted by tabs. A LineStructure says which fields a source line has and what
 * text separates them; it is filled by hand in one test and built from a template string by
 * StructureFromTemplate in the others. ConvertTextToDictionary takes it with the source, writes
 * the output and returns counts and rejected lines. The conversion tests then read the output back
 * through the fixture.
 */
#include "dictionary/text_converter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"

namespace zg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TextConverterTest : public testing::TempDirTest {
 protected:
  Alphabet ru = testing::RussianAlphabet();
  // Expected lines are UTF-8 literals, so each line is converted before comparing. An unreadable
  // file is a non-fatal failure here: the caller still gets a list.
  std::vector<std::string> read(const std::string& p) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadLines(p, lines));
    for (auto& l : lines) l = ToUtf8(l);
    return lines;
  }
  std::string writeRaw(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFileAtomic(path(name), bytes));
    return path(name);
  }
};

// Every separator its own kind: a text after the level, one after the sections, one after the
// word and one between definitions; lines that cannot be converted are listed with their number.
TEST_F(TextConverterTest, SplitsEveryFieldByItsSeparatorAndListsBadLines) {
  const std::string source =
      writeLines("src.txt", {"3|15#кот - домашнее животное;  зверь", "2|#ПЁС - собака",
                             "x|#зверь - нечто", "4|#сом", "1|2#\"волга\" - река", "",
                             "2|#кот1 - опечатка", "5|7#ёж - колючий", "2 #нет - разделителя"});
  // The numbering does not follow the line: from left to right the separators are s1, s4, s2, s3.
  LineStructure st;
  st.hasLevel = true;
  st.hasSections = true;
  st.s1 = "|";
  st.s4 = "#";
  st.s2 = " - ";
  st.s3 = ";";
  const ConvertResult r = ConvertTextToDictionary(source, path("out.dct"), st, ru);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.utf8);
  EXPECT_EQ(r.linesProcessed, 9);
  EXPECT_EQ(r.entriesWritten, 6);
  // One line per definition, the words capitalised, the groups in alphabet order (Ё after Е).
  EXPECT_THAT(
      read(path("out.dct")),
      ElementsAre("1\t2\t\"Волга\"\tрека", "5\t7\tЁж\tколючий", "3\t15\tКот\tдомашнее животное",
                  "3\t15\tКот\tзверь", "2\t\tПёс\tсобака", "4\t\tСом"));
  ASSERT_EQ(r.rejected.size(), 3u);
  EXPECT_THAT(r.rejected[0], HasSubstr("строка 3: x|#зверь - нечто — уровень"));
  EXPECT_THAT(r.rejected[1], HasSubstr("строка 7: 2|#кот1"));
  EXPECT_THAT(r.rejected[2], HasSubstr("строка 9"));
}

TEST_F(TextConverterTest, Utf8AndCp1251SourcesGiveTheSameDictionary) {
  std::string error;
  // The template has no {level}, so the 2 passed here becomes the level of every entry. The
  // doubled backslash hands the parser a backslash and a t, which it reads as a tab.
  const LineStructure st = StructureFromTemplate("{word}\\t{definitions}", 2, error);
  ASSERT_EQ(error, "");
  const std::string text = "Кот\tзверь\r\nёж\tколючий\r\n";
  const std::string utf8 = writeRaw("u.txt", "\xEF\xBB\xBF" + text);
  const std::string cp = writeRaw("c.txt", Cp(text));
  // Starts outside the progress range, so a final 100 proves the callback ran.
  int last = -1;
  ConvertOptions options;
  options.progress = [&](int p) { last = p; };
  const ConvertResult a = ConvertTextToDictionary(utf8, path("a.dct"), st, ru, options);
  const ConvertResult b = ConvertTextToDictionary(cp, path("b.dct"), st, ru);
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_TRUE(a.utf8);
  EXPECT_FALSE(b.utf8);
  EXPECT_EQ(last, 100);
  EXPECT_THAT(read(path("a.dct")), ElementsAre("2\t\tЁж\tколючий", "2\t\tКот\tзверь"));
  EXPECT_EQ(read(path("a.dct")), read(path("b.dct")));
  // Without a BOM the multi-byte letters tell UTF-8 apart.
  EXPECT_TRUE(LooksLikeUtf8(text));
  EXPECT_FALSE(LooksLikeUtf8(Cp(text)));
  // Pure ASCII holds no multi-byte letter to go by, so the answer is false.
  EXPECT_FALSE(LooksLikeUtf8("plain ascii"));
}

TEST(LineStructureTemplate, ReadsSeparatorsAndRefusesWhatCannotBeSplit) {
  struct Case {
    const char* text;
    int level;
    const char* fault;  // "" when the template is sound
  };
  const Case cases[] = {
      {"{level}|{sections}#{word} - {definitions}...; ", 0, ""},
      {"{word}", 3, ""},
      {"{level}|{definitions}\\t{word}", 0, "порядке"},
      {"{level}{word}\\t{definitions}", 0, "нет разделителя"},
      {"{level}|{definitions}", 0, "{word}"},
      {"x{word}", 3, "начинаться"},
      {"{word}\\t{definitions}!", 3, "«...»"},
      {"{word}\\t{definitions}", 0, "Установите уровень"},
  };
  for (const Case& c : cases) {
    std::string error;
    StructureFromTemplate(c.text, c.level, error);
    // HasSubstr("") would match any message, so a sound template needs the exact comparison.
    if (*c.fault == '\0')
      EXPECT_EQ(error, "") << c.text;
    else
      EXPECT_THAT(error, HasSubstr(c.fault)) << c.text;
  }
  std::string error;
  const LineStructure st =
      StructureFromTemplate("{level}|{sections}#{word} - {definitions}...; ", 0, error);
  EXPECT_TRUE(st.hasLevel && st.hasSections);
  EXPECT_EQ(st.s1, "|");
  EXPECT_EQ(st.s4, "#");
  EXPECT_EQ(st.s2, " - ");
  EXPECT_EQ(st.s3, "; ");
}

}  // namespace
}  // namespace zg
