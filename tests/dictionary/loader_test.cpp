#include "dictionary/loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "base/textfile.h"
#include "dictionary_test_support.h"

namespace zg {
namespace {

using testing::RussianAlphabet;
using testing::Utf8;
using Words = std::vector<std::string>;

// Records the status pane and the progress bar each time the loader asks for a repaint.
class StatusSpyShell final : public Shell {
 public:
  explicit StatusSpyShell(const StatusBarState& status) : status_(status) {}
  void message(MessageKind kind, std::string_view text) override {
    messages.push_back({kind, std::string(text)});
  }
  bool ask(std::string_view) override { return true; }
  void playSound(std::string_view) override {}
  void progressChanged() override { seen.emplace_back(status_.loadingText, status_.progress); }

  std::vector<RecordingShell::Message> messages;
  std::vector<std::pair<std::string, int>> seen;

 private:
  const StatusBarState& status_;
};

class LoaderTest : public testing::TempDirTest {
 protected:
  LoadResult load(const Words& utf8Lines, bool full = true) {
    context.path = writeLines("words.dct", utf8Lines);
    return LoadDictionary(context, full);
  }
  Words listed(int length) const { return Utf8(store.words[length]); }

  WordStore store;
  Settings settings;
  Alphabet alphabet = RussianAlphabet();
  Blacklist blacklist;
  StatusBarState status;
  StatusSpyShell shell{status};
  DictionaryContext context{store, settings, alphabet, blacklist, shell, status, ""};
};

TEST_F(LoaderTest, ListsWordsByLengthWithTheirLevelsAndCounts) {
  ASSERT_EQ(load({"1\t\tАрбуз\tягода", "2\t\tаист\tптица", "2\t\tаист\tещё значение",
                  "3\t\tАстрономический\tпятнадцать букв", "3\t\tАстрофотометрический\tдлинное",
                  "1\t\tв\tпредлог", "3\t\tвол", "2\t\tвол\tбык", "3\t\tвход"}),
            LoadResult::Ok);
  EXPECT_EQ(listed(5), Words{"арбуз"});
  EXPECT_EQ(store.levels[5], Words{"1"});
  EXPECT_EQ(listed(4), (Words{"аист", "вход"}));
  EXPECT_EQ(store.levels[4], (Words{"2", "3"}));
  EXPECT_EQ(listed(3), Words{"вол"});  // the second line of the same word adds nothing
  EXPECT_EQ(listed(15), Words{"астрономический"});
  EXPECT_EQ(store.counts[1], 1);  // counted, never listed
  EXPECT_TRUE(store.words[1].empty());
  EXPECT_EQ(store.total, 6);  // the 20-letter word is neither counted nor listed
  EXPECT_EQ(store.linesRead, 9);
}

TEST_F(LoaderTest, LetterIndexGivesEmptyGroupsToMissingLetters) {
  // а on lines 1-2, no б, в on lines 3-4, a rejected level-5 line at the end.
  ASSERT_EQ(load({"1\t\tарбуз", "1\t\tаист", "1\t\tвол", "1\t\tвход", "5\t\tгусь"}),
            LoadResult::Ok);
  const auto& b = store.letterIndex;
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 2);
  EXPECT_EQ(b[3], 2);
  EXPECT_EQ(b[4], 5);  // the group of в runs to the end of the file
  EXPECT_EQ(b[alphabet.count + 1], 5);
  EXPECT_EQ(store.viewerLetterIndex, store.letterIndex);
}

TEST_F(LoaderTest, StatusAndProgressDuringAndAfterTheLoad) {
  ASSERT_EQ(load({"1\t\tарбуз", "1\t\tвол"}), LoadResult::Ok);
  ASSERT_GE(shell.seen.size(), 3u);
  EXPECT_EQ(shell.seen.front().first, "Грузится словарь");
  // Two advances from letter 1 (а) to 3 (в) of 33: round(200/33) = 6, round(300/33) = 9.
  EXPECT_EQ(shell.seen[1], (std::pair<std::string, int>{"Грузится словарь", 6}));
  EXPECT_EQ(shell.seen[2], (std::pair<std::string, int>{"Грузится словарь", 9}));
  EXPECT_EQ(status.loadingText, "");
  EXPECT_EQ(status.progress, 0);

  settings.setFlag("CheckBox4", true);
  shell.seen.clear();
  ASSERT_EQ(load({"1\t\tкот", "1\t\tток"}), LoadResult::Ok);
  EXPECT_EQ(shell.seen.front().first, "Грузится словарь с анаграммами");
}

TEST_F(LoaderTest, GroupsOutOfOrderStopTheLoadAndKeepWhatWasAdded) {
  for (const char* stranger : {"1\t\tбык", "1\t\tdog"}) {
    SCOPED_TRACE(stranger);
    shell.messages.clear();
    ASSERT_EQ(load({"1\t\tарбуз", "1\t\tвол", stranger, "1\t\tгусь"}), LoadResult::OutOfOrder);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(shell.messages[0].text, "Словарь испорчен или не \n\rсоответствует выбранному языку");
    EXPECT_EQ(listed(5), Words{"арбуз"});
    EXPECT_EQ(listed(3), Words{"вол"});
    EXPECT_TRUE(store.words[4].empty());
    EXPECT_EQ(status.progress, 0);
  }
}

TEST_F(LoaderTest, MissingFileLeavesTheStoreAlone) {
  store.add(Cp("кот"), 1);
  context.path = path("absent.dct");
  EXPECT_EQ(LoadDictionary(context, true), LoadResult::FileMissing);
  EXPECT_EQ(listed(3), Words{"кот"});
  EXPECT_EQ(status.loadingText, "");
}

// Neither a UTF-8 file nor a missing alphabet is a "damaged dictionary": each is told as what it
// is, and nothing is loaded.
TEST_F(LoaderTest, AFileItCannotReadIsToldAsSuchAndLoadsNothing) {
  store.add(Cp("кот"), 1);
  context.path = path("utf8.dct");
  ASSERT_TRUE(WriteFileAtomic(context.path, "1\t\tарбуз\tягода\r\n1\t\tвол\tбык\r\n"));
  EXPECT_EQ(LoadDictionary(context, true), LoadResult::WrongEncoding);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text,
            "Словарь utf8.dct записан в кодировке UTF-8, а буквы языка — в CP1251. Перекодируйте файл "
            "(например, iconv -f UTF-8 -t CP1251).");
  EXPECT_EQ(store.total, 0);
  EXPECT_TRUE(store.words[3].empty());
  EXPECT_EQ(status.loadingText, "");

