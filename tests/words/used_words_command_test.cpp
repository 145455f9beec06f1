/*
 * Runs AddPuzzleWordsToUsedList over a hand-made definition list and a small dictionary file, then
 * checks the counters it returns, the used-word entries and the shell's messages. The list and
 * dictionary must be set up before run(). The used list carries over from one run() to the next
 * within a test, so a repeat can be checked.
 */
#include "words/used_words_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "words/words_test_support.h"

namespace zg {
namespace {

using ::testing::ElementsAre;

class UsedWordsCommandTest : public testing::WordsTest {
 public:
  // Entries in list order (numbered, not in dictionary order), answers as written.
  void listWords(std::initializer_list<const char*> answers) {
    // Entries are numbered from 1, so the count is raised before it serves as the index.
    list.EntryCount = 0;
    for (const char* a : answers) list.entries[++list.EntryCount].answer = Cp(a);
  }
  UsedWordsCommandResult run() {
    return AddPuzzleWordsToUsedList(list, used, dictionaryPath, settings, alphabet, shell);
  }
  std::vector<std::string> usedUtf8() const { return testing::Utf8(used.entries); }

  UsedWordsList used;
};

TEST_F(UsedWordsCommandTest, AddsThePuzzleWordsOnceInDictionaryOrder) {
  dictionary({"2\t\t\"Арбуз\"\tягода", "2\t\tАрбуз\tещё раз", "5\t\tДом\tжилище", "1\t\tЗубр\tбык",
              "3\t\tКот\tзверь"});
  listWords({"Кот", "\"Арбуз\"", "Дом", "Зубр", "Кот (ток)"});
  UsedWordsCommandResult r = run();
  EXPECT_TRUE(r.dictionaryOpened);
  // Five entries give three additions: "Кот (ток)" brings no second кот, and the two Арбуз lines
  // of the dictionary bring one entry.
  EXPECT_EQ(r.added, 3);
  EXPECT_EQ(r.notFound, 1);  // Дом: level 5 is outside the range
  EXPECT_THAT(usedUtf8(), ElementsAre("\tарбуз", "\tзубр", "\tкот"));
  // The same puzzle a second time adds nothing.
  r = run();
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(r.listed, 3);
  EXPECT_EQ(used.entries.size(), 3u);
}

TEST_F(UsedWordsCommandTest, FullListRefusesThe2001stEntryWithOneMessage) {
  // One place is left, and dictionary order, not list order, decides who gets it: арбуз goes in,
  // while дом and кот are refused with one message for both.
  for (int i = 0; i < kMaxUsedWords - 1; ++i) used.entries.push_back("\tw" + std::to_string(i));
  dictionary({"2\t\tАрбуз\tягода", "2\t\tДом\tжилище", "2\t\tКот\tзверь"});
  listWords({"Кот", "Дом", "Арбуз"});
  UsedWordsCommandResult r = run();
  EXPECT_EQ(r.added, 1);
  EXPECT_EQ(used.entries.size(), static_cast<size_t>(kMaxUsedWords));
  EXPECT_EQ(used.entries.back(), "\t" + Cp("арбуз"));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.saw("Переполнен буфер контроля повторяемости слов"));
}

TEST_F(UsedWordsCommandTest, MissingDictionaryAddsNothing) {
  dictionaryPath = path("nowhere.dct");
  listWords({"Кот"});
  UsedWordsCommandResult r = run();
  EXPECT_FALSE(r.dictionaryOpened);
  EXPECT_TRUE(used.entries.empty());
  EXPECT_TRUE(shell.saw("Основной словарь не найден"));
}

}  // namespace
}  // namespace zg
