/*
 * Tests merging a supplement into a main dictionary, checking both the file written and the counts
 * reported. Every test starts from the same two files, made anew in SetUp, so one test may
 * overwrite its main dictionary without harm to the others. The cases differ in what happens to
 * words that both files hold: added, skipped or asked about.
 */
#include "dictionary/dictionary_merge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"

namespace zg {
namespace {

using ::testing::ElementsAre;

class DictionaryMergeTest : public testing::TempDirTest {
 protected:
  Alphabet ru = testing::RussianAlphabet();
  std::string main, supplement;
  void SetUp() override {
    // This must come first: it creates the folder the files are written to.
    TempDirTest::SetUp();
    main = writeLines("main.dct", {"1\t\tАрка\tСвод", "3\t\tБак\tЁмкость", "4\t\tБак\tНос судна",
                                   "2\t\tБор\tЛес", "2\t\tВол\tБык"});
    // The supplement is irregular on purpose: "Бак" is shared and occurs twice, one line is empty,
    // one word begins with a digit, and "Гусь" stands before "Воз".
    supplement = writeLines(
        "sup.dct", {"2\t1\tАист\tПтица", "5\t1\tБак\tЧасть бака", "5\t1\tБак\tЕщё одно", "",
                    "3\t1\t9-й вал\tВолна", "1\t1\tГусь\tПтица", "2\t1\tВоз\tТелега"});
  }
  std::vector<std::string> read(const std::string& p) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadLines(p, lines));
    for (auto& l : lines) l = ToUtf8(l);
    return lines;
  }
};

TEST_F(DictionaryMergeTest, AddingAllPutsSharedWordsBesideTheirMeaningsAndGroupsInOrder) {
  std::vector<int> progress;
  MergeOptions options;
  options.progress = [&](int p) { progress.push_back(p); };
  const MergeResult r = MergeDictionaries(main, supplement, path("out.dct"), ru, options);
  ASSERT_TRUE(r.ok) << r.error;
  // New words go to the end of their letter group unsorted, so "Аист" follows "Арка"; a shared
  // word goes right behind its last meaning, so "Бак" stays ahead of "Бор".
  EXPECT_THAT(
      read(path("out.dct")),
      ElementsAre("1\t\tАрка\tСвод", "2\t1\tАист\tПтица", "3\t\tБак\tЁмкость",
                  "4\t\tБак\tНос судна", "5\t1\tБак\tЧасть бака", "5\t1\tБак\tЕщё одно",
                  "2\t\tБор\tЛес", "2\t\tВол\tБык", "2\t1\tВоз\tТелега", "1\t1\tГусь\tПтица"));
  // Both "Бак" lines count as duplicates and again as added: with "Аист", "Гусь" and "Воз" that
  // makes 5.
  EXPECT_EQ(r.duplicates, 2);
  EXPECT_EQ(r.added, 5);
  // The line whose word begins with a digit belongs to no group: named, not written.
  EXPECT_THAT(r.badLines, ElementsAre(supplement + ", строка 5"));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(DictionaryMergeTest, SharedWordsLeftOutOrAskedOncePerWord) {
  MergeOptions skip;
  skip.duplicates = DuplicatePolicy::Skip;
  MergeResult r = MergeDictionaries(main, supplement, path("skip.dct"), ru, skip);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.skipped, 2);
  // Five main lines plus "Аист", "Гусь" and "Воз".
  EXPECT_EQ(read(path("skip.dct")).size(), 8u);

  std::vector<std::string> asked;
  MergeOptions ask;
  ask.duplicates = DuplicatePolicy::Ask;
  ask.askAdd = [&](const std::string& w) {
    asked.push_back(ToUtf8(w));
    return true;
  };
  // The combined file may replace the main dictionary itself: both are read first.
  r = MergeDictionaries(main, supplement, main, ru, ask);
  ASSERT_TRUE(r.ok) << r.error;
  // One answer serves both "Бак" lines, and the callback gets the word in small letters.
  EXPECT_THAT(asked, ElementsAre("бак"));
  EXPECT_EQ(read(main).size(), 10u);
}

TEST_F(DictionaryMergeTest, MissingInputIsNamedAndNothingIsWritten) {
  const MergeResult r = MergeDictionaries(main, path("none.dct"), path("out.dct"), ru);
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.error, ::testing::HasSubstr("none.dct"));
  EXPECT_FALSE(FileExists(path("out.dct")));
}

}  // namespace
}  // namespace zg
