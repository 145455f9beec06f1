/*
 * Table-driven tests for splitting one dictionary line into fields and for deciding whether an
 * entry takes part. The first table passes UTF-8 text through Cp to ParseDictionaryLine; the
 * second gives PassesEntryTest a level and a section string under a filter whose switches vary by
 * row. The two meet in level 7, which parsing can yield and the filter then rejects. A last test
 * checks how settings fill such a filter.
 */
#include "dictionary/dictionary_line.h"

#include <gtest/gtest.h>

#include "dictionary_test_support.h"

namespace zg {
namespace {

using testing::RussianAlphabet;

// In rows whose status is not Ok the fields after it are fillers, because the test returns before
// it compares them.
struct ParseCase {
  const char* name;
  std::string line;  // UTF-8
  LineStatus status;
  int level;
  const char* sections;
  const char* word;
  const char* raw;
  std::string definition;  // UTF-8
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; a failure then shows the row's name.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLineTest, Fields) {
  const ParseCase& c = GetParam();
  DictionaryEntry e;
  const Alphabet a = RussianAlphabet();
  ASSERT_EQ(ParseDictionaryLine(Cp(c.line), 17, a, e), c.status);
  // Rejected lines must carry their number too, so this check stands before the early return.
  EXPECT_EQ(e.lineNumber, 17);
  if (c.status != LineStatus::Ok) return;
  EXPECT_EQ(e.level, c.level);
  EXPECT_EQ(e.sections, c.sections);
  EXPECT_EQ(ToUtf8(e.word), c.word);
  EXPECT_EQ(ToUtf8(e.rawWord), c.raw);
  EXPECT_EQ(ToUtf8(e.definition), c.definition);
}

const std::string k300(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLineTest,
    ::testing::Values(
        ParseCase{"QuotedMainEntry", "3\t\t\"Арбуз\"\tягода", LineStatus::Ok, 3, "", "арбуз",
                  "\"Арбуз\"", "ягода"},
        ParseCase{"TwoSections", "2\t15\tБаран\tживотное", LineStatus::Ok, 2, "15", "баран",
                  "Баран", "животное"},
        ParseCase{"ThreeFieldsNoDefinition", "4\t\tкот", LineStatus::Ok, 4, "", "кот", "кот", ""},
        ParseCase{"CapitalYoLowered", "1\t\tЁж\tзверь", LineStatus::Ok, 1, "", "ёж", "Ёж", "зверь"},
        ParseCase{"OnlyFirstLetterLowered", "1\t\tОМУТ", LineStatus::Ok, 1, "", "оМУТ", "ОМУТ", ""},
        ParseCase{"DefinitionKeepsLaterTabs", "5\t\tдом\tздание\tкирпичное", LineStatus::Ok, 5, "",
                  "дом", "дом", "здание\tкирпичное"},
        ParseCase{"DefinitionCutAt300", "5\t\tдом\t" + k300 + "yyy", LineStatus::Ok, 5, "", "дом",
                  "дом", k300},
        ParseCase{"TwoCharacterLevelIsSeven", "12\t\tдом", LineStatus::Ok, 7, "", "дом", "дом", ""},
        ParseCase{"TwoLettersLevelIsSeven", "ab\t\tдом", LineStatus::Ok, 7, "", "дом", "дом", ""},
        ParseCase{"LevelWithSpaces", " 4 \t\tдом", LineStatus::Ok, 4, "", "дом", "дом", ""},
        ParseCase{"ThreeDigitLevel", "100\t\tдом", LineStatus::Ok, 100, "", "дом", "дом", ""},
        ParseCase{"LetterLevel", "x\t\tдом", LineStatus::BadLevel, 0, "", "", "", ""},
        ParseCase{"EmptyLevel", "\t\tдом", LineStatus::BadLevel, 0, "", "", "", ""},
        ParseCase{"LongGarbageLevel", "abc\t\tдом", LineStatus::BadLevel, 0, "", "", "", ""},
        ParseCase{"HugeLevel", "12345678901\t\tдом", LineStatus::BadLevel, 0, "", "", "", ""},
        ParseCase{"EmptyLine", "", LineStatus::Empty, 0, "", "", "", ""},
        ParseCase{"NoWordField", "3\tкот", LineStatus::NoWord, 0, "", "", "", ""},
        ParseCase{"OnlyQuotes", "3\t\t\"\"\tопределение", LineStatus::NoWord, 0, "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct EntryCase {
  const char* name;
  int level;
  const char* sections;
  bool mainOn;
  bool section1On;
  bool section2On;
  bool expected;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

class EntryTestTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTestTest, Decides) {
  const EntryCase& c = GetParam();
  EntryFilter f;
  f.mainOn = c.mainOn;
  // The ranges of sections 1 and 2 do not overlap, so a row shows which one let the entry in:
  // level 4 with "12" fails 1..2 and passes 4..5, and is refused once section 2 is off.
  f.main = {1, 3};
  f.sectionOn[1] = c.section1On;
  f.sectionRange[1] = {1, 2};
  f.sectionOn[2] = c.section2On;
  f.sectionRange[2] = {4, 5};
  f.sectionOn[5] = true;
  f.sectionRange[5] = {1, 5};
  EXPECT_EQ(PassesEntryTest(c.level, c.sections, f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EntryTestTest,
    ::testing::Values(EntryCase{"MainInRange", 3, "", true, true, true, true},
                      EntryCase{"MainAboveRange", 4, "", true, true, true, false},
                      EntryCase{"MainOff", 2, "", false, true, true, false},
                      EntryCase{"SecondSectionAdmitsWhatFirstDoesNot", 4, "12", true, true, true,
                                true},
                      EntryCase{"SecondSectionOff", 4, "12", true, true, false, false},
                      EntryCase{"FirstSectionAdmits", 2, "21", true, true, true, true},
                      EntryCase{"SectionEntryIgnoresMainRange", 5, "5", false, false, false, true},
                      EntryCase{"UnknownDigit", 2, "9", true, true, true, false},
                      EntryCase{"LevelSevenNeverAdmitted", 7, "5", true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Section 8 is read from CheckBox57 and TrackBar14, section 1 from TrackBar7, which covers both
// ends of the numbering. The switch of section 1 is not set here, so its true is the default.
TEST(EntryFilterTest, ReadsTheSettingsOfEverySection) {
  Settings s;
  s.setFlag("CheckBox49", false);
  s.setRange("TrackBar1", {2, 4});
  s.setFlag("CheckBox57", false);
  s.setRange("TrackBar14", {5, 5});
  s.setRange("TrackBar7", {1, 1});
  const EntryFilter f = EntryFilterFromSettings(s);
  EXPECT_FALSE(f.mainOn);
  EXPECT_EQ(f.main.low, 2);
  EXPECT_EQ(f.main.high, 4);
  EXPECT_FALSE(f.sectionOn[8]);
  EXPECT_EQ(f.sectionRange[8].low, 5);
  EXPECT_TRUE(f.sectionOn[1]);
  EXPECT_EQ(f.sectionRange[1].high, 1);
}

}  // namespace
}  // namespace zg
