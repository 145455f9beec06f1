#include "render/question_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/codepage.h"

namespace zg {
namespace {

struct SplitCase {
  const char* word;
  bool boxed;
  const char* splits;  // UTF-8, '-' where the word may be split with a hyphen sign
};

// Real words with the places where Russian typography lets them be split; a question cell
// never splits after a word's first vowel or leaves a lone last letter.
const SplitCase kSplits[] = {
    {"сканворд", false, "скан-ворд"},  {"молоко", false, "мо-локо"},
    {"молоко", true, "мо-ло-ко"},
    {"подъезд", false, "подъ-езд"},    {"район", false, "рай-он"},
    {"учитель", false, "учи-тель"},    {"учитель", true, "учи-тель"},
    {"дорога", false, "до-рога"},      {"дорога", true, "до-ро-га"},
    {"звезда", false, "звез-да"},      {"семья", false, "се-мья"},
    {"стройка", false, "строй-ка"},    {"поэт", true, "по-эт"},
    {"Сибирь", false, "Си-бирь"},      {"кот", false, "кот"},
    {"", false, ""},
};

TEST(MarkBreaks, SplitsRealWordsBetweenSyllables) {
  for (const SplitCase& c : kSplits)
    EXPECT_EQ(ToUtf8(ShowSplits(Cp(c.word), c.boxed)), c.splits) << c.word << (c.boxed ? " (box)" : "");
}

TEST(MarkBreaks, SpacesAndHyphensOfTheTextAreLineEndsWithoutASign) {
  const std::string text = Cp("юго-запад и север");
  const BreakMarks m = MarkBreaks(text, false);
  ASSERT_EQ(m.B.size(), text.size());
  EXPECT_EQ(m.B[3], '1');   // the text's own hyphen
  EXPECT_EQ(m.B[9], '1');  // a space
  EXPECT_EQ(m.B[11], '1');
  EXPECT_EQ(m.M[3], '-');
  EXPECT_EQ(MarkBreaks("", false).M, " ");
}

// A font whose letters are all 10 units wide at 35 points, scaled with the size; lines 40 high.
TextMeasure FixedMeasure() {
  TextMeasure m;
  m.width = [](const std::string& t, int size) { return static_cast<int>(t.size()) * 10 * size / 35; };
  m.height = [](int size) { return 40 * size / 35; };
  return m;
}

QuestionLayoutOptions CellOptions() {
  QuestionLayoutOptions o;
  o.cellSize = 285;
  o.width = 285 - 2 * 15;
  o.fontSize = 35;
  return o;
}

std::string Joined(const QuestionLayout& lay) {
  std::string all;
  for (const std::string& l : lay.lines) all += l + "|";
  return ToUtf8(all);
}

TEST(LayOutQuestion, SplitsWordsOnlyWhenWholeWordsDoNotFitTheCell) {
  const QuestionLayoutOptions o = CellOptions();
  const TextMeasure m = FixedMeasure();
  // 25 letters fit a line of 255 units; five lines of 48 fit the cell's height. Three lines of
  // whole words fit: no word is split.
  const QuestionLayout whole = LayOutQuestion(Cp("столица государства на берегу большого океанского залива"), o, m);
  EXPECT_EQ(whole.fontSize, 35);
  EXPECT_EQ(Joined(whole), "столица государства на|берегу большого|океанского залива|");
  EXPECT_GE(whole.top, 4);

  // Whole words would take six lines, one a line; split at syllables the text fits at the same size.
  const std::string longer = Cp("многочисленные государственные промышленные производственные металлургические предприятия");
  const QuestionLayout split = LayOutQuestion(longer, o, m);
  EXPECT_EQ(split.fontSize, 35);
  for (const std::string& l : split.lines) EXPECT_LE(m.width(l, split.fontSize), o.width) << ToUtf8(l);
  EXPECT_EQ(Joined(split), "многочисленные государ-|ственные промышленные|производственные метал-|лургические предприятия|");
  EXPECT_GE(split.top, 4);

  QuestionLayoutOptions noSigns = o;
  noSigns.hyphens = false;
  EXPECT_EQ(Joined(LayOutQuestion(longer, noSigns, m)), "многочисленные государ|ственные промышленные про|изводственные металлурги|ческие предприятия|");
}

TEST(LayOutQuestion, ShrinksTheFontUntilTheWordsAndLinesFit) {
  const QuestionLayoutOptions o = CellOptions();
  const TextMeasure m = FixedMeasure();
  // A word of 30 letters without a split point is wider than the cell at 35 points.
  const std::string longWord(30, static_cast<char>(0xF8));  // "шшш…"
  const QuestionLayout wide = LayOutQuestion(longWord, o, m);
  EXPECT_LT(wide.fontSize, 35);
  EXPECT_LE(m.width(wide.lines.at(0), wide.fontSize), o.width);

  // Too many lines for the cell's height: shrunk with auto-formatting, left at size without.
  std::string many;
  for (int i = 0; i < 40; ++i) many += Cp("слово ");
  const QuestionLayout shrunk = LayOutQuestion(many, o, m);
  EXPECT_LT(shrunk.fontSize, 35);
  EXPECT_GE(shrunk.top, 4);
  EXPECT_LE(static_cast<int>(shrunk.lines.size()) * (m.height(shrunk.fontSize) + 8) + 2 * shrunk.top, o.cellSize + 1);
  QuestionLayoutOptions fixed = o;
  fixed.autoFormat = false;
  const QuestionLayout overflow = LayOutQuestion(many, fixed, m);
  EXPECT_EQ(overflow.fontSize, 35);
  EXPECT_EQ(overflow.top, 4);
}

TEST(LayOutQuestion, AnEmptyTextHasNoLines) {
  EXPECT_TRUE(LayOutQuestion("", CellOptions(), FixedMeasure()).lines.empty());
}

}  // namespace
}  // namespace zg
