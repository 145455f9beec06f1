/*
 * Checks that chosen words are laid as snakes over the letter cells of a fillword grid, and that
 * such words can be read from a text file. A test draws the field, sets the chosen list and calls
 * FillwordLayout, which reports its outcome as a result code, with a message when it refuses or
 * gives up. Layouts are not compared with a fixed picture: LaidAsSnakes reads the recorded paths
 * and the grid back and tests the rules any valid layout must meet.
 */
#include "fill/fillword_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "fill/fill_test_support.h"

namespace zg {
namespace {

using testing::FillRig;

struct FillwordRig : FillRig {
  FillwordRig() {
    ws.grid.GridType = gridtype::kFillword;
    // These commands start disabled so that a test can tell that the layout itself enabled N57 and
    // N9.
    for (const char* name : {"N57", "N9", "N3", "N25"}) ws.commands.setEnabled(name, false);
  }
  // Replaces the whole list; each word gets the definition "def " plus itself, which lets a test
  // see that word and definition stay together through the sorting.
  void choose(std::initializer_list<const char*> words) {
    ws.fillword.chosen.clear();
    for (const char* w : words) ws.fillword.chosen.push_back({w, std::string("def ") + w});
  }
};

// Every word lies on a path of side-by-side cells spelling it, the paths share no cell, and
// together they cover every letter cell.
::testing::AssertionResult LaidAsSnakes(const Workspace& ws) {
  const Grid& g = ws.grid;
  const FillwordState& f = ws.fillword;
  std::set<std::pair<int, int>> used;
  int cells = 0;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) cells += g.CellKind(x, y) == kLetterCell;
  int letters = 0;
  // WordPath follows the laid (shuffled) order: each path must spell one of the words.
  for (int k = 1; k <= f.FillwordCount; ++k) {
    const auto& path = f.WordPath[k];
    int length = 0;
    while (length < kMaxWordLength && path[length + 1].x != 0) ++length;
    std::string spelt;
    for (int i = 1; i <= length; ++i) {
      const PathCell c = path[i];
      if (g.CellKind(c.x, c.y) != kLetterCell)
        return ::testing::AssertionFailure() << "word " << k << " leaves the letter cells";
      if (!used.insert({c.x, c.y}).second)
        return ::testing::AssertionFailure() << "two words in cell " << int(c.x) << "," << int(c.y);
      // The sum of the two distances must be exactly 1: a diagonal step gives 2 and is a jump,
      // staying in place gives 0.
      if (i > 1 && std::abs(c.x - path[i - 1].x) + std::abs(c.y - path[i - 1].y) != 1)
        return ::testing::AssertionFailure() << "word " << k << " jumps at letter " << i;
      spelt += g.CellLetter(c.x, c.y);
    }
    if (std::find(f.FillwordWords.begin(), f.FillwordWords.end(), spelt) == f.FillwordWords.end())
      return ::testing::AssertionFailure() << "path " << k << " spells '" << spelt << "'";
    letters += length;
  }
  // No cell was used twice, so equal totals mean that the paths cover the whole field.
  if (letters != cells)
    return ::testing::AssertionFailure() << letters << " letters laid in " << cells << " cells";
  return ::testing::AssertionSuccess();
}

TEST(FillwordLayout, LaysChosenWordsAsSnakesCoveringTheField) {
  FillwordRig rig;
  rig.draw({"#########", "#########", "#########", "#########", "#########", "#########",
            "#########", "#########", "#########"},
           21, 21);
  // 81 letters.
  rig.choose({"korova", "moloko", "samovar", "telefon", "kartina", "solnce", "doroga", "yabloko",
              "chernika", "bereza", "zemlya", "voda", "veter"});
  ASSERT_EQ(ChosenLetterCount(rig.ws.fillword), 81);
  ASSERT_EQ(FillwordLayout(rig.ws), FillwordResult::Laid);
  const FillwordState& f = rig.ws.fillword;
  EXPECT_EQ(f.FillwordCount, 13);
  EXPECT_TRUE(std::is_sorted(f.FillwordWords.begin(), f.FillwordWords.end()));
  EXPECT_EQ(f.FillwordWords.front(), "bereza");
  EXPECT_EQ(f.lines.front(), "bereza\tdef bereza");
  EXPECT_TRUE(LaidAsSnakes(rig.ws));
  EXPECT_TRUE(rig.ws.commands.enabled("N57"));
  EXPECT_TRUE(rig.ws.commands.enabled("N9"));
  EXPECT_FALSE(rig.ws.grid.GridFilled);
  EXPECT_TRUE(rig.shell.messages.empty());
}

TEST(FillwordLayout, AWordFillingACorridorStartsAtOneOfItsEnds) {
  for (int64_t ms : {1, 2, 3, 4, 5, 6}) {
    FillwordRig rig;
    rig.clock.set(ms * 1000);
    rig.draw({"#####"}, 3, 3);
    rig.choose({"abcde"});
    ASSERT_EQ(FillwordLayout(rig.ws), FillwordResult::Laid);
    std::string row;
    for (int x = 3; x <= 7; ++x) row += rig.ws.grid.CellLetter(x, 3);
    // Only the two ends allow a full path through a corridor one cell wide: a start in between
    // would cut off the cells on one side. Several clock readings are tried so that the result
    // does not hang on a single one.
    EXPECT_TRUE(row == "abcde" || row == "edcba") << row;
    EXPECT_TRUE(LaidAsSnakes(rig.ws));
  }
}

TEST(FillwordLayout, CapitalsOfTheAlphabetBecomeSmallLetters) {
  FillwordRig rig;
  rig.ws.alphabet.count = 2;
  // The letter tables count from 1, so entry 0 stays unused and count is also the last index.
  rig.ws.alphabet.capitals[1] = 'A';
  rig.ws.alphabet.smalls[1] = 'a';
  rig.ws.alphabet.capitals[2] = 'B';
  rig.ws.alphabet.smalls[2] = 'b';
  rig.draw({"##"});
  rig.choose({"AB"});
  ASSERT_EQ(FillwordLayout(rig.ws), FillwordResult::Laid);
  EXPECT_EQ(rig.ws.fillword.FillwordWords, std::vector<std::string>{"ab"});
}

TEST(FillwordLayout, RefusesWhenTheLettersAndCellsDifferInNumber) {
  FillwordRig rig;
  rig.draw({"###", "###"});
  rig.choose({"abc", "de"});
  EXPECT_EQ(FillwordLayout(rig.ws), FillwordResult::CountsDiffer);
  ASSERT_EQ(rig.shell.messages.size(), 1u);
  EXPECT_NE(rig.shell.messages[0].text.find("букв в выбранных словах — 5, клеток в сетке — 6"),
            std::string::npos);
  // The numbers are compared before anything is laid, so the refused grid still has no letters.
  EXPECT_EQ(rig.ws.grid.CellLetter(1, 1), ' ');
  EXPECT_FALSE(rig.ws.commands.enabled("N57"));
}

TEST(FillwordLayout, GivesUpWithAMessageWhenNoLayoutExists) {
  // A cross of five cells: no path runs through all of them.
  FillwordRig rig;
  rig.draw({".#.", "###", ".#."});
  rig.choose({"abcde"});
  // The centre can be visited once and joins at most two arms, so a path covers three of the five
  // cells. The limit of 500 attempts ends the search and appears in the message.
  EXPECT_EQ(FillwordLayout(rig.ws, 500), FillwordResult::GaveUp);
  EXPECT_TRUE(rig.shell.saw("Не удалось уложить выбранные слова в сетку за 500 попыток"));
  EXPECT_FALSE(rig.ws.commands.enabled("N57"));
}

TEST(FillwordLayout, WithNoChosenWordsTheWordListBecomesEmpty) {
  FillwordRig rig;
  rig.draw({"###"});
  // A marker letter: with nothing chosen the old word list is dropped, but the letters in the grid
  // must stay.
  rig.ws.grid.CellLetter(1, 1) = 'q';
  rig.ws.fillword.FillwordWords = {"old"};
  EXPECT_EQ(FillwordLayout(rig.ws), FillwordResult::Empty);
  EXPECT_EQ(rig.ws.fillword.FillwordCount, 0);
  EXPECT_TRUE(rig.ws.fillword.FillwordWords.empty());
  EXPECT_EQ(rig.ws.grid.CellLetter(1, 1), 'q');
}

TEST(ReadChosenWords, TakesWordsPerLineOrDictionaryLinesInEitherEncoding) {
  FillRig rig;
  // The alphabet must be loaded first, since the expected words are in small letters while the
  // files have capitals.
  ASSERT_EQ(LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), 0, rig.ws.alphabet),
            AlphabetLoad::Ok);
  const auto dir = std::filesystem::temp_directory_path();
  const std::string utf8 = (dir / ("zg-words-utf8-" + std::to_string(::getpid()))).string();
  const std::string cp = (dir / ("zg-words-cp-" + std::to_string(::getpid()))).string();
  // One word per line with an optional definition after a tab; the blank line gives no word and
  // the quotes are taken off.
  ASSERT_TRUE(WriteFileAtomic(utf8, "Корова\n\n\"Волга\"\tРека\n"));
  // Numbered lines carry the word in the third column and the definition in the fourth, which may
  // be absent.
  ASSERT_TRUE(WriteFileAtomic(cp, Cp("1\t\tМолоко\tНапиток\r\n2\t1\t\"Кот\"\r\n")));
  struct Case {
    std::string path;
    std::vector<std::pair<std::string, std::string>> expected;  // UTF-8
  };
  // Both files are read into the same workspace, so the second result also shows that a read
  // replaces the earlier list. Definitions keep their capitals.
  for (const Case& c : {Case{utf8, {{"корова", ""}, {"волга", "Река"}}},
                        Case{cp, {{"молоко", "Напиток"}, {"кот", ""}}}}) {
    std::string error;
    ASSERT_TRUE(ReadChosenWords(c.path, rig.ws, error)) << error;
    std::vector<std::pair<std::string, std::string>> got;
    for (const ChosenWord& w : rig.ws.fillword.chosen)
      got.emplace_back(ToUtf8(w.word), ToUtf8(w.definition));
    EXPECT_EQ(got, c.expected) << c.path;
  }
  std::string error;
  EXPECT_FALSE(ReadChosenWords((dir / "zg-no-such-words").string(), rig.ws, error));
  EXPECT_NE(error.find("не удалось открыть"), std::string::npos);
  std::filesystem::remove(utf8);
  std::filesystem::remove(cp);
}

}  // namespace
}  // namespace zg