  shell.messages.clear();
  alphabet = Alphabet();  // language.dat gave no letters
  EXPECT_EQ(load({"1\t\tарбуз"}), LoadResult::NoAlphabet);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].text.find("language.dat"), std::string::npos) << shell.messages[0].text;
  EXPECT_EQ(shell.messages[0].text.find("испорчен или не"), std::string::npos);
}

TEST_F(LoaderTest, StartUpVariantOnlyCountsLines) {
  store.add(Cp("кот"), 1);
  ASSERT_EQ(load({"1\t\tарбуз", "1\t\tвол", "zzz"}, false), LoadResult::Ok);
  EXPECT_EQ(store.linesRead, 3);
  EXPECT_EQ(store.total, 0);
  EXPECT_TRUE(store.words[3].empty());
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(LoaderTest, BadLevelsAndMissingWordsAreSkippedAndToldOnce) {
  ASSERT_EQ(load({"1\t\tарбуз", "", "x\t\tаист", "1\tвол", "abc\t\tбык", "1\t\tвход"}),
            LoadResult::Ok);
  EXPECT_EQ(listed(5), Words{"арбуз"});
  EXPECT_EQ(listed(4), Words{"вход"});
  EXPECT_EQ(store.letterIndex[3], 5);  // line numbers still count every line
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0].text,
            "В словаре words.dct пропущено строк с неверным уровнем: 2 (первая — строка 3).");
  EXPECT_EQ(shell.messages[1].text,
            "В словаре words.dct пропущено строк без слова: 1 (первая — строка 4).");
}

TEST_F(LoaderTest, NothingLoadsWithMainAndAllSectionsOff) {
  settings.setFlag("CheckBox49", false);
  for (int k = 50; k <= 57; ++k) settings.setFlag("CheckBox" + std::to_string(k), false);
  ASSERT_EQ(load({"1\t\tарбуз", "1\t1\tаист", "1\t8\tвол"}), LoadResult::Ok);
  EXPECT_EQ(store.total, 0);
}

// The word filters, each against the same small dictionary.
struct FilterCase {
  const char* name;
  const char* key;
  const char* value;  // UTF-8; "on"/"off" for flags
  Words expected;     // words of every length, in file order
};
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.name;
}

