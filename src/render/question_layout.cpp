#include "render/question_layout.h"

#include <cstring>

namespace zg {

namespace {

bool IsLetter(unsigned char c) { return c >= 0xC0; }  // А..я; Ё and ё are not counted
bool IsVowel(unsigned char c) {
  // А Е И О У Ы Э Ю Я and their small letters in CP1251.
  static constexpr unsigned char kCaps[] = {0xC0, 0xC5, 0xC8, 0xCE, 0xD3, 0xDB, 0xDD, 0xDE, 0xDF};
  for (unsigned char v : kCaps)
    if (c == v || c == v + 0x20) return true;
  return false;
}
bool IsSign(unsigned char c) { return c == 0xDA || c == 0xDC || c == 0xFA || c == 0xFC; }
// Й stays with the vowel before it, as the signs stay with their consonant: "рай-он", not
// "ра-йон".
bool StaysWithPrevious(unsigned char c) { return IsSign(c) || c == 0xC9 || c == 0xE9; }
bool IsStop(unsigned char c) { return c != 0 && std::strchr(" !\"(),-./:;?", c) != nullptr; }
// A letter of a word, for the length of the pieces a split leaves: Ё and ё count here.
bool InWord(unsigned char c) { return IsLetter(c) || c == 0xA8 || c == 0xB8; }

// T[r] for 1-based r; 0 outside the text, which is in no class.
unsigned char At(const std::string& t, int r) {
  return r >= 1 && r <= static_cast<int>(t.size()) ? static_cast<unsigned char>(t[r - 1]) : 0;
}

}  // namespace

BreakMarks MarkBreaks(const std::string& text, bool boxed) {
  const int n = static_cast<int>(text.size());
  BreakMarks out{std::string(n, ' '), std::string(n, ' ')};
  auto setM = [&](int r) {
    if (r >= 1 && r <= n) out.M[r - 1] = '-';
  };
  for (int r = 1; r <= n; ++r)
    if (text[r - 1] == ' ' || text[r - 1] == '-') {
      out.M[r - 1] = '-';
      out.B[r - 1] = '1';
    }
  std::vector<int> vowels;
  for (int r = 1; r <= n && vowels.size() < 300; ++r)
    if (IsVowel(At(text, r))) vowels.push_back(r);
  for (size_t t = 1; t < vowels.size(); ++t) {
    const int a = vowels[t - 1];
    const int b = vowels[t];
    if (boxed || (b != n && a != 1)) {
      if (b == a + 1 && !IsStop(At(text, b + 1)) && !IsStop(At(text, a - 1))) setM(a);
      if (b == a + 2 && !IsStop(At(text, a - 1))) setM(StaysWithPrevious(At(text, a + 1)) ? a + 1 : a);
    }
    if (b > a + 2) {
      bool letters = true;
      for (int r = a + 1; r < b; ++r) letters = letters && IsLetter(At(text, r));
      // A soft sign right before the second vowel goes to the next line with its consonant:
      // "ста-тья", "пла-тье", not "стать-я".
      const unsigned char beforeVowel = At(text, b - 1);
      if (letters && (beforeVowel == 0xDC || beforeVowel == 0xFC)) setM(b - 3);
      else if (letters) setM(StaysWithPrevious(At(text, a + 2)) ? a + 2 : a + 1);
    }
  }
  // No split leaves a single letter of a word on either line ("а-бориген", "бить-е"), and none
  // stands at a word's end, where the line breaks at the space without a hyphen.
  for (int r = 1; r <= n; ++r) {
    if (out.M[r - 1] != '-' || text[r - 1] == ' ' || text[r - 1] == '-') continue;
    int before = 0, after = 0;
    for (int q = r; q >= 1 && InWord(At(text, q)); --q) ++before;
    for (int q = r + 1; q <= n && InWord(At(text, q)); ++q) ++after;
    if (before < 2 || after < 2) out.M[r - 1] = ' ';
  }
  if (out.M.empty()) out.M = " ";
  if (out.M.size() >= 2) out.M[out.M.size() - 2] = ' ';
  if (n >= 2)
    for (int r = 0; r < n; ++r)
      if (out.M[r] == '-' && out.B[r] == ' ') out.B[r] = '-';
  return out;
}

std::string ShowSplits(const std::string& text, bool boxed) {
  const BreakMarks marks = MarkBreaks(text, boxed);
  std::string out;
  for (size_t r = 0; r < text.size(); ++r) {
    out += text[r];
    if (marks.B[r] == '-') out += '-';
  }
  return out;
}

namespace {

// The fragment that ends at break r (1-based).
std::string Fragment(const std::string& t, const std::string& b, int r, bool hyphens) {
  if (b[r - 1] == '-') return t.substr(0, r) + (hyphens ? "-" : "");
  if (t[r - 1] == ' ') return t.substr(0, r - 1);
  return t.substr(0, r);
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The lines at one font size; false when a part of the text cannot fit the width. With
// `wholeWords` the lines end only at the text's spaces and hyphens.
bool BreakLines(const std::string& text, int size, const QuestionLayoutOptions& opt,
                const TextMeasure& measure, bool wholeWords, std::vector<std::string>& lines) {
  lines.clear();
  std::string t = text;
  std::string b = MarkBreaks(text, false).B;
  while (!b.empty()) {
    if (!t.empty() && measure.width(t, size) < opt.width) {
      lines.push_back(t);
      break;
    }
    int best = 0;
    bool any = false;
    for (int r = 1; r <= static_cast<int>(b.size()); ++r) {
      if (b[r - 1] == ' ' || (wholeWords && b[r - 1] == '-')) continue;
      const int w = measure.width(Fragment(t, b, r, opt.hyphens), size);
      if (!any && w > opt.width) return false;  // the first fragment is too wide
      any = true;
      if (w <= opt.width) best = r;
    }
    if (!any) return false;
    lines.push_back(Fragment(t, b, best, opt.hyphens));
    t.erase(0, best);
    b.erase(0, best);
  }
  return true;
}

}  // namespace

QuestionLayout LayOutQuestion(const std::string& text, const QuestionLayoutOptions& opt,
                              const TextMeasure& measure) {
  QuestionLayout out;
  if (text.empty()) {
    out.fontSize = opt.fontSize;
    return out;
  }
  const int spacing = (opt.lineSpacing - 5) * 4;
  for (int size = opt.fontSize; size >= 1; --size) {
    std::vector<std::string> lines;
    const int h = measure.height(size);
    auto topOf = [&] { return (opt.cellSize - static_cast<int>(lines.size()) * (h + spacing)) / 2; };
    // A word is split only when the question does not fit its cell with whole words.
    bool fits = BreakLines(text, size, opt, measure, true, lines) && topOf() >= 4;
    if (!fits) fits = BreakLines(text, size, opt, measure, false, lines);
    int top = topOf();
    const bool last = size == 1;
    if (!fits && !last) continue;
    if (top < 4) {
      if (opt.autoFormat && !last) continue;
      top = 4;
    }
    for (auto& line : lines) line = Trim(line);
    if (!fits) {  // at the smallest size: whatever is left goes on as one line
      lines.clear();
      lines.push_back(Trim(text));
    }
    out.lines = std::move(lines);
    out.fontSize = size;
    out.top = top;
    out.lineHeight = h;
    return out;
  }
  return out;
}

}  // namespace zg
