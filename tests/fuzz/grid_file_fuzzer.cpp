// The grid file ".cro": any text is read without a crash; a refused file changes nothing; an
// accepted one gives a grid whose slots stay inside the cell matrices, which the statistics can
// walk, and which is written and read again to the same text.
#include <memory>

#include "fuzz_support.h"
#include "model/grid_ops.h"
#include "words/grid_file.h"

namespace {

bool SameGrid(const zg::Grid& a, const zg::Grid& b) {
  for (int x = zg::kCellMin; x <= zg::kCellMax; ++x)
    for (int y = zg::kCellMin; y <= zg::kCellMax; ++y)
      if (a.CellKind(x, y) != b.CellKind(x, y) || a.CellLetter(x, y) != b.CellLetter(x, y) ||
          a.ArrowCode(x, y) != b.ArrowCode(x, y))
        return false;
  return a.GridType == b.GridType && a.FieldSize == b.FieldSize && a.SlotCount == b.SlotCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks the language, so every code page's conversions are exercised.
  const CodePage cp = CodePageOfLanguage(size > 0 ? data[0] % 6 : 0);

  auto grid = std::make_unique<Grid>();
  auto definitions = std::make_unique<DefinitionList>();
  auto fillword = std::make_unique<FillwordState>();
  fillword->chosen = {{"x", ""}};
  grid->GridType = gridtype::kScan;
  const Grid before = *grid;
  std::string error;
  if (!GridFromJson(text, *grid, *definitions, cp, error, fillword.get())) {
    fuzz::Require(!error.empty(), "a refused file says why");
    fuzz::Require(SameGrid(*grid, before) && definitions->EntryCount == 0,
                  "a refused file changes nothing");
    fuzz::Require(fillword->chosen.size() == 1 && fillword->FillwordCount == 0,
                  "a refused file leaves the fillword words");
    return 0;
  }
  // The answer key and the show-by-words colours walk the paths unchecked.
  fuzz::Require(fillword->FillwordCount >= 0 && fillword->FillwordCount <= kMaxSlots &&
                    fillword->FillwordWords.size() ==
                        static_cast<size_t>(fillword->FillwordCount),
                "fillword count in range");
  for (int w = 1; w <= fillword->FillwordCount; ++w)
    for (const PathCell& c : fillword->WordPath[w])
      fuzz::Require(c.x == 0 || (c.x <= grid->FieldSize && c.y >= 1 && c.y <= grid->FieldSize),
                    "a path stays inside the field");
  fuzz::Require(grid->SlotCount >= 0 && grid->SlotCount <= kMaxSlots, "slot count in range");
  fuzz::Require(definitions->EntryCount >= 0 && definitions->EntryCount <= kMaxDefinitions,
                "entry count in range");
  for (int s = 1; s <= grid->SlotCount; ++s) {
    const Slot& slot = grid->WordSlot[s];
    const int lastX = slot.x + (slot.direction == 'G' ? slot.length - 1 : 0);
    const int lastY = slot.y + (slot.direction == 'H' ? slot.length - 1 : 0);
    fuzz::Require(lastX <= kCellMax && lastY <= kCellMax, "a slot stays inside the field");
    for (int i = 0; i < slot.length && slot.direction != ' '; ++i)
      (void)grid->CellKind(slot.direction == 'G' ? slot.x + i : slot.x,
                           slot.direction == 'H' ? slot.y + i : slot.y);
  }
  SolveControlState solve;
  ComputeGridStatistics(*grid, 0, solve);

  const std::string written = GridToJson(*grid, *definitions, cp, -1, fillword.get());
  auto again = std::make_unique<Grid>();
  auto againDefinitions = std::make_unique<DefinitionList>();
  auto againFillword = std::make_unique<FillwordState>();
  fuzz::Require(GridFromJson(written, *again, *againDefinitions, cp, error, againFillword.get()),
                "a written grid reads back");
  // Letters the code page lacks become '?' on the first pass, so compare the second with a third.
  const std::string rewritten = GridToJson(*again, *againDefinitions, cp, -1, againFillword.get());
  auto third = std::make_unique<Grid>();
  auto thirdDefinitions = std::make_unique<DefinitionList>();
  auto thirdFillword = std::make_unique<FillwordState>();
  fuzz::Require(GridFromJson(rewritten, *third, *thirdDefinitions, cp, error, thirdFillword.get()),
                "a rewritten grid reads back");
  fuzz::Require(GridToJson(*third, *thirdDefinitions, cp, -1, thirdFillword.get()) == rewritten,
                "writing and reading a grid is stable");
  return 0;
}
