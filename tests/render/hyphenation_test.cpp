// Where a question or a definition may be split across lines, checked from two sides: a list of
// real words with the places where the rules of Russian hyphenation allow a break, and the
// hyphenation patterns that Debian ships for Russian (hyphen-ru), read with libhyphen, run over
// every definition of the shipped dictionary.
#include <hyphen.h>
#include <iconv.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/textfile.h"
#include "render/question_layout.h"

namespace zg {
namespace {

constexpr const char* kPatterns = "/usr/share/hyphen/hyph_ru_RU.dic";

bool InWord(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }
bool IsVowel(unsigned char c) {
  const std::string vowels = Cp("аеиоуыэюяёАЕИОУЫЭЮЯЁ");
  return vowels.find(static_cast<char>(c)) != std::string::npos;
}
bool StaysWithLetterBefore(unsigned char c) {
  const std::string signs = Cp("ьъйЬЪЙ");
  return signs.find(static_cast<char>(c)) != std::string::npos;
}

// The places, counted from 1 inside the text, after which MarkBreaks splits a word with a hyphen.
std::vector<int> Splits(const std::string& text, bool boxed) {
  const BreakMarks marks = MarkBreaks(text, boxed);
  std::vector<int> out;
  for (size_t r = 0; r < text.size(); ++r)
    if (marks.B[r] == '-') out.push_back(static_cast<int>(r) + 1);
  return out;
}

struct KnownWord {
  std::string word;       // CP1251
  std::set<int> allowed;  // after which letter (1-based) a break is allowed
};

std::vector<KnownWord> ReadKnownWords() {
  std::ifstream in(std::string(ZAGADNIK_FIXTURES) + "/hyphenation_ru.txt");
  std::vector<KnownWord> words;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    KnownWord w;
    for (char c : Cp(line)) {
      if (c == '-') w.allowed.insert(static_cast<int>(w.word.size()));
      else w.word += c;
    }
    words.push_back(w);
  }
  return words;
}

TEST(Hyphenation, SplitsRealWordsOnlyWhereTheRulesAllow) {
  const std::vector<KnownWord> words = ReadKnownWords();
  ASSERT_GT(words.size(), 60u);
  int splitWords = 0, splittable = 0;
  for (const KnownWord& w : words) {
    // The word alone (a question of one word) and inside a sentence, in a cell and in a box.
    const std::string before = Cp("Это "), after = Cp(" в тексте");
    bool split = false;
    for (bool boxed : {false, true})
      for (const std::string& prefix : {std::string(), before}) {
        const std::string text = prefix + w.word + (prefix.empty() ? "" : after);
        for (int r : Splits(text, boxed)) {
          const int inWord = r - static_cast<int>(prefix.size());
          if (inWord < 1 || inWord >= static_cast<int>(w.word.size())) continue;
          EXPECT_TRUE(w.allowed.count(inWord)) << ToUtf8(ShowSplits(text, boxed)) << (boxed ? " (box)" : " (cell)");
          split = split || (boxed && !prefix.empty());
        }
      }
    splittable += !w.allowed.empty();
    splitWords += split;
    // A word of one syllable, or one whose every break would leave a single letter, never splits.
    if (w.allowed.empty()) {
      EXPECT_FALSE(split) << ToUtf8(w.word);
    }
  }
  // Not every allowed place is taken (one a pair of vowels), but a splittable word gets one.
  EXPECT_EQ(splitWords, splittable);
}

TEST(Hyphenation, NoSplitAtAWordsEndOrBeforeASingleLetter) {
  // "его и" has two vowels a letter apart across the space; "стать-я," would carry one letter.
  for (const char* text : {"его и другие", "новая статья, ещё одна", "Абориген", "ущелье"})
    for (bool boxed : {false, true}) {
      const std::string t = Cp(text);
      for (int r : Splits(t, boxed)) {
        EXPECT_TRUE(InWord(t[r]) && r + 1 < static_cast<int>(t.size()) && InWord(t[r + 1]))
            << ToUtf8(ShowSplits(t, boxed));
        EXPECT_TRUE(r >= 2 && InWord(t[r - 2])) << ToUtf8(ShowSplits(t, boxed));
      }
    }
  EXPECT_EQ(ToUtf8(ShowSplits(Cp("статья"), true)), "ста-тья");
}

// The hyphen-ru patterns are in KOI8-R; our texts are CP1251.
std::string ToKoi8(const std::string& cp1251) {
  const std::string utf8 = ToUtf8(cp1251);
  iconv_t cd = iconv_open("KOI8-R", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(utf8.size() + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size(), outLeft = out.size();
  char* o = out.data();
  const size_t done = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return {};
  out.resize(out.size() - outLeft);
  return out;
}

std::string Lower(std::string w) {
  for (char& c : w) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0xC0 && u < 0xE0) c = static_cast<char>(u + 0x20);
    if (u == 0xA8) c = static_cast<char>(0xB8);
  }
  return w;
}

// The rules a split must keep whatever the patterns think of it: a vowel and two letters on each
// side, and ь, ъ, й neither torn from the letter before nor starting the new line. The patterns
// are more cautious than these rules (they keep most clusters of consonants and two vowels in a
// row together, and rarely break after a word's first two letters), so their "no" alone is not a
// fault; a "no" that breaks one of these rules is.
std::string BrokenRule(const std::string& word, int after) {
  const std::string left = word.substr(0, after), right = word.substr(after);
  auto hasVowel = [](const std::string& s) {
    for (char c : s)
      if (IsVowel(static_cast<unsigned char>(c))) return true;
    return false;
  };
  if (left.size() < 2 || right.size() < 2) return "a single letter on a line";
  if (!hasVowel(left) || !hasVowel(right)) return "a part without a vowel";
  if (StaysWithLetterBefore(static_cast<unsigned char>(right[0]))) return "ь, ъ or й starts the line";
  if (!IsVowel(static_cast<unsigned char>(left.back())) && !StaysWithLetterBefore(static_cast<unsigned char>(left.back())) &&
      IsVowel(static_cast<unsigned char>(right[0])))
    return "a consonant torn from its vowel";
  return {};
}

TEST(Hyphenation, EverySplitThePatternsForbidKeepsTheRulesOfRussian) {
  if (!FileExists(kPatterns)) {
    if (std::getenv("CI")) FAIL() << kPatterns << " missing in CI (hyphen-ru, scripts/setup-deps.sh)";
    GTEST_SKIP() << kPatterns << " missing (hyphen-ru, scripts/setup-deps.sh)";
  }
  std::unique_ptr<HyphenDict, void (*)(HyphenDict*)> dict(hnj_hyphen_load(kPatterns), hnj_hyphen_free);
  ASSERT_TRUE(dict);
  std::ifstream in(std::string(ZAGADNIK_DATA) + "/wordswin.dct", std::ios::binary);
  ASSERT_TRUE(in);
  std::string line;
  long ours = 0, agreed = 0, forbidden = 0;
  std::map<std::string, std::string> faults;  // word as split -> the rule it breaks
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, '\t');) fields.push_back(f);
    if (fields.size() < 4 || fields[3].empty()) continue;
    const std::string& text = fields[3];
    for (bool boxed : {false, true}) {
      const BreakMarks marks = MarkBreaks(text, boxed);
      for (size_t i = 0; i < text.size();) {
        if (!InWord(text[i])) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < text.size() && InWord(text[j])) ++j;
        const std::string word = Lower(text.substr(i, j - i));
        const std::string koi = ToKoi8(word);
        std::vector<char> hyphens(koi.size() + 5, '0');
        char** rep = nullptr;
        int* pos = nullptr;
        int* cut = nullptr;
        const bool read = !koi.empty() && koi.size() == word.size() &&
                          hnj_hyphen_hyphenate2(dict.get(), koi.c_str(), static_cast<int>(koi.size()), hyphens.data(),
                                                nullptr, &rep, &pos, &cut) == 0;
        for (size_t r = 0; read && r + 1 < word.size(); ++r) {
          if (marks.B[i + r] != '-') continue;
          ++ours;
          if ((hyphens[r] - '0') % 2 == 1) {
            ++agreed;
            continue;
          }
          ++forbidden;
          if (const std::string rule = BrokenRule(word, static_cast<int>(r) + 1); !rule.empty())
            faults[ToUtf8(word.substr(0, r + 1) + "-" + word.substr(r + 1))] = rule;
        }
        i = j;
      }
    }
  }
  std::printf("splits %ld, allowed by the patterns %ld, forbidden by them %ld\n", ours, agreed, forbidden);
  ASSERT_GT(ours, 10000);
  for (const auto& [word, rule] : faults) ADD_FAILURE() << word << ": " << rule;
}

}  // namespace
}  // namespace zg
