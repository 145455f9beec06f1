/*
 * Turns a filled grid and its definitions list into a self-contained puzzle in UTF-8 for export.
 * The build goes in passes that depend on one another: it finds the used rectangle, fills the
 * solution cells, numbers the word starts and collects their answers from those cells, then finds
 * the definition of each clue by number and direction. Grid answers and listed answers go through
 * the same conversion to capitals, so that they can be compared as plain strings. The result is
 * moved out at the very end, and a failure leaves the caller's puzzle as it was.
 */
#include "words/puzzle_export.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zg {

namespace {

// The array size must equal the number of rows: spare rows would hold null pointers, which
// GridTypeCaption would compare with a string.
constexpr std::array<std::pair<const char*, const char*>, 10> kCaptions = {{
    {gridtype::kCross, "Классический"},
    {gridtype::kCrossTwo, "Двойной"},
    {gridtype::kScan, "Сканворд"},
    {gridtype::kCyclo4, "Циклокроссворд - 4"},
    {gridtype::kCyclo6, "Циклокроссворд - 6"},
    {gridtype::kCircular, "Круговой"},
    {gridtype::kEstonian, "Эстонский"},
    {gridtype::kLineClass, "Линейный"},
    {gridtype::kLine, "Линейный (Две пословицы)"},
    {gridtype::kFillword, "Филлворд"},
}};

// Appends the UTF-8 encoding of code point c.
void PutCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Two bytes cover U+0080..U+07FF, Cyrillic included. Ж, U+0416, gives 0xC0 | 0x10 and 0x80 |
    // 0x16, that is D0 96.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Maps one code point to one code point; a character outside the ranges below is returned
// unchanged, so capitals pass through.
char32_t Capital(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ (ё among them)
  // Cyrillic letters of Kyrgyz, Uzbek and Kazakh (Ң ң, Ө ө, Ү ү, Қ қ ...): capital, then small,
  // except in U+04C1..U+04CE, where the small one comes first at an even point.
  const bool odd = (c & 1) != 0;
  // In these ranges the capital is the even point just before: ң U+04A3 becomes U+04A2.
  if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF)) && odd)
    return c - 1;
  if (c >= 0x4C1 && c <= 0x4CE && !odd) return c - 1;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 small letters
  // Latin Extended-A (Lithuanian, Turkish): pairs, the small one odd except in two stretches.
  if (c == 0x131) return U'I';  // Turkish dotless ı
  // The dotless ı, U+0131, is odd and inside the first range, so its own test has to come before
  // this one; the pair rule would turn it into U+0130.
  if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && odd) return c - 1;
  if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !odd) return c - 1;
  return c;
}

// "Дом" for a dictionary form: the word inside quotes, or the word of an anagram form
// "partner*(word)"; capitals, for comparing with the grid's letters.
std::string ComparableAnswer(const std::string& eightBit, CodePage cp) {
  std::string_view w = eightBit;
  // An empty form finds no "*(", so back() is not reached on it. For "ab*(cd)" the size is 7 and
  // open is 2, which takes 7 - 2 - 3 = 2 characters from position 4: "cd".
  if (auto open = w.find("*("); open != std::string_view::npos && w.back() == ')')
    w = w.substr(open + 2, w.size() - open - 3);
  if (w.size() >= 2 && w.front() == '"' && w.back() == '"') w = w.substr(1, w.size() - 2);
  return Utf8Capitals(ToUtf8(w, cp));
}

// An unfilled letter may be stored as a space or as a zero byte.
bool Blank(char c) { return c == ' ' || c == '\0'; }

}  // namespace

std::string Utf8Capitals(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The number of continuation bytes follows from the leading bits: 110 means one, 1110 two,
    // 11110 three. A stray continuation byte gives -1.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out += s[i++];  // not a lead byte, or cut short: kept as it is
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // bytes to follow.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((t & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (t & 0x3F);
    }
    // Copies the lead byte alone and goes on from the next one, so a good character right after a
    // broken sequence is still converted.
    if (!ok) {
      out += s[i++];
      continue;
    }
    PutCodePoint(out, Capital(c));
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

bool ExportableType(const std::string& gridType) {
  return gridType == gridtype::kCross || gridType == gridtype::kCrossTwo;
}

std::string GridTypeCaption(const std::string& gridType) {
  for (const auto& [id, caption] : kCaptions)
    if (gridType == id) return caption;
  // An identifier missing from the table is returned as it is, so messages still show something.
  return gridType;
}

