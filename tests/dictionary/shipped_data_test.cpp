// The dictionaries and lists that ship in data/ must load cleanly with the loader's rules.
#include <gtest/gtest.h>

#include "base/textfile.h"
#include "dictionary/dictionary_line.h"
#include "dictionary/loader.h"

namespace zg {
namespace {

struct Shipped {
  const char* file;
  int language;
};

class ShippedDictionaryTest : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedDictionaryTest, LoadsInAlphabetOrderWithoutSkippedLines) {
  const std::string dct = std::string(ZAGADNIK_DATA) + "/" + GetParam().file;
  if (!FileExists(dct)) GTEST_SKIP() << "not generated: " << dct;
  Alphabet alphabet;
  ASSERT_EQ(
      LoadAlphabet(std::string(ZAGADNIK_DATA) + "/language.dat", GetParam().language, alphabet),
      AlphabetLoad::Ok);
  WordStore store;
  Settings settings;
  settings.setRange("TrackBar1", {1, 5});
  for (int k = 7; k <= 14; ++k) settings.setRange("TrackBar" + std::to_string(k), {1, 5});
  Blacklist blacklist;
  RecordingShell shell;
  StatusBarState status;
  DictionaryContext context{store, settings, alphabet, blacklist, shell, status, dct};
  ASSERT_EQ(LoadDictionary(context, true), LoadResult::Ok);
  for (const auto& m : shell.messages) ADD_FAILURE() << m.text;
  EXPECT_GT(store.total, 1000);

  // Every line of letter k's group starts with letter k.
  LineReader reader;
  ASSERT_TRUE(reader.open(dct));
  std::string_view line;
  DictionaryEntry entry;
  int letter = 1;
  while (reader.next(line)) {
    const long n = reader.lineNumber();
    while (letter <= alphabet.count && n > store.letterIndex[letter + 1]) ++letter;
    ASSERT_LE(letter, alphabet.count) << "line " << n;
    if (ParseDictionaryLine(line, n, alphabet, entry) != LineStatus::Ok || entry.level > 5)
      continue;
    ASSERT_EQ(static_cast<uint8_t>(entry.word[0]), alphabet.smallAt(letter)) << "line " << n;
  }
  EXPECT_EQ(store.letterIndex[alphabet.count + 1], store.linesRead);
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedDictionaryTest,
                         ::testing::Values(Shipped{"wordswin.dct", 0}, Shipped{"english.dct", 1}),
                         [](const auto& info) { return std::to_string(info.param.language); });

TEST(ShippedListsTest, ProverbsAndListsRead) {
  std::vector<Proverb> proverbs;
  ASSERT_TRUE(ReadProverbs(std::string(ZAGADNIK_DATA) + "/proverbs.voc", proverbs));
  ASSERT_FALSE(proverbs.empty());
  for (const Proverb& p : proverbs) {
    EXPECT_GT(p.letterCount, 0);
    EXPECT_FALSE(p.shownText.empty());
  }
  Blacklist blacklist;
  ReadBlacklist(std::string(ZAGADNIK_DATA) + "/blacklist.txt", blacklist);
  EXPECT_FALSE(blacklist.words.empty());
}

}  // namespace
}  // namespace zg
