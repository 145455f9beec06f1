// The dictionaries and lists that ship in data/ must load cleanly with the loader's rules.
#include <gtest/gtest.h>

#include <set>

#include "base/codepage.h"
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

// The words of a text in the alphabet's small letters (ё as е for Russian).
std::vector<std::string> WordsOf(std::string_view text, const Alphabet& alphabet) {
  std::vector<std::string> words(1);
  for (char c : text) {
    const auto u = static_cast<uint8_t>(c);
    uint8_t small = alphabet.positionOfSmall(u) ? u : 0;
    if (const int k = alphabet.positionOfCapital(u)) small = alphabet.smallAt(k);
    if (alphabet.language == 0 && small == 0xB8) small = 0xE5;
    if (small) {
      words.back().push_back(static_cast<char>(small));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// What a newspaper prints: no answer and no clue holds a blacklisted word, at any level; a
// clue of the main dictionary never holds its answer (Russian: inside any of its words;
// English: at the start of one, as a plural or a compound would).
TEST_P(ShippedDictionaryTest, NoBlacklistedWordAndNoClueHoldingItsAnswer) {
  const std::string dct = std::string(ZAGADNIK_DATA) + "/" + GetParam().file;
  if (!FileExists(dct)) GTEST_SKIP() << "not generated: " << dct;
  Alphabet alphabet;
  ASSERT_EQ(
      LoadAlphabet(std::string(ZAGADNIK_DATA) + "/language.dat", GetParam().language, alphabet),
      AlphabetLoad::Ok);
  Blacklist blacklist;
  ReadBlacklist(std::string(ZAGADNIK_DATA) + "/blacklist.txt", blacklist);
  std::set<std::string> listed;
  for (const std::string& w : blacklist.words)
    for (const std::string& t : WordsOf(w, alphabet)) listed.insert(t);
  if (GetParam().language == 0) {
    // Slurs, vulgar and sexual words the list must keep out of puzzles.
    for (const char* w : {"жид", "кацап", "москаль", "негритос", "чурка", "хер", "говнюк",
                          "засранец", "дерьмо", "хрень", "сиська", "титька", "шлюха", "блевота"})
      EXPECT_TRUE(listed.count(Cp(w))) << w;
  }
  LineReader reader;
  ASSERT_TRUE(reader.open(dct));
  std::string_view line;
  DictionaryEntry e;
  long clues = 0;
  while (reader.next(line)) {
    const long n = reader.lineNumber();
    if (ParseDictionaryLine(line, n, alphabet, e) != LineStatus::Ok) continue;
    const std::string word = WordsOf(e.word, alphabet).at(0);
    ASSERT_FALSE(listed.count(word)) << "line " << n << ": " << ToUtf8(e.word);
    for (const std::string& t : WordsOf(e.definition, alphabet)) {
      ASSERT_FALSE(listed.count(t)) << "line " << n << ": " << ToUtf8(e.definition);
      if (!e.sections.empty()) continue;
      const size_t at = t.find(word);
      const bool holds = GetParam().language == 0 ? at != std::string::npos : at == 0;
      ASSERT_FALSE(holds) << "line " << n << ": " << ToUtf8(e.word) << " — " << ToUtf8(e.definition);
    }
    if (e.sections.empty() && HasDefinition(e.definition)) ++clues;
  }
  EXPECT_GT(clues, 1000);
}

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