bool BuildExportPuzzle(const Grid& grid, const DefinitionList& definitions, CodePage cp,
                       ExportPuzzle& out, std::string& error) {
  if (!ExportableType(grid.GridType)) {
    error = "тип сетки «" + GridTypeCaption(grid.GridType) +
            "» не выводится в этот формат: в нём нет его вопросов в клетках, колец или "
            "нумерации по ходу слова; выводятся только типы «Классический» и «Двойной»";
    return false;
  }
  const bool two = grid.GridType == gridtype::kCrossTwo;
  const int n = std::min<int>(grid.FieldSize, kFieldMax);
  // The field test comes first, so neighbours beyond the edge, such as x - 1 = 0, count as no
  // letter and the word tests need no edge cases.
  auto letter = [&](int x, int y) { return InField(x, y) && grid.CellKind(x, y) > 0; };

  // The bounds start inside out, so the first letter cell sets all four. If right is still 0 after
  // the loop, there was none.
  int left = n + 1, right = 0, top = n + 1, bottom = 0;
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x)
      if (letter(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right == 0) {
    error = "в сетке нет ни одной клетки для букв";
    return false;
  }

  ExportPuzzle p;
  p.width = right - left + 1;
  p.height = bottom - top + 1;
  p.maxCellLetters = two ? 2 : 1;
  // Cells not filled below keep the empty string, which is how isBlock knows a block.
  p.solution.assign(static_cast<size_t>(p.width * p.height), std::string());
  p.numbers.assign(p.solution.size(), 0);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (!letter(x, y)) continue;
      std::string cell(1, grid.CellLetter(x, y));
      // A double grid puts two letters in a cell, and both must be filled.
      if (two) cell += grid.CellLetter2(x, y);
      if (std::any_of(cell.begin(), cell.end(), Blank)) {
        error = "в клетке (" + std::to_string(x) + ", " + std::to_string(y) +
                ") нет буквы: сетка не заполнена";
        return false;
      }
      p.solution[static_cast<size_t>((y - top) * p.width + (x - left))] =
          Utf8Capitals(ToUtf8(cell, cp));
    }
  }

  // Word starts numbered row by row, as the definitions list numbers them; a double grid's
  // across words start in its first 29 columns.
  const int lastAcrossX = two ? std::min(n, 29) : n;
  int number = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // A word needs a second cell after its start, so a lone letter gets no number. In a row of
      // block, A, B, block the word starts at A: B has a letter to its left.
      const bool across = x <= lastAcrossX && letter(x, y) && letter(x + 1, y) && !letter(x - 1, y);
      const bool down = letter(x, y) && letter(x, y + 1) && !letter(x, y - 1);
      if (!across && !down) continue;
      // Raised once per cell, so words across and down from the same cell share a number.
      ++number;
      p.numbers[static_cast<size_t>((y - top) * p.width + (x - left))] = number;
      for (int d = 0; d < 2; ++d) {
        if (d == 0 ? !across : !down) continue;
        ExportClue c;
        c.number = number;
        c.x = x - left;
        c.y = y - top;
        // Walks to the first cell without a letter. The solution cells must be filled before this.
        // Length counts cells, not letters: three cells of a double grid give length 3 and six
        // letters.
        for (int cx = x, cy = y; letter(cx, cy); (d == 0 ? cx : cy) += 1) {
          c.answer += p.letters(cx - left, cy - top);
          ++c.length;
        }
        (d == 0 ? p.across : p.down).push_back(std::move(c));
      }
    }
  }
  if (number == 0) {
    error = "в сетке нет ни одного слова";
    return false;
  }

  // The entries are numbered from 1, and the clamp keeps the search below within kMaxDefinitions
  // whatever EntryCount says.
  const int count = std::clamp(definitions.EntryCount, 0, kMaxDefinitions);
  if (count == 0) {
    error = "у сетки нет списка определений: постройте его («Определения») и сохраните сетку";
    return false;
  }
  for (int d = 0; d < 2; ++d) {
    const char direction = d == 0 ? 'G' : 'H';
    const char* where = d == 0 ? " по горизонтали" : " по вертикали";
    for (ExportClue& c : d == 0 ? p.across : p.down) {
      const DefinitionEntry* found = nullptr;
      // Both number and direction must match, since a word across and one down can share a number.
      // The first match is taken.
      for (int i = 1; i <= count && !found; ++i)
        if (definitions.entries[static_cast<size_t>(i)].number == c.number &&
            definitions.entries[static_cast<size_t>(i)].direction == direction)
          found = &definitions.entries[static_cast<size_t>(i)];
      const std::string name = "«" + std::to_string(c.number) + where + "»";
      if (!found) {
        error = "список определений не подходит к сетке: нет определения слова " + name +
                "; постройте определения заново";
        return false;
      }
      // A matching number is not enough: after the grid is changed, an old list may still have
      // this number for another word, and its definition would go to the wrong answer.
      if (std::string listed = ComparableAnswer(found->answer, cp); listed != c.answer) {
        error = "список определений не подходит к сетке: слово " + name + " в сетке «" +
                c.answer + "», в списке «" + listed + "»; постройте определения заново";
        return false;
      }
      c.text = ToUtf8(found->definition, cp);
    }
  }
  out = std::move(p);
  return true;
}

}  // namespace zg
