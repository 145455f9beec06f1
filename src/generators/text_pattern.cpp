/*
 * Checks a text pattern completely before it touches the grid, then writes it in one go, so a
 * refusal can return at any point without undoing anything. The rows pass through trimming, a
 * check of signs and equal length, the field size and the length of letter runs. Only then is the
 * centred position worked out, the whole matrix cleared and each sign turned into a cell.
 */
#include "generators/text_pattern.h"

#include <algorithm>

namespace zg {

namespace {

// Gives 1..9 for digits and 10..14 for a..e, so 'c' is 12. '0' and capital letters give -1, which
// the caller's test for a positive code refuses.
int ArrowOf(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'e') return 10 + (c - 'a');
  return -1;
}

// A character of a message: printable ASCII as it stands, anything else (a control byte, a NUL,
// an 8-bit letter of unknown code page) by its code, so the message stays readable text.
std::string Shown(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code > 32 && code < 127) return "«" + std::string(1, c) + "»";
  return "с кодом " + std::to_string(code);
}

}  // namespace

TextPatternResult PlaceTextPattern(const std::vector<std::string>& rawLines, bool scanword,
                                   Grid& grid, const std::string& fileName) {
  TextPatternResult r;
  std::vector<std::string> lines;
  // Only the right end is trimmed; a leading blank stays and is refused below as an unknown sign.
  for (std::string l : rawLines) {
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.pop_back();
    lines.push_back(l);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // The line number counts from 1 and matches the input, because only trailing empty lines have
  // been dropped.
  auto fail = [&](int line, const std::string& what) {
    r.ok = false;
    r.error = "Файл шаблона " + fileName + ", строка " + std::to_string(line) + ": " + what;
    return r;
  };
  if (lines.empty()) {
    r.error = "Файл шаблона " + fileName + " пуст";
    return r;
  }
  // The field never reaches past the cell matrices, whatever FieldSize holds.
  const int fieldSize = std::min<int>(grid.FieldSize, kFieldMax);
  const int width = static_cast<int>(lines[0].size());
  const int height = static_cast<int>(lines.size());
  for (int i = 0; i < height; ++i) {
    const std::string& l = lines[i];
    // Must come before the length test: an empty first line makes the width 0, and other empty
    // lines would then match it.
    if (l.empty()) return fail(i + 1, "пустая строка внутри шаблона");
    if (static_cast<int>(l.size()) != width)
      return fail(i + 1, "длина строки " + std::to_string(l.size()) +
                             " не совпадает с первой строкой (" + std::to_string(width) + ")");
    for (size_t j = 0; j < l.size(); ++j) {
      char c = l[j];
      if (c == '.' || c == '#') continue;
      if (scanword && ArrowOf(c) > 0) continue;
      return fail(i + 1, "неизвестный знак " + Shown(c) + " в позиции " + std::to_string(j + 1) +
                             (scanword ? " (допустимы . # 1-9 a-e)" : " (допустимы . и #)"));
    }
  }
  if (width > fieldSize || height > fieldSize)
    return fail(width > fieldSize ? 1 : fieldSize + 1, "шаблон " + std::to_string(height) + " × " +
                                                           std::to_string(width) + " больше поля " +
                                                           std::to_string(fieldSize) + " × " +
                                                           std::to_string(fieldSize));
  // A run of letter cells longer than a word can be would stop the fill later as an engine
  // fault; it is the pattern's fault, told here with its place.
  for (int i = 0; i < height; ++i) {
    int run = 0;
    // The extra step at j == width closes a run that touches the right edge. For "##..." the run
    // of 3 ends at j = 5 and starts at position 5 - 3 + 1 = 3.
    for (int j = 0; j <= width; ++j) {
      if (j < width && lines[i][j] == '.') {
        ++run;
        continue;
      }
      if (run > kMaxWordLength)
        return fail(i + 1, "ряд из " + std::to_string(run) + " клеток для букв с позиции " +
                               std::to_string(j - run + 1) + " длиннее слова (до " +
                               std::to_string(kMaxWordLength) + " букв)");
      run = 0;
    }
  }
  for (int j = 0; j < width; ++j) {
    int run = 0;
    for (int i = 0; i <= height; ++i) {
      if (i < height && lines[i][j] == '.') {
        ++run;
        continue;
      }
      if (run > kMaxWordLength)
        return fail(i - run + 1, "столбец " + std::to_string(j + 1) + ": " + std::to_string(run) +
                                     " клеток для букв подряд, длиннее слова (до " +
                                     std::to_string(kMaxWordLength) + " букв)");
      run = 0;
    }
  }

  r.width = width;
  r.height = height;
  // A width of 15 in a field of 20 starts at (20 - 15) / 2 + 1 = 3 and ends at column 17. The size
  // check above keeps the start at 1 or more.
  r.left = CentredStart(fieldSize, width);
  r.top = CentredStart(fieldSize, height);
  // Clears the margin around the field too, so nothing of the previous grid remains where
  // neighbours are looked up.
  for (int x = kCellMin; x <= kCellMax; ++x)
    for (int y = kCellMin; y <= kCellMax; ++y) {
      grid.CellKind(x, y) = kNoLetter;
      grid.ArrowCode(x, y) = 0;
      grid.CellLetter(x, y) = ' ';
      grid.CellLetter2(x, y) = ' ';
      grid.CrossMark(x, y) = 0;
      grid.CrossSlotSum(x, y) = 0;
    }
  int letters = 0;
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) {
      char c = lines[i][j];
      int x = r.left + j, y = r.top + i;
      if (c == '.') {
        grid.CellKind(x, y) = kLetterCell;
        ++letters;
      } else if (c != '#') {
        // A question cell keeps the kind kNoLetter from the clearing; only its arrow code tells it
        // from a block.
        grid.ArrowCode(x, y) = ArrowOf(c);
      }
    }
  grid.LetterCellCount = letters;
  grid.GridFilled = false;
  grid.SlotCount = 0;
  r.ok = true;
  return r;
}

}  // namespace zg
