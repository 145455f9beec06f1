// Text patterns of the command-line tool: any lines are placed or refused without a crash; a
// placed pattern lies inside the field, and a refused one leaves the grid as it was.
#include <memory>

#include "fuzz_support.h"
#include "generators/text_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  if (size < 1) return 0;
  // First byte: the field size (0..127) and whether it is a scanword.
  const int fieldSize = data[0] & 0x7F;
  const bool scanword = data[0] & 0x80;
  const std::vector<std::string> lines =
      fuzz::SplitLines({reinterpret_cast<const char*>(data) + 1, size - 1});

  auto grid = std::make_unique<Grid>();
  grid->FieldSize = static_cast<uint8_t>(fieldSize);
  grid->CellKind(3, 3) = kFixedLetter;
  const TextPatternResult r = PlaceTextPattern(lines, scanword, *grid, "шаблон.txt");
  if (!r.ok) {
    fuzz::Require(!r.error.empty(), "a refused pattern says why");
    fuzz::Require(r.error.find('\0') == std::string::npos, "the message is printable text");
    fuzz::Require(grid->CellKind(3, 3) == kFixedLetter, "a refused pattern changes nothing");
    return 0;
  }
  fuzz::Require(r.left >= 1 && r.top >= 1 && r.left + r.width - 1 <= fieldSize &&
                    r.top + r.height - 1 <= fieldSize && r.left + r.width - 1 <= kCellMax &&
                    r.top + r.height - 1 <= kCellMax,
                "the pattern lies inside the field");
  int letters = 0;
  for (int x = kCellMin; x <= kCellMax; ++x)
    for (int y = kCellMin; y <= kCellMax; ++y) {
      if (grid->CellKind(x, y) != kNoLetter) {
        fuzz::Require(x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height,
                      "letter cells only inside the pattern");
        ++letters;
      }
      fuzz::Require(grid->ArrowCode(x, y) >= 0 && grid->ArrowCode(x, y) <= 14, "arrow codes 0..14");
    }
  fuzz::Require(letters == grid->LetterCellCount, "the letter count matches the cells");
  return 0;
}
