#pragma once
// The layout of a question inside its scanword cell: where a Russian word may be split between
// syllables, how the text breaks into lines that fit the cell, and how far the font shrinks.
// The text is an 8-bit CP1251 string; widths come from a measuring function, so the rules can
// be checked without a drawing surface.
#include <functional>
#include <string>
#include <vector>

namespace zg {

// M: '-' where a line may end after this character, ' ' elsewhere. B: '1' after a space or
// hyphen of the text, '-' where a word is split with a hyphen sign, ' ' elsewhere. Both have
// the text's length (M is " " for an empty text).
struct BreakMarks {
  std::string M;
  std::string B;
};
// `boxed` is false for a question cell (no split after a word's first vowel or before its
// last letter) and true for a definition box.
BreakMarks MarkBreaks(const std::string& text, bool boxed);

// The text with '-' between the parts that MarkBreaks allows to split, for tests and tools:
// "сканворд" gives "скан-ворд".
std::string ShowSplits(const std::string& text, bool boxed);

struct QuestionLayoutOptions {
  int width = 0;           // usable width A = CS - 2·FW, in picture units
  int cellSize = 0;        // CS
  int fontSize = 35;       // FS, in points of the picture
  bool hyphens = true;     // "Знаки переноса"
  bool autoFormat = true;  // "Автоформатирование": shrink when the lines overflow the height
  int lineSpacing = 7;     // "Интерлиньяж" 1..10
  bool centred = true;     // "Выравнивать по центру", else left
};

struct QuestionLayout {
  std::vector<std::string> lines;  // trimmed, 8-bit
  int fontSize = 0;                // the size the text fits at
  int top = 0;                     // V0, the first line's offset from the cell's top
  int lineHeight = 0;              // the height of one line at fontSize
};

// Measures an 8-bit text at a font size: its width and (for "x") its line height.
struct TextMeasure {
  std::function<int(const std::string& text, int fontSize)> width;
  std::function<int(int fontSize)> height;
};

// Lines, font size and vertical start of a question. Lines end at the spaces when the whole
// words fit the cell, else also inside words at their split points. The font shrinks one point at a time
// while a part of the text cannot fit the width (or, with autoFormat, the lines the height);
// at 1 point it stops shrinking and the text may run past the cell.
QuestionLayout LayOutQuestion(const std::string& text, const QuestionLayoutOptions& opt,
                              const TextMeasure& measure);

}  // namespace zg
