/*
 * Tests listing the words of one letter from a dictionary that is both on disk and loaded. Each
 * test calls write first, which saves the lines and loads them into the shared store, and then
 * listed, which asks for one letter and returns the words as UTF-8. Level range, first letter and
 * fragments may change between listings without a new load.
 */
#include "dictionary/dictionary_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/shell.h"
#include "base/textfile.h"
#include "dictionary/loader.h"

namespace zg {
namespace {

// A small dictionary in letter order, loaded in full as the viewer does before it lists.
class ListingTest : public ::testing::Test {
 protected:
  // The alphabet comes from the real language.dat; if it fails to load, the assertion keeps the
  // test body from running.
  void SetUp() override {
    path = (std::filesystem::temp_directory_path() /
            ("zg-listing-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dct"))
               .string();
    ASSERT_EQ(LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), 0, alphabet), AlphabetLoad::Ok);
  }
  void TearDown() override { std::filesystem::remove(path); }

  // A failed assertion ends only this helper, not the test that called it.
  void write(const std::vector<std::string>& utf8Lines) {
    std::string text;
    for (const std::string& l : utf8Lines) text += Cp(l) + "\r\n";
    ASSERT_TRUE(WriteFileAtomic(path, text));
    DictionaryContext load{store, settings, alphabet, blacklist, shell, status, path};
    ASSERT_EQ(LoadDictionary(load, true), LoadResult::Ok);
  }
  // The words listed for a letter (1-based), as written, in UTF-8.
  std::vector<std::string> listed(int letter, int fragmentChars = 15) {
    std::vector<ListedWord> rows;
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(
        ListDictionaryLetter({path, letter, fragmentChars}, store, settings, alphabet, rows));
    std::vector<std::string> words;
    for (const ListedWord& r : rows) words.push_back(ToUtf8(r.rawWord));
    return words;
  }

  std::string path;
  Alphabet alphabet;
  Settings settings;
  WordStore store;
  Blacklist blacklist;
  RecordingShell shell;
  StatusBarState status;
};

TEST_F(ListingTest, ListsOneLetterGroupWithQuotesAndDefinitionsAsWritten) {
  write({"1\t\tАист\tПтица", "1\t\t\"Арбат\"\tУлица", "1\t\tБобр", "1\t\tВолк\tЗверь"});
  EXPECT_EQ(listed(1), (std::vector<std::string>{"Аист", "\"Арбат\""}));
  EXPECT_EQ(listed(2), std::vector<std::string>{"Бобр"});
  EXPECT_EQ(listed(3), std::vector<std::string>{"Волк"});
  std::vector<ListedWord> rows;
  ASSERT_TRUE(ListDictionaryLetter({path, 3, 15}, store, settings, alphabet, rows));
  EXPECT_EQ(ToUtf8(rows[0].definition), "Зверь");
  // A letter without words lists nothing; the window shows one empty row for it.
  EXPECT_TRUE(listed(5).empty());
}

// Settings add up from step to step. Either fragment is enough: "Акула" holds "кул", "Белка" holds
// "елк". Edit3 must be emptied before the first-letter step, or "Барсук", which holds neither,
// would be missing.
TEST_F(ListingTest, AppliesTheLevelRangeTheFirstLetterAndTheFragments) {
  write({"1\t\tАист", "5\t\tАйва", "1\t\tАкула", "1\t\tБарсук", "1\t\tБелка"});
  settings.setRange("TrackBar1", {1, 3});
  EXPECT_EQ(listed(1), (std::vector<std::string>{"Аист", "Акула"}));
  settings.setText("Edit3", Cp("кул,елк"));
  EXPECT_EQ(listed(1), std::vector<std::string>{"Акула"});
  EXPECT_EQ(listed(2), std::vector<std::string>{"Белка"});
  settings.setText("Edit3", "");
  settings.setText("Edit1", Cp("Б"));
  EXPECT_TRUE(listed(1).empty());
  EXPECT_EQ(listed(2), (std::vector<std::string>{"Барсук", "Белка"}));
}

// The flag is set before write because the load itself reduces the lists in this mode. Letter 12
// is К, counting Ё and Й. "Кот", "Кто" and "Ток" share their letters, but "Ток" belongs to another
// group; "Крот" has no partner, and the second "Кот" line adds no row.
TEST_F(ListingTest, InAnagramModeListsOnlyWordsWithAPartnerEachOnce) {
  settings.setFlag("CheckBox4", true);
  write({"1\t\tКот", "1\t\tКот\tЕщё раз", "1\t\tКто", "1\t\tКрот", "1\t\tТок"});
  EXPECT_EQ(listed(12), (std::vector<std::string>{"Кот", "Кто"}));
}

}  // namespace
}  // namespace zg
