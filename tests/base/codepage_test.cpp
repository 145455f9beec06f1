/*
 * Checks conversion between UTF-8 and the eight-bit code pages in both directions, and the test
 * that tells UTF-8 bytes from eight-bit text.
 */
#include "base/codepage.h"

#include <gtest/gtest.h>

namespace zg {
namespace {

TEST(CodePage, RoundTripsEveryLanguageAlphabet) {
  struct Case {
    CodePage cp;
    const char* utf8;
  } cases[] = {
      {CodePage::Cp1251, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
      {CodePage::Cp1252, "abcxyzABCXYZ"},
      {CodePage::Cp1257, "ĄČĘĖĮŠŲŪŽąčęėįšųūž"},
      {CodePage::Pt154, "ЎҚҒҲўқғҳҢӨҮңөү"},
      {CodePage::Cp1254, "ÖĞŞÇÑöğşçñ"},
  };
  for (const auto& c : cases) {
    std::string eight = FromUtf8(c.utf8, c.cp);
    // The samples contain no question mark, so a '?' here is a letter the code page could not
    // hold.
    for (unsigned char b : eight) EXPECT_NE(b, '?') << CodePageName(c.cp);
    EXPECT_EQ(ToUtf8(eight, c.cp), c.utf8) << CodePageName(c.cp);
  }
}

TEST(CodePage, RussianLettersHaveWindows1251Codes) {
  std::string s = Cp("Аая");
  ASSERT_EQ(s.size(), 3u);
  // Capitals start at 192 and small letters 32 higher, ending with 255; ё lies outside that run.
  EXPECT_EQ(static_cast<unsigned char>(s[0]), 192);
  EXPECT_EQ(static_cast<unsigned char>(s[1]), 224);
  EXPECT_EQ(static_cast<unsigned char>(s[2]), 255);
  EXPECT_EQ(static_cast<unsigned char>(Cp("ё")[0]), 184);
}

TEST(CodePage, UnconvertibleCharactersBecomeQuestionMarks) {
  // The euro sign is byte 0x88 in Windows-1251. The literal is split because the following b would
  // be read as another hex digit.
  EXPECT_EQ(FromUtf8("a€b中c", CodePage::Cp1251), "a\x88" "b?c");
  EXPECT_EQ(FromUtf8("中", CodePage::Cp1251), "?");
  // 0xFF cannot occur in UTF-8, so the stray byte is replaced like an unknown character.
  EXPECT_EQ(FromUtf8(std::string("x\xff", 2), CodePage::Cp1251), "x?");
}

// A UTF-8 dictionary read as Windows-1251 loaded thousands of garbled words without a warning.
TEST(CodePage, Utf8IsToldFromEightBitText) {
  struct Case {
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"1\t\tкот\tживотное\r\n", true},
      {"1\t\tcafé\n", true},
      {"1\t\tкот" + std::string("\xD0", 1), false},  // a letter cut short
      {Cp("1\t\tкот\tживотное\r\n"), false},
      {Cp("Аая ёЁ"), false},
      {FromUtf8("Ąčęėįšųūž", CodePage::Cp1257), false},
      {"plain ASCII only\r\n", false},  // nothing to tell: read as it stands
      {"", false},
      {std::string("\xC0\x80", 2), false},  // an overlong form is no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeUtf8(c.bytes), c.utf8) << ToUtf8(c.bytes);
}

}  // namespace
}  // namespace zg
