/*
 * Checks two kinds of fill: one hides a pair of proverbs in two rows of a grid whose columns are
 * dictionary words, the other covers a single line twice with two chains of words. Each rig puts
 * settings and grid in place first; only then does a test prepare or start the engine held in
 * ws.fill. The proverb tests step the engine by hand and read its flags, rows and shell messages.
 * The line tests go through StartFill, and one then overwrites slots and letters to force a dead
 * end.
 */
#include "fill/linear_fill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/textfile.h"
#include "fill/fill_test_support.h"
#include "fill/session.h"
#include "generators/grid_types.h"

namespace zg {
namespace {

using testing::CommandRig;
using testing::FillRig;

// A home directory of its own with the given proverbs file.
struct ProverbRig : FillRig {
  explicit ProverbRig(const std::vector<std::string>& proverbLines, int height, int width) {
    // The process id and test name keep runs side by side out of each other's directory.
    // current_test_info() is null outside a running test, so the rig can only be built inside one.
    home = std::filesystem::temp_directory_path() /
           ("zg-proverbs-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(home);
    std::string text;
    for (const std::string& l : proverbLines) text += l + "\r\n";
    EXPECT_TRUE(WriteFileAtomic((home / "proverbs.voc").string(), text));
    ws.homeDir = home.string();
    ws.grid.GridType = gridtype::kLine;
    ws.settings.setNumber("SpinEdit15", height);
    ws.settings.setNumber("SpinEdit16", width);
    std::string row(static_cast<size_t>(width), '#');
    // One pattern row per call, starting at x 10, y 10: a 3 by 3 rig covers x 10 to 12 and y 10 to
    // 12.
    for (int y = 1; y <= height; ++y) testing::DrawPattern(ws.grid, {row}, 10, 10 + y - 1);
    ws.fill.engine = std::make_unique<ProverbFill>();
  }
  ~ProverbRig() { std::filesystem::remove_all(home); }
  // The cast is unchecked; it holds because the constructor installs a ProverbFill.
  ProverbFill& engine() { return static_cast<ProverbFill&>(*ws.fill.engine); }
  void prepare() {
    // Cleared first, so that a flag set afterwards comes from this prepare call.
    ws.fill.abortFlag = false;
    engine().prepare(ws, true);
  }
  std::filesystem::path home;
};

TEST(ProverbFill, WithFewerThanTwoProverbsOfTheWidthItRefusesToStart) {
  // Only the first line counts for width 3: the second is for width 4, and the third says 3 but
  // carries four letters. That leaves one proverb where two are needed.
  ProverbRig rig({"3\tabc\tAbc!", "4\tabcd\tAb cd?", "3\tabcd\tAb cd!"}, 3, 3);
  rig.setWords({"abc"});
  rig.prepare();
  EXPECT_TRUE(rig.ws.fill.abortFlag);
  EXPECT_FALSE(rig.ws.fill.running);
  EXPECT_TRUE(rig.shell.saw("Нет пословиц нужной длины"));
}

TEST(ProverbFill, WithoutWordsOfTheHeightItRefusesToStart) {
  // Both proverbs fit the width, but the columns are four cells tall and the only word has three
  // letters.
  ProverbRig rig({"3\tabc\tAbc", "3\tdef\tDef"}, 4, 3);
  rig.setWords({"abc"});
  rig.prepare();
  EXPECT_TRUE(rig.ws.fill.abortFlag);
  EXPECT_TRUE(rig.shell.saw("В словаре отсутствуют слова нужной длины"));
}

TEST(ProverbFill, TriesEveryRowPairOfTheOnlyProverbPairThenHasNoSolution) {
  // No word has the letters of the proverbs anywhere, so every column fails at once.
  ProverbRig rig({"3\tabc\tAbc", "3\tdef\tDef"}, 3, 3);
  rig.setWords({"xyz", "zyx"});
  rig.prepare();
  ASSERT_TRUE(rig.ws.fill.running);
  // The first row pair is already chosen by prepare, so it is recorded before any step.
  std::vector<std::pair<int, int>> rows{{rig.engine().firstRow(), rig.engine().secondRow()}};
  while (rig.ws.fill.running) {
    rig.engine().step(rig.ws);
    // The step that gives up leaves firstProverb() at 2; this check keeps the rows it leaves
    // behind out of the list.
    if (rig.engine().firstProverb() == 1)
      rows.emplace_back(rig.engine().firstRow(), rig.engine().secondRow());
  }
  const std::vector<std::pair<int, int>> expected{{1, 2}, {1, 3}, {2, 1}, {2, 3}};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(rig.engine().firstProverb(), 2);
  EXPECT_TRUE(rig.shell.saw("Нет решения"));
  EXPECT_FALSE(rig.ws.grid.GridFilled);
}

TEST(ProverbFill, HidesTheTwoProverbsInTwoRowsOfDictionaryWords) {
  // Rows 1 and 3 can carry "abc" and "def" (or the other way round); row 2 is free.
  ProverbRig rig({"3\tabc\tAbc!", "3\tdef\tDef!"}, 3, 3);
  rig.setWords({"axd", "bye", "czf", "dxa", "eyb", "fzc", "qqq"});
  rig.prepare();
  ASSERT_TRUE(rig.ws.fill.running);
  // The bound turns a search that does not end into a failed assertion instead of a hang.
  for (int i = 0; i < 200 && rig.ws.fill.running; ++i) rig.engine().step(rig.ws);
  ASSERT_TRUE(rig.ws.grid.GridFilled);
  const Grid& g = rig.ws.grid;
  auto row = [&](int y) {
    std::string s;
    for (int x = 10; x <= 12; ++x) s += g.CellLetter(x, y);
    return s;
  };
  // A set accepts either order: axd, bye, czf spell abc over def, while dxa, eyb, fzc spell def
  // over abc.
  const std::set<std::string> rows{row(10), row(12)};
  EXPECT_EQ(rows, (std::set<std::string>{"abc", "def"}));
  std::set<std::string> columns;
  for (int k = 1; k <= 3; ++k) columns.insert(g.WordSlot[k].word);
  EXPECT_EQ(columns.size(), 3u);
  EXPECT_TRUE(rig.ws.commands.enabled("Opr_Btn"));
}

// --- Linear classic ---------------------------------------------------------------------------

struct LineRig : CommandRig {
  explicit LineRig(int length, int64_t clockStart = 36'000'000)
      : CommandRig(testing::kMainDictionary, clockStart) {
    GridContext ctx = MakeGridContext(ws);
    ws.settings.setNumber("SpinEdit17", length);
    SelectGridType(ctx, gridtype::kLineClass);
  }
  LinearFill& engine() { return static_cast<LinearFill&>(*ws.fill.engine); }
  // Reads row 25 from left to right and skips cells without a kind. An empty letter cell comes
  // back as a space, which the coverage test searches for.
  std::string line() const {
    std::string s;
    for (int x = 1; x <= ws.grid.FieldSize; ++x)
      if (ws.grid.CellKind(x, 25) > 0) s += ws.grid.CellLetter(x, 25);
    return s;
  }
};

class LinearWithDictionary : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LinearWithDictionary, CoversTheLineTwiceWithTwoChainsOfOverlappingWords) {
  const auto [length, seed] = GetParam();
  // The seed only shifts the starting clock: seed 2 starts it 1954 later than the default.
  LineRig rig(length, 36'000'000 + seed * 977);
  // Two chains of overlapping words over one line need the short words of level 4 too:
  // levels 1..3 hold only the words an ordinary solver knows.
  rig.ws.settings.setRange("TrackBar1", {1, 4});
  rig.ws.fill.SpeedFactor = 9300;
  StartFill(rig.ws);
  RunFillToEnd(rig.ws, 2000);
  ASSERT_TRUE(rig.ws.grid.GridFilled);
  const Grid& g = rig.ws.grid;
  const LinearFill& e = rig.engine();
  const int count = rig.ws.fill.FillPosition;
  EXPECT_EQ(g.WordSlot[1].x, e.lineStart());
  EXPECT_EQ(g.WordSlot[2].x, e.lineStart());
  std::set<std::string> words;
  // Odd slots form one chain and even slots the other, so word 3 starts where word 1 ends and word
  // 4 where word 2 ends.
  for (int k = 1; k <= count; ++k) {
    const Slot& s = g.WordSlot[k];
    // Stops the test before the letter loop below could index past the end of a shorter word.
    ASSERT_EQ(static_cast<int>(s.word.size()), s.length) << k;
    if (k >= 3) {
      EXPECT_EQ(s.x, g.WordSlot[k - 2].x + g.WordSlot[k - 2].length) << k;
    }
    EXPECT_TRUE(words.insert(s.word).second) << s.word;
    // Both chains are compared with the same cells, so passing also means they agree on every
    // letter.
    for (int i = 0; i < s.length; ++i) EXPECT_EQ(g.CellLetter(s.x + i, 25), s.word[i]);
  }
  // Both chains end on the line's last cell, which no letter leaves empty.
  EXPECT_EQ(g.WordSlot[count].x + g.WordSlot[count].length, e.lineEnd() + 1);
  EXPECT_EQ(g.WordSlot[count - 1].x + g.WordSlot[count - 1].length, e.lineEnd() + 1);
  EXPECT_EQ(rig.line().find(' '), std::string::npos);
  EXPECT_TRUE(g.WordSlot[count + 1].word.empty());
  EXPECT_EQ(rig.ws.definitions.EntryCount, count);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LinearWithDictionary,
                         ::testing::Values(std::pair{12, 1}, std::pair{30, 2}, std::pair{49, 3}));

TEST(LinearFill, ChainsThatEndInDifferentCellsAreTakenBackInsteadOfTestedForever) {
  // Word 3 ends on the line's last cell, word 4 one cell short of it: nothing can follow.
  LineRig rig(10);
  StartFill(rig.ws);
  ASSERT_TRUE(rig.ws.fill.running);
  LinearFill& e = rig.engine();
  ASSERT_EQ(e.lineStart(), 20);
  Grid& g = rig.ws.grid;
  const std::string letters = "абвгдежзик";
  for (int i = 0; i < 10; ++i) g.CellLetter(20 + i, 25) = letters[i];
  // Cuts each word from the string that filled the cells, so slots and grid agree: word 4, at 26
  // with length 3, takes the letters at offsets 6 to 8.
  auto put = [&](int k, int x, int length) {
    g.WordSlot[k] = Slot{static_cast<uint8_t>(x), 25, 'G', static_cast<uint8_t>(length),
                         std::string(letters).substr(x - 20, length)};
  };
  put(1, 20, 4);
  put(2, 20, 6);
  put(3, 24, 6);
  put(4, 26, 3);
  rig.ws.fill.FillPosition = 4;
  const auto result = e.placeOne(rig.ws);
  EXPECT_EQ(result, LinearFill::Placement::BackTracked);
  EXPECT_TRUE(rig.ws.fill.running);
  EXPECT_FALSE(g.GridFilled);
  const int kept = rig.ws.fill.FillPosition;
  EXPECT_TRUE(kept == 1 || kept == 2) << kept;
  for (int k = kept + 1; k <= 5; ++k) EXPECT_TRUE(g.WordSlot[k].word.empty()) << k;
  // The letters beyond the last kept word are gone.
  const int end = g.WordSlot[kept].x + g.WordSlot[kept].length;
  // With only word 1 kept, cells 24 to 29 must be blank, even those word 2 had covered; with word
  // 2 kept, 26 to 29.
  for (int x = end; x <= 29; ++x) EXPECT_EQ(g.CellLetter(x, 25), ' ') << x;
  // The fill goes on from there to a complete line.
  rig.ws.fill.SpeedFactor = 9300;
  RunFillToEnd(rig.ws, 20000);
  EXPECT_TRUE(g.GridFilled);
}

}  // namespace
}  // namespace zg
