#include "dictionary/word_store.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dictionary/loader.h"
#include "dictionary_test_support.h"

namespace zg {
namespace {

using testing::Utf8;
using Words = std::vector<std::string>;

void Fill(WordStore& store, const Words& utf8, int level = 1) {
  for (const auto& w : utf8) store.add(Cp(w), level);
}

UsedWordsList Used(const Words& utf8) {
  UsedWordsList list;
  for (const auto& w : utf8) list.entries.push_back("\t" + Cp(w));
  return list;
}

TEST(ExcludeUsedWordsTest, BlanksTheFirstRunOfEachConsideredWord) {
  WordStore store;
  // "кот" twice in a row, and once more later: one used entry blanks the first run only.
  Fill(store, {"кот", "кот", "дом", "кот", "сон", "арбуз"});
  const int countBefore = store.counts[3];
  ExcludeUsedWords(store, Used({"кот", "арбуз", "я", "астрофотометрический"}), 1000);
  EXPECT_EQ(Utf8(store.words[3]), (Words{"   ", "   ", "дом", "кот", "сон"}));
  EXPECT_EQ(Utf8(store.words[5]), Words{"     "});
  EXPECT_EQ(store.levels[3].size(), 5u);
  EXPECT_EQ(store.counts[3], countBefore);

  // A second entry of the same word reaches the later occurrence.
  ExcludeUsedWords(store, Used({"кот"}), 1000);
  EXPECT_EQ(Utf8(store.words[3]), (Words{"   ", "   ", "дом", "   ", "сон"}));
}

TEST(ExcludeUsedWordsTest, OnlyTheLastLimitEntriesCount) {
  WordStore store;
  Fill(store, {"дом", "кот", "сон"});
  ExcludeUsedWords(store, Used({"дом", "кот", "сон"}), 2);
  EXPECT_EQ(Utf8(store.words[3]), (Words{"дом", "   ", "   "}));
}

// A clock reading whose first real draw is exactly 0.25: with three words the first position is
// round(0.5), which is 0 when halves go to the even neighbour; the second draw gives 1.
constexpr int64_t kQuarterSeed = 1722832691;

TEST(ShuffleWordsTest, RoundsHalfToEvenAndMovesLevelsWithWords) {
  WordStore store;
  store.add(Cp("дом"), 1);
  store.add(Cp("кот"), 2);
  store.add(Cp("сон"), 3);
  Rng rng;
  FixedClock clock(kQuarterSeed);
  ShuffleWords(store, rng, clock);
  EXPECT_EQ(Utf8(store.words[3]), (Words{"кот", "дом", "сон"}));
  EXPECT_EQ(store.levels[3], (Words{"2", "1", "3"}));
}

TEST(ShuffleWordsTest, SeedsOncePerShuffleAndKeepsEveryWord) {
  auto make = [] {
    WordStore s;
    for (int i = 0; i < 200; ++i) {
      s.add(std::string(3, static_cast<char>('a' + i % 26)) + std::to_string(i % 10), i % 5 + 1);
      s.add(std::string(6, static_cast<char>('a' + i % 26)) + std::to_string(i % 10), i % 5 + 1);
    }
    return s;
  };
  WordStore a = make(), b = make();
  Rng rngA, rngB;
  FixedClock fixed(5'000'000);
  SimulatedClock moving(5'000'000, 1);  // a second reading would give another seed
  ShuffleWords(a, rngA, fixed);
  ShuffleWords(b, rngB, moving);
  EXPECT_EQ(a.words, b.words);
  EXPECT_EQ(a.levels, b.levels);

  const WordStore original = make();
  EXPECT_NE(a.words[4], original.words[4]);
  for (int length : {4, 7}) {
    std::vector<std::pair<std::string, std::string>> before, after;
    for (size_t i = 0; i < original.words[length].size(); ++i) {
      before.emplace_back(original.words[length][i], original.levels[length][i]);
      after.emplace_back(a.words[length][i], a.levels[length][i]);
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
  }
}

TEST(ReduceToAnagramsTest, KeepsWordsWithADifferentSameKeyPartner) {
  WordStore store;
  Fill(store, {"кот", "рот", "рот", "сон", "ток", "нос", "кот", "сок"});
  store.levels[3] = {"1", "2", "3", "4", "5", "1", "2", "3"};
  Fill(store, {"арбуз"});
  store.add("", 1);  // counted at length 0, not in the reduced total
  ReduceToAnagrams(store);
  // рот pairs only with itself, сок with nothing; both copies of кот stay.
  EXPECT_EQ(Utf8(store.words[3]), (Words{"кот", "сон", "ток", "нос", "кот"}));
  EXPECT_EQ(store.levels[3], (Words{"1", "4", "5", "1", "2"}));
  EXPECT_TRUE(store.words[5].empty());
  EXPECT_EQ(store.counts[3], 5);
  EXPECT_EQ(store.counts[5], 0);
  EXPECT_EQ(store.total, 5);
}

TEST(ReduceToAnagramsTest, OnlyTheFirst40000WordsOfALengthTakePart) {
  WordStore store;
  // 40,000 words of seven distinct letters in ascending order ("abcdefg" first): every key is
  // the word itself, so none has a partner among them.
  std::string w = "abcdefg";
  for (int n = 0; n < 40'000; ++n) {
    store.add(w, 1);
    int i = 6;  // next combination of 7 letters out of 26
    while (w[i] == 'z' - (6 - i)) --i;
    ++w[i];
    for (int k = i + 1; k < 7; ++k) w[k] = static_cast<char>(w[k - 1] + 1);
  }
  store.add("gfedcba", 1);  // the 40,001st word: the partner of the first, but out of range
  ReduceToAnagrams(store);
  EXPECT_TRUE(store.words[7].empty());
  EXPECT_EQ(store.counts[7], 0);
}

TEST(BuildCandidateTableTest, FlatTableByLengthInListOrder) {
  WordStore store;
  store.add(Cp("кот"), 2);
  store.add(Cp("ёж"), 5);
  store.add(Cp("дом"), 1);
  store.add(Cp("арбуз"), 3);
  store.words[3][1] = "   ";  // a blanked used word is copied like any other
  RecordingShell shell;
  ASSERT_TRUE(BuildCandidateTable(store, shell));
  ASSERT_EQ(store.candidates.size(), 4u);
  EXPECT_EQ(ToUtf8(store.candidates[0].view()), "ёж");
  EXPECT_EQ(ToUtf8(store.candidates[1].view()), "кот");
  EXPECT_EQ(store.candidates[2].view(), "   ");
  EXPECT_EQ(ToUtf8(store.candidates[3].view()), "арбуз");
  EXPECT_EQ(store.candidateLevels, (std::vector<uint8_t>{5, 2, 1, 3}));
  EXPECT_EQ(store.lengthStart[2], 0);
  EXPECT_EQ(store.lengthStart[3], 1);
  EXPECT_EQ(store.candidateCount(3), 2);
  EXPECT_EQ(store.candidateCount(4), 0);
  EXPECT_EQ(store.candidateCount(5), 1);
  EXPECT_EQ(store.candidateCount(15), 0);
  EXPECT_TRUE(shell.messages.empty());
}

TEST(BuildCandidateTableTest, MoreThanTheTableHoldsKeepsTheFirstAndTellsOnce) {
  WordStore store;
  for (int i = 0; i < 70'000; ++i) store.add("w" + std::to_string(100'000 + i), 1);     // 7 letters
  for (int i = 0; i < 50'001; ++i) store.add("x" + std::to_string(10'000'000 + i), 2);  // 9
  store.add("longerword", 4);  // 10 letters: beyond the table
  RecordingShell shell;
  EXPECT_FALSE(BuildCandidateTable(store, shell));
  EXPECT_TRUE(store.candidatesTruncated);
  EXPECT_EQ(store.candidates.size(), static_cast<size_t>(kMaxCandidates));
  EXPECT_EQ(store.candidateCount(7), 70'000);
  EXPECT_EQ(store.candidateCount(9), 50'000);
  EXPECT_EQ(store.candidateCount(10), 0);
  EXPECT_EQ(store.lengthStart[16], kMaxCandidates);
  EXPECT_EQ(store.candidates.back().view(), "x10049999");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].text.find("120000"), std::string::npos);

  // A later build within the limit clears the mark.
  store.clear();
  store.add("ab", 1);
  EXPECT_TRUE(BuildCandidateTable(store, shell));
  EXPECT_FALSE(store.candidatesTruncated);
  EXPECT_EQ(store.candidates.size(), 1u);
}

}  // namespace
}  // namespace zg
