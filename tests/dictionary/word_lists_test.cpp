/*
 * Checks the lists kept beside the dictionary: used words, blacklist and proverbs. Used words go
 * round a cycle: AddUsedWord appends to the list in memory, WriteUsedWords saves its tail and
 * ReadUsedWords loads it again, each entry being a TAB and the word. Blacklist words are read as
 * they stand and then searched for in definitions by BlacklistMatcher. Proverbs are read into
 * records, which ProverbRows turns into the rows of a window.
 */
#include "dictionary/word_lists.h"

#include <gtest/gtest.h>

#include "dictionary_test_support.h"

namespace zg {
namespace {

using Lines = std::vector<std::string>;

class WordListsTest : public testing::TempDirTest {};

// Reading keeps the head of an overlong file: of 2102 lines the first 2000 stay. Two words come
// before w0, so index 1999 holds w1997.
TEST_F(WordListsTest, UsedWordsFileKeeps17CharactersAnd2000Entries) {
  Lines lines = {"\tкот", "\tастрофотометрический"};
  for (int i = 0; i < 2100; ++i) lines.push_back("\tw" + std::to_string(i));
  UsedWordsList list;
  ReadUsedWords(writeLines("limitword.txt", lines), list);
  ASSERT_EQ(list.entries.size(), 2000u);
  EXPECT_EQ(list.entries[0], "\t" + Cp("кот"));
  EXPECT_EQ(list.entries[1], "\t" + Cp("астрофотометриче"));  // TAB + 16 letters
  EXPECT_EQ(list.entries[1999], "\tw1997");
}

// A missing file is no error for these two readers, which return nothing to check; ReadProverbs
// reports it instead.
TEST_F(WordListsTest, MissingFilesReadAsEmptyLists) {
  UsedWordsList used;
  Blacklist black;
  ReadUsedWords(path("none.txt"), used);
  ReadBlacklist(path("none.txt"), black);
  EXPECT_TRUE(used.entries.empty());
  EXPECT_TRUE(black.words.empty());
}

// Duplicates survive reading, unlike in AddUsedWord, which refuses a word already listed.
TEST_F(WordListsTest, BlacklistKeepsEveryLineInOrder) {
  Blacklist black;
  ReadBlacklist(writeLines("blacklist.txt", {"ёрш", "дом", "ёрш"}), black);
  EXPECT_EQ(testing::Utf8(black.words), (Lines{"ёрш", "дом", "ёрш"}));
}

// Words of a definition are found whole, whatever their case; ё and е are one letter.
TEST(BlacklistMatcherTest, FindsWholeListedWordsInAText) {
  Blacklist black;
  black.words = {Cp("шлюха"), Cp("дрянь"), Cp("ёрш")};
  const BlacklistMatcher m(black, testing::RussianAlphabet());
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"Гулящая, шлюха", true},     {"ШЛЮХА", true}, {"Дрянь", true},
      {"Речная рыба, ерш", true},    // е in the text, ё in the list
      {"Шлюхам не место", false},    // another form is another word
      {"Дрянной мальчишка", false},  // a longer word holding a listed one
      {"Мусор, хлам", false},       {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(m.holdsListedWord(Cp(c.text)), c.expected) << c.text;
  // With nothing listed, no text can match, not even a word that was found above.
  EXPECT_FALSE(
      BlacklistMatcher(Blacklist{}, testing::RussianAlphabet()).holdsListedWord(Cp("дрянь")));
}

// Writing keeps the tail, where the newest entries are: 1500 entries with a limit of 1000 leave
// w501 to w1500. Reading cuts from the other end.
TEST_F(WordListsTest, WritingKeepsTheLastLimitEntriesWithCrLf) {
  UsedWordsList list;
  for (int i = 1; i <= 1500; ++i) list.entries.push_back("\tw" + std::to_string(i));
  const std::string file = path("limitword.txt");  // does not exist yet
  ASSERT_TRUE(WriteUsedWords(file, list, 1000));
  std::string content;
  ASSERT_TRUE(ReadFile(file, content));
  EXPECT_EQ(content.substr(0, 12), "\tw501\r\n\tw502");
  EXPECT_EQ(content.substr(content.size() - 8), "\tw1500\r\n");
  UsedWordsList back;
  ReadUsedWords(file, back);
  ASSERT_EQ(back.entries.size(), 1000u);
  EXPECT_EQ(back.entries.front(), "\tw501");

  // Fewer entries than the limit: all of them; none at all: an empty file.
  list.entries.resize(3);
  // The same file is written again, so the exact comparison also proves that nothing of the longer
  // content remains.
  ASSERT_TRUE(WriteUsedWords(file, list, 1000));
  ASSERT_TRUE(ReadFile(file, content));
  EXPECT_EQ(content, "\tw1\r\n\tw2\r\n\tw3\r\n");
  list.entries.clear();
  ASSERT_TRUE(WriteUsedWords(file, list, 1000));
  ASSERT_TRUE(ReadFile(file, content));
  EXPECT_EQ(content, "");
}

TEST_F(WordListsTest, WritingIntoAMissingFolderFailsWithAReason) {
  UsedWordsList list;
  list.entries = {"\tкот"};
  std::string error;
  // The parent folders do not exist, so the write must return false and fill the optional error
  // text.
  EXPECT_FALSE(WriteUsedWords(path("no/such/limitword.txt"), list, 1000, &error));
  EXPECT_FALSE(error.empty());
}

// The word repeats both within a round and across rounds; either way the first entry stays in its
// place. AddUsedWord puts the TAB in front itself.
TEST(AddUsedWordTest, AddingAPuzzleTwiceListsEachWordOnce) {
  UsedWordsList list;
  RecordingShell shell;
  for (int round = 0; round < 2; ++round)
    for (const char* w : {"кот", "дом", "кот"}) AddUsedWord(list, Cp(w), shell);
  EXPECT_EQ(list.entries, (Lines{"\t" + Cp("кот"), "\t" + Cp("дом")}));
  EXPECT_TRUE(shell.messages.empty());
}

TEST(AddUsedWordTest, The2001stEntryIsRefusedWithOneMessage) {
  UsedWordsList list;
  RecordingShell shell;
  for (int i = 0; i < kMaxUsedWords; ++i)
    ASSERT_EQ(AddUsedWord(list, "w" + std::to_string(i), shell), AddUsedResult::Added);
  // The duplicate check comes before the capacity check: a listed word is still AlreadyListed when
  // the list is full, and no message is shown.
  EXPECT_EQ(AddUsedWord(list, "w5", shell), AddUsedResult::AlreadyListed);
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(AddUsedWord(list, "new1", shell), AddUsedResult::Full);
  EXPECT_EQ(AddUsedWord(list, "new2", shell), AddUsedResult::Full);
  EXPECT_EQ(list.entries.size(), static_cast<size_t>(kMaxUsedWords));
  // Both refused words returned Full, yet the user is told only once.
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text,
            "Переполнен буфер контроля повторяемости слов. Работа текущего сеанса потеряна не "
            "будет, однако контроль повторяемости слов отключен. Следующий кроссворд следует "
            "составлять после перезапуска программы");
}

TEST_F(WordListsTest, ProverbsAndTheirWindowRows) {
  // 80 characters despite the name; reading cuts both texts to 70.
  const std::string long70(80, 'x');
  std::vector<Proverb> proverbs;
  ASSERT_TRUE(ReadProverbs(
      writeLines("proverbs.voc", {"20\tбезтруданевытащишьи\tБез труда не вытащишь и",
                                  "20\tвтесностиданевобиде\tВ тесноте, да не в обиде", "",
                                  "?\tплохая\tстрока", "21\t" + long70 + "\t" + long70}),
      proverbs));
  // Five lines give three proverbs: the empty one and the one whose count is not a number are
  // skipped.
  ASSERT_EQ(proverbs.size(), 3u);
  // The count is taken from the first column, not measured: this grid text has 19 letters.
  EXPECT_EQ(proverbs[0].letterCount, 20);
  EXPECT_EQ(ToUtf8(proverbs[0].gridText), "безтруданевытащишьи");
  EXPECT_EQ(proverbs[2].gridText.size(), 70u);
  EXPECT_EQ(proverbs[2].shownText.size(), 70u);

  // A count gets one row above its proverbs, so the two of 20 share a heading: 20, two texts, 21,
  // one text make five rows.
  const Lines rows = ProverbRows(proverbs);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "20");
  EXPECT_EQ(ToUtf8(rows[1]), "Без труда не вытащишь и");
  EXPECT_EQ(ToUtf8(rows[2]), "В тесноте, да не в обиде");
  EXPECT_EQ(rows[3], "21");
  EXPECT_EQ(rows[4], std::string(70, 'x'));

  EXPECT_FALSE(ReadProverbs(path("absent.voc"), proverbs));
}

}  // namespace
}  // namespace zg
