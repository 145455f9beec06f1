/*
 * Tests searching a dictionary file by a mask in which each star stands for one letter. All tests
 * read the same small file, and words flattens the hits to "level word definition" for comparison.
 * A refused mask and a missing file are reported by separate flags.
 */
#include "dictionary/dictionary_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/dictionary_test_support.h"

namespace zg {
namespace {

using ::testing::ElementsAre;

class DictionarySearchTest : public testing::TempDirTest {
 protected:
  Alphabet ru = testing::RussianAlphabet();
  std::string file;
  void SetUp() override {
    TempDirTest::SetUp();
    // "Клюка" would match "К****", so its absence from the hits proves that reading ended at the
    // empty line before it.
    file = writeLines("w.dct", {"3\t\tКабан\tЗверь", "2\t\t\"Канат\"\tВеревка", "3\t\tКот\tЗверь",
                                "33\t\tКолба\tСосуд", "1\t4\tКраб\tРак", "3\t\tЛиман\tЗалив", "",
                                "3\t\tКлюка\tПосле пустой строки"});
  }
  std::vector<std::string> words(const SearchResult& r) {
    std::vector<std::string> out;
    for (const auto& h : r.hits) out.push_back(ToUtf8(h.level + " " + h.word + " " + h.definition));
    return out;
  }
};

TEST_F(DictionarySearchTest, CapitalMaskFindsEveryFiveLetterWordOfThatLetter) {
  const SearchResult r = SearchDictionary(file, ru, Cp("К****"));
  EXPECT_FALSE(r.refused);
  EXPECT_EQ(ToUtf8(r.mask), "к****");
  // Quotes removed, the level field as written; reading stops at the empty line.
  EXPECT_THAT(words(r), ElementsAre("3 кабан Зверь", "2 канат Веревка", "33 колба Сосуд"));
  // "лиман" has five letters too but fails at the second, which is и.
  EXPECT_THAT(words(SearchDictionary(file, ru, Cp("*а*а*"))),
              ElementsAre("3 кабан Зверь", "2 канат Веревка"));
}

TEST_F(DictionarySearchTest, LevelFilterTakesOnlyThatLevelField) {
  // The whole level field must equal the digit: "колба" with "33" is left out.
  EXPECT_THAT(words(SearchDictionary(file, ru, Cp("*****"), '3')),
              ElementsAre("3 кабан Зверь", "3 лиман Залив"));
}

TEST_F(DictionarySearchTest, MaskWithANonLetterOrTooLongIsRefused) {
  // A question mark is no wildcard, and the k of the third mask is Latin, outside the Russian
  // alphabet.
  for (const std::string& mask :
       {Cp("к?т"), Cp("к т"), std::string("k**"), std::string(), std::string(16, '*')}) {
    const SearchResult r = SearchDictionary(file, ru, mask);
    EXPECT_TRUE(r.refused) << mask;
    EXPECT_TRUE(r.hits.empty());
    EXPECT_EQ(r.mask, "");
  }
  EXPECT_TRUE(SearchDictionary(path("none.dct"), ru, Cp("к**")).missing);
}

}  // namespace
}  // namespace zg