class LoaderFilterTest : public LoaderTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LoaderFilterTest, Selects) {
  const FilterCase& c = GetParam();
  if (settings.kind(c.key) == SettingKind::Flag)
    settings.setFlag(c.key, std::string(c.value) == "on");
  else
    settings.setText(c.key, Cp(c.value));
  blacklist.words = {Cp("ёрш"), Cp("дом")};
  ASSERT_EQ(load({"1\t\tарбуз", "1\t\tаист", "1\t\tвол", "1\t\tдом", "1\t\tёж", "1\t\tёлка",
                  "1\t\tёрш", "1\t\tсеть", "1\t\tсон", "1\t\tсыр"}),
            LoadResult::Ok);
  Words all;
  for (int length = 2; length <= 15; ++length)
    for (const auto& w : store.words[length]) all.push_back(ToUtf8(w));
  Words expected = c.expected;
  std::sort(all.begin(), all.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(all, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, LoaderFilterTest,
    ::testing::Values(
        FilterCase{"BlacklistOn",
                   "CheckBox16",
                   "on",
                   {"арбуз", "аист", "вол", "ёж", "ёлка", "сеть", "сон", "сыр"}},
        FilterCase{"BlacklistOff",
                   "CheckBox16",
                   "off",
                   {"арбуз", "аист", "вол", "дом", "ёж", "ёлка", "ёрш", "сеть", "сон", "сыр"}},
        FilterCase{"FirstLetter", "Edit1", "С", {"сеть", "сон", "сыр"}},
        FilterCase{"FirstLetterYo", "Edit1", "Ё", {"ёж", "ёлка"}},  // ёрш is blacklisted
        FilterCase{"VowelO", "Edit2", "О", {"вол", "сон"}},         // дом is blacklisted
        FilterCase{"VowelEExcludesYo", "Edit2", "Е", {"сеть"}},
        FilterCase{"TwoFragments", "Edit3", "рб,ыр", {"арбуз", "сыр"}},
        FilterCase{"FiveFragmentsAllCount", "Edit3", "ъ,ъ,ъ,ъ,ол", {"вол"}},
        FilterCase{"EmptyFragmentMatchesNothing", "Edit3", "ис,,", {"аист"}}),
    [](const auto& info) { return std::string(info.param.name); });

// "Только слова с определениями": a word takes part only through a line with a definition;
// its other lines (and lines whose definition holds a blacklisted word) do not count.
struct DefinedOnlyCase {
  const char* name;
  bool sectionsOn;
  bool blacklistOn;
  Words expected;
};
void PrintTo(const DefinedOnlyCase& c, std::ostream* os) {
  *os << c.name;
}

class LoaderDefinedOnlyTest : public LoaderTest,
                              public ::testing::WithParamInterface<DefinedOnlyCase> {};

TEST_P(LoaderDefinedOnlyTest, LoadsOnlyWordsWithADefinitionLine) {
  const DefinedOnlyCase& c = GetParam();
  settings.setFlag("CheckBox58", true);
  settings.setFlag("CheckBox16", c.blacklistOn);
  for (int k = 50; k <= 57; ++k) settings.setFlag("CheckBox" + std::to_string(k), c.sectionsOn);
  blacklist.words = {Cp("дрянь")};
  ASSERT_EQ(load({"1\t\tАист\tПтица",  // defined
                  "1\t\tВол",          // no definition anywhere
                  "1\t\tКедр",         // main line bare, the section line defines it
                  "1\t6\tКедр\tХвойное дерево",
                  "1\t\tНил\t   ",  // blanks say nothing
                  "1\t2\tНил\tРека в Африке",
                  "1\t\tСор\tДрянь, мусор",                  // only a blacklisted definition
                  "1\t\tТип\tДРЯНЬ", "1\t\tТип\tОбразец"}),  // the second line is clean
            LoadResult::Ok);
  Words all;
  for (int length = 2; length <= 15; ++length)
    for (const auto& w : store.words[length]) all.push_back(ToUtf8(w));
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderDefinedOnlyTest,
    ::testing::Values(DefinedOnlyCase{"MainOnly", false, true, {"аист", "тип"}},
                      DefinedOnlyCase{"WithSections", true, true, {"аист", "кедр", "нил", "тип"}},
                      DefinedOnlyCase{"BlacklistOff", false, false, {"аист", "сор", "тип"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, WithoutTheFilterBareWordsLoadToo) {
  ASSERT_EQ(load({"1\t\tАист\tПтица", "1\t\tВол"}), LoadResult::Ok);
  EXPECT_EQ(listed(3), Words{"вол"});
}

TEST_F(LoaderTest, VowelRestrictionOnlyForRussian) {
  settings.setText("Edit2", Cp("А"));
  alphabet.language = 1;
  ASSERT_EQ(load({"1\t\tарбуз", "1\t\tвол"}), LoadResult::Ok);
  EXPECT_EQ(store.total, 2);
}

TEST_F(LoaderTest, OnlyAWordThatPassedEveryFilterIsThePreviousWord) {
  // The level-3 "сон" is rejected and the blacklisted "сыр" is skipped: neither becomes the
  // previous word, so the first level-1 "сон" is kept and the last "сон" is a repeat of it.
  settings.setFlag("CheckBox49", false);
  settings.setRange("TrackBar7", {1, 2});
  blacklist.words = {Cp("сыр")};
  ASSERT_EQ(load({"3\t1\tсон", "1\t1\tсон", "1\t1\tсон", "1\t1\tсыр", "2\t1\tсон", "2\t1\tсук"}),
            LoadResult::Ok);
  EXPECT_EQ(listed(3), (Words{"сон", "сук"}));
  EXPECT_EQ(store.levels[3], (Words{"1", "2"}));
}

TEST_F(LoaderTest, RepeatsAreFoundWhateverTheWordsLengthOrSpelling) {
  // A word is the same when written with a capital or in quotes; a one-letter and a 20-letter
  // word are previous words too, though no list takes them.
  blacklist.words = {Cp("дом")};
  ASSERT_EQ(load({"1\t\tкот", "2\t\t\"Кот\"", "1\t\tко", "1\t\tКот", "1\t\tя", "2\t\tЯ",
                  "1\t\tястребоголовообразный", "1\t\tястребоголовообразный", "1\t\tяк",
                  "1\t\t\"Дом\"", "1\t\tяк"}),
            LoadResult::OutOfOrder);  // д after я
  EXPECT_EQ(listed(3), (Words{"кот", "кот"}));
  EXPECT_EQ(listed(2), (Words{"ко", "як"}));
  EXPECT_EQ(store.levels[3], (Words{"1", "1"}));
  EXPECT_EQ(store.counts[1], 1);

  settings.setFlag("CheckBox49", true);
  ASSERT_EQ(load({"1\t\t\"Дом\"", "1\t\tдом", "1\t\tдомик", "1\t\tДомик"}), LoadResult::Ok);
  EXPECT_TRUE(store.words[3].empty());  // the capital is lowered before the blacklist search
  EXPECT_EQ(listed(5), Words{"домик"});
}

// A load into a store that already holds words gives what a load into a new store gives: lists
// that shrink lose their old words, lists that grow keep every new one, levels follow.
TEST_F(LoaderTest, ReloadGivesWhatAFreshStoreGets) {
  settings.setRange("TrackBar1", {1, 5});
  const Words large = {"5\t\tарбуз", "4\t\tаист", "3\t\tАтлас", "1\t\tвол",  "2\t\tвход",
                       "1\t\tвьюга", "3\t\tгусь", "4\t\tгол",   "5\t\tгром", "1\t\tда"};
  const Words small = {"2\t\tавто", "3\t\t\"Вал\"", "1\t\tгам"};
  const Words other = {"1\t\tабажур", "2\t\tбобр", "3\t\tбок", "4\t\tбуква", "5\t\tвата",
                       "1\t\tвес",    "2\t\tвид",  "3\t\tвой", "4\t\tгад",   "5\t\tгон"};
  for (const auto& [before, after] : std::vector<std::pair<Words, Words>>{
           {large, small}, {small, large}, {large, other}, {other, large}}) {
    SCOPED_TRACE(before.front() + " then " + after.front());
    WordStore fresh;
    DictionaryContext freshContext{fresh, settings, alphabet, blacklist, shell, status, ""};
    freshContext.path = writeLines("after.dct", after);
    ASSERT_EQ(LoadDictionary(freshContext, true), LoadResult::Ok);

    store = WordStore();
    ASSERT_EQ(load(before), LoadResult::Ok);
    ASSERT_EQ(load(after), LoadResult::Ok);
    EXPECT_EQ(store.words, fresh.words);
    EXPECT_EQ(store.levels, fresh.levels);
    EXPECT_EQ(store.counts, fresh.counts);
    EXPECT_EQ(store.total, fresh.total);
    EXPECT_EQ(store.letterIndex, fresh.letterIndex);
  }
}

TEST_F(LoaderTest, ReloadOverListsSetFromOutside) {
  // Strings of the wrong length and a list without levels, as a caller may leave them.
  store.words[3] = {"ab", "abcdefgh", "xyz", "q"};
  store.words[4] = {"    "};
  store.levels[4] = {"1", "2", "3"};
  ASSERT_EQ(load({"2\t\tаист", "3\t\tвол", "3\t\tвход", "1\t\tгол"}), LoadResult::Ok);
  EXPECT_EQ(listed(3), (Words{"вол", "гол"}));
  EXPECT_EQ(store.levels[3], (Words{"3", "1"}));
  EXPECT_EQ(listed(4), (Words{"аист", "вход"}));
  EXPECT_EQ(store.levels[4], (Words{"2", "3"}));
}

TEST_F(LoaderTest, AnagramModeReducesAtTheEnd) {
  settings.setFlag("CheckBox4", true);
  ASSERT_EQ(load({"1\t\tкот", "1\t\tнос", "1\t\tрот", "1\t\tсон", "1\t\tток"}), LoadResult::Ok);
  EXPECT_EQ(listed(3), (Words{"кот", "нос", "сон", "ток"}));
  EXPECT_EQ(store.total, 4);
}

}  // namespace
}  // namespace zg
