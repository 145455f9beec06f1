/*
 * Checks how an alphabet is read from a sectioned language file and how the rest of the program
 * then looks letters up. A load picks one section by language number and fills a row of capitals
 * and a row of small letters matched by position, plus a base code just under the lowest letter
 * code. The tests load the alphabet first, because lookups, lowering and the first-letter filter
 * all work on the loaded rows. Tab layout is plain arithmetic and needs no alphabet.
 */
#include "model/alphabet.h"

#include <gtest/gtest.h>

#include "base/codepage.h"
#include "base/textfile.h"

namespace zg {
namespace {

// Sections: [Rus] А Б В Ё (CR LF), [Eng] with a repeated capital, [Uzb1] cut short, [Uzb2] with
// a bad count, [Lit] with a blank-padded count (LF); no [Kir].
const std::string kSmall = std::string(ZAGADNIK_FIXTURES) + "/language_small.dat";

// Gives the code-page byte of a single letter. The unsigned cast matters: Ё is 168, which a signed
// char would turn negative. The text must not be empty, since the first byte is read unchecked.
uint8_t Byte(std::string_view utf8) {
  return static_cast<uint8_t>(Cp(utf8)[0]);
}

TEST(AlphabetTest, ReadsTheRowsAndTheBase) {
  Alphabet a;
  EXPECT_EQ(a.baseCode, 299);  // nothing read yet
  ASSERT_EQ(LoadAlphabet(kSmall, 0, a), AlphabetLoad::Ok);
  EXPECT_EQ(a.count, 4);
  EXPECT_EQ(a.language, 0);
  EXPECT_EQ(a.baseCode, 167);  // Ё is 168
  EXPECT_EQ(a.positionOfCapital(Byte("В")), 3);
  EXPECT_EQ(a.positionOfCapital(Byte("Г")), 0);
  EXPECT_EQ(a.positionOfSmall(Byte("ё")), 4);
  EXPECT_EQ(a.smallAt(2), Byte("б"));
  EXPECT_EQ(a.capitalAt(4), Byte("Ё"));
  EXPECT_EQ(a.codeIndex(Byte("а")), 224 - 167);

  // Loads into the same object on purpose: the base must rise from 167 to 199, so nothing of the
  // earlier section's minimum may linger.
  ASSERT_EQ(LoadAlphabet(kSmall, 2, a), AlphabetLoad::Ok);  // LF line ends, padded count
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.baseCode, 199);
  EXPECT_EQ(a.language, 2);
}

TEST(AlphabetTest, LowersTheFirstLetterFromTheLastMatchingPosition) {
  Alphabet a;
  ASSERT_EQ(LoadAlphabet(kSmall, 1, a), AlphabetLoad::Ok);
  EXPECT_EQ(a.lowerFirst('A'), 'z');  // 'A' stands at positions 1 and 3
  EXPECT_EQ(a.lowerFirst('B'), 'b');
  EXPECT_EQ(a.lowerFirst('Q'), 'Q');  // not a first-row letter: unchanged
  EXPECT_EQ(a.lowerFirst('b'), 'b');
}

TEST(AlphabetTest, BadSectionsKeepThePreviousAlphabet) {
  struct Case {
    std::string path;
    int language;
    AlphabetLoad expected;
  } cases[] = {
      {kSmall, 3, AlphabetLoad::Damaged},         // cut short by the next header
      {kSmall, 4, AlphabetLoad::Damaged},         // count is not a number
      {kSmall, 5, AlphabetLoad::SectionMissing},  // read to the end without finding it
      {kSmall, 9, AlphabetLoad::SectionMissing}, {kSmall + ".none", 0, AlphabetLoad::FileMissing},
  };
  for (const Case& c : cases) {
    // Starts each case from a good load, so a failed one that had already written a count, base or
    // language would show up below.
    Alphabet a;
    ASSERT_EQ(LoadAlphabet(kSmall, 0, a), AlphabetLoad::Ok);
    EXPECT_EQ(LoadAlphabet(c.path, c.language, a), c.expected) << c.language;
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(a.baseCode, 167);
    EXPECT_EQ(a.language, 0);
  }
}

TEST(AlphabetTest, FirstSectionCapitalsAndFirstLetterSetting) {
  std::string capitals;
  ASSERT_TRUE(ReadFirstSectionCapitals(kSmall, capitals));
  EXPECT_EQ(capitals, Cp("АБВЁ"));
  EXPECT_FALSE(ReadFirstSectionCapitals(kSmall + ".none", capitals));

  Alphabet a;
  ASSERT_EQ(LoadAlphabet(kSmall, 0, a), AlphabetLoad::Ok);
  EXPECT_EQ(FilterFirstLetter(a, Cp("Б")), Cp("Б"));
  // Only one capital of the loaded alphabet passes; a small letter, a capital outside the rows, or
  // two valid capitals all give an empty string.
  EXPECT_EQ(FilterFirstLetter(a, Cp("б")), "");
  EXPECT_EQ(FilterFirstLetter(a, Cp("Г")), "");
  EXPECT_EQ(FilterFirstLetter(a, Cp("АБ")), "");
  EXPECT_EQ(FilterFirstLetter(a, ""), "");
}

TEST(AlphabetTest, LetterTabLayout) {
  struct Case {
    int count, total, span, left;
    // Tab width, total width, left edge. For 33 letters: 615 / 33 rounds to 19, 19 * 33 + 5 = 632,
    // and 10 + (620 - 632) / 2 = 4. Halves of odd differences drop toward zero: (620 - 629) / 2
    // counts as -4, giving 6. No letters gives zeros instead of a division by zero.
    LetterTabLayout expected;
  } cases[] = {
      {33, 615, 620, 10, {19, 632, 4}},   // 18.6 -> 19; wider than the span
      {26, 615, 620, 10, {24, 629, 6}},   // 23.65 -> 24
      {10, 615, 620, 10, {62, 625, 8}},   // 61.5 -> 62 (even)
      {30, 615, 620, 10, {20, 605, 17}},  // 20.5 -> 20 (even)
      {33, 635, 640, 0, {19, 632, 4}},    // the editor: 19.24 -> 19
      {0, 615, 620, 10, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    LetterTabLayout l = LayOutLetterTabs(c.count, c.total, c.span, c.left);
    EXPECT_EQ(l.tabWidth, c.expected.tabWidth) << c.count;
    EXPECT_EQ(l.width, c.expected.width) << c.count;
    EXPECT_EQ(l.left, c.expected.left) << c.count;
  }
}

TEST(AlphabetTest, ShippedLanguageFileHasAllSixLanguages) {
  const std::string path = std::string(ZAGADNIK_DATA) + "/language.dat";
  if (!FileExists(path)) GTEST_SKIP() << "no " << path;
  for (int language = 0; language < 6; ++language) {
    Alphabet a;
    ASSERT_EQ(LoadAlphabet(path, language, a), AlphabetLoad::Ok) << language;
    EXPECT_GE(a.count, 20) << language;
    EXPECT_LE(a.count, kMaxLetters) << language;
    for (int i = 1; i <= a.count; ++i) {
      // The base lies below every letter of both rows, so indices start at 1 and 0 never denotes a
      // letter.
      EXPECT_GT(a.codeIndex(a.capitalAt(i)), 0) << language << " " << i;
      EXPECT_GT(a.codeIndex(a.smallAt(i)), 0) << language << " " << i;
    }
  }
  Alphabet rus;
  ASSERT_EQ(LoadAlphabet(path, 0, rus), AlphabetLoad::Ok);
  EXPECT_EQ(rus.count, 33);
  EXPECT_EQ(rus.baseCode, 167);
  // Positions follow the order in the file, not the codes: Ё has a lower code than А yet stands
  // seventh.
  EXPECT_EQ(rus.positionOfCapital(Byte("Ё")), 7);  // after Е
  EXPECT_EQ(rus.smallAt(7), Byte("ё"));
  EXPECT_EQ(rus.capitalAt(1), Byte("А"));
  EXPECT_EQ(rus.smallAt(33), Byte("я"));
}

}  // namespace
}  // namespace zg
