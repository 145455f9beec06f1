/*
 * Describes the grid types in one table and carries out the two commands that start a new field:
 * changing the type and clearing the current one. SelectGridType drops the state of the old type,
 * applies the table row of the new one, stores the new id and then runs the generator, which
 * RunTypeGenerator picks from that stored id. NewGrid keeps the type, empties the results and
 * definitions, and generates again. Both adjust the scanword commands around the generator and set
 * the scroll position last.
 */
#include "generators/grid_types.h"

#include "generators/circular_layout.h"
#include "generators/classic_generator.h"
#include "generators/cyclo_generator.h"
#include "generators/double_generator.h"
#include "generators/frame_generator.h"

namespace zg {

namespace {

using F = FieldReset;
namespace t = gridtype;

// The rows are filled by position, so a change in the order of GridTypeInfo's fields must be made
// here too. Ids must be unique, because FindGridType returns the first match.
constexpr GridTypeInfo kTypes[] = {
    {t::kCross, "Классический", "N17", 49, {0, 128, 0}, true, true, true, F::Full},
    {t::kCrossTwo, "Двойной", "N24", 49, {0, 128, 128}, false, false, false, F::Full},
    {t::kScan, "Сканворд", "N28", 49, {55, 147, 137}, true, true, true, F::Full},
    {t::kCyclo4,
     "Циклокроссворд - 4",
     "N18",
     49,
     {0, 0, 151},
     false,
     false,
     false,
     F::LettersAndArrows},
    {t::kCyclo6, "Циклокроссворд - 6", "N61", 35, {152, 125, 46}, false, true, false, F::Full},
    {t::kCircular,
     "Круговой",
     "N23",
     49,
     {251, 227, 185},
     false,
     false,
     false,
     F::LettersAndArrows},
    {t::kEstonian, "Эстонский", "N20", 49, {54, 184, 190}, false, false, false, F::Full},
    {t::kLineClass, "Линейный", "LineClass", 49, {179, 207, 177}, false, false, false, F::Full},
    {t::kLine, "Линейный (Две пословицы)", "N26", 49, {179, 179, 164}, true, true, false, F::Full},
    {t::kFillword, "Филлворд", "N47", 49, {47, 150, 168}, false, false, false, F::Full},
};
// Every generated field keeps its cells inside the field rule that the grid file reader and
// the collectors share.
constexpr bool FieldsWithinTheRule() {
  for (const GridTypeInfo& info : kTypes)
    if (info.fieldSize < 1 || info.fieldSize > kFieldMax) return false;
  return true;
}
static_assert(FieldsWithinTheRule());

bool IsCyclo(std::string_view id) {
  return id == t::kCyclo4 || id == t::kCyclo6;
}

// Each id listed here also needs a row in the table of frame_generator.cpp; without one
// GenerateFrame clears the field and returns NoPattern.
bool IsFrameType(std::string_view id) {
  return id == t::kEstonian || id == t::kFillword || id == t::kLine || id == t::kLineClass ||
         id == t::kScan;
}

// The circular generator joins here once it is written; until then its type is set up
// completely and leaves the field empty.
GenerateResult PatternGeneratorNotAvailable(GridContext& ctx) {
  ctx.grid.LetterCellCount = 0;
  EnableFill(ctx.commands, false);
  ctx.painter.RedrawGrid();
  return GenerateResult::NoPattern;
}

void ScrollAfterGenerating(GridContext& ctx) {
  ctx.view.scroll = ctx.grid.GridType == t::kCircular ? GridViewState::Scroll::TopLeft
                                                      : GridViewState::Scroll::Centre;
}

void SetScanwordArrangeCommands(CommandStates& c, bool on) {
  c.setEnabled("N29", on);
  c.setEnabled("N39", on);
}

}  // namespace

std::span<const GridTypeInfo> GridTypes() {
  return kTypes;
}

const GridTypeInfo* FindGridType(std::string_view id) {
  for (const GridTypeInfo& info : kTypes)
    if (id == info.id) return &info;
  return nullptr;
}

LetterPlacement LetterPlacementFor(std::string_view id, int u) {
  // Multiplying before dividing keeps the fractions alive in whole numbers: a cell size of 28
  // gives 16, 6, 12 and 8. For the cyclo types the horizontal offset then becomes 14, and for the
  // circular type the offsets become 4 and 10.
  LetterPlacement p{u * 4 / 7, u * 2 / 9, u * 3 / 7, u * 2 / 7};
  if (IsCyclo(id)) p.offsetX = u / 2;
  if (id == t::kCircular) {
    p.offsetX = u / 7;
    p.offsetY = u * 5 / 14;
  }
  return p;
}

std::array<std::string, 4> SolveControlLabels(std::string_view id) {
  if (id == t::kFillword) return {"", "Общее количество букв", "", "Затраченное время, сек"};
  return {"Параметр сетки", "Общее количество слов", "Найдено слов", "Затраченное время, сек"};
}

// The choice depends on GridType, so the new type must be stored before the call.
GenerateResult RunTypeGenerator(GridContext& ctx) {
  const std::string& id = ctx.grid.GridType;
  if (id == t::kCross) return GenerateClassicGrid(ctx).result;
  if (id == t::kCrossTwo) return GenerateDoubleGrid(ctx);
  if (id == t::kCyclo4) return GenerateCyclo4Grid(ctx);
  if (id == t::kCyclo6) return GenerateCyclo6Grid(ctx);
  if (IsFrameType(id)) return GenerateFrame(ctx);
  if (id == t::kCircular) return CircularLayout(ctx);
  return PatternGeneratorNotAvailable(ctx);
}

// An unknown id, or the type already in use, returns a default outcome and leaves the field as it
// is. For a real change the order of the steps below matters.
TypeSetupOutcome SelectGridType(GridContext& ctx, std::string_view id) {
  const GridTypeInfo* info = FindGridType(id);
  if (info == nullptr) return {};
  Grid& grid = ctx.grid;
  CommandStates& c = ctx.commands;

  ctx.view.scrollSaved = false;
  // This comes before the test for an unchanged type, so choosing the same cyclo type again still
  // turns the button off.
  if (IsCyclo(id)) c.setEnabled("ToolButton14", false);
  if (grid.GridType == id) return {};

  // Nothing analysed or filled survives a change of type. The pop-up "Стрелки" (N41) and its
  // "Расставить" (N39) go too: left on, they would turn cells of a classic grid into questions.
  for (const char* name : {"Opr_Btn", "N9", "N10", "WMFPreview", "ToolButton13", "N29", "N39", "N41",
                           "N35", "N36", "ToolButton14"})
    c.setEnabled(name, false);
  ctx.definitionsWindow.visible = false;
  if (id == t::kCircular) c.setEnabled("ToolButton12", false);

  ctx.solve.labels = SolveControlLabels(id);
  ResetField(grid, info->reset);  // over the field size of the old type
  ctx.fillPosition = 0;

  c.setEnabled("N40", info->fixLetters);
  c.setEnabled("N42", info->replaceWords);
  c.setEnabled("N902", info->rotatePopup);

  const LetterPlacement placement = LetterPlacementFor(id, ctx.view.cellSize);
  ctx.view.letterOffsetX = placement.offsetX;
  ctx.view.letterOffsetY = placement.offsetY;
  ctx.view.letterFontSize = placement.letterFontSize;
  ctx.view.numberFontSize = placement.numberFontSize;
  // The size changes only after ResetField has run: when a 49-cell field gives way to a 35-cell
  // one, the new size would leave columns and rows 36 to 49 out of the reset.
  grid.FieldSize = static_cast<uint8_t>(info->fieldSize);
  ctx.view.areaColour = info->areaColour;

  // The old id must be saved before the next assignment replaces it.
  grid.PreviousGridType = grid.GridType;
  grid.GridType = info->id;

  // GenerateFrame writes no statistics, so the previous type's counts would otherwise stay in the
  // table.
  if (id == t::kEstonian || id == t::kLineClass) {
    for (int row = 1; row <= 7; ++row) ctx.solve.table[1][row] = ctx.solve.table[3][row] = "";
  }
  // This has to follow the general switch-off above, which has just disabled N29, N39 and N41.
  if (id == t::kScan) {
    SetScanwordArrangeCommands(c, true);
    for (const char* name : {"N40", "N42", "N902", "N41"}) c.setEnabled(name, true);
    EnableFill(c, true);
  }

  TypeSetupOutcome outcome{true, RunTypeGenerator(ctx)};
  // A fillword counts letters: the solve-control window shows the frame's cells.
  if (id == t::kFillword) ctx.solve.totalWords = std::to_string(grid.LetterCellCount);

  // A frame of exactly four cells gets its fill command back here, since GenerateFrame enables it
  // only above four.
  if (id == t::kScan && grid.LetterCellCount >= 4) {
    SetScanwordArrangeCommands(c, true);
    EnableFill(c, true);
    c.setEnabled("N56", true);
  }
  ScrollAfterGenerating(ctx);
  return outcome;
}

GenerateResult NewGrid(GridContext& ctx) {
  Grid& grid = ctx.grid;
  CommandStates& c = ctx.commands;

  ctx.definitions.EntryCount = 0;
  ctx.fillPosition = 0;
  grid.SlotCount = 0;
  ctx.solve.totalWords.clear();
  ctx.solve.gridParameter.clear();
  ctx.solve.foundWords.clear();
  ctx.solve.elapsed.clear();
  ctx.solve.progress = 0;
  grid.LetterCellCount = 0;
  // The ring, double and frame generators enable the fill again only from five letter cells up and
  // do not touch it when they leave the field empty, so an empty field ends with it off.
  EnableFill(c, false);
  c.setEnabled("Opr_Btn", false);

  ClearGrid(grid);
  for (DefinitionEntry& entry : ctx.definitions.entries) {
    // Entry 0 is passed over and keeps its contents.
    if (&entry == &ctx.definitions.entries[0]) continue;
    // EntryCount is already 0 and cannot limit the loop, so the first empty answer ends it. This
    // relies on the used entries following one another from 1 without a gap.
    if (entry.answer.empty()) break;
    entry.number = 0;
    entry.direction = ' ';
    entry.answer.clear();
    entry.definition.clear();
  }

  const bool scanword = grid.GridType == t::kScan;
  GenerateResult result;
  if (scanword) {
    SetScanwordArrangeCommands(c, true);
    c.setEnabled("N41", true);
    c.setEnabled("N56", true);
    c.setEnabled("N58", false);
    result = GenerateFrame(ctx);
    // These two go off whatever the frame turned out to be.
    c.setEnabled("N35", false);
    c.setEnabled("N36", false);
    // This also covers a scanword whose automatic option is off: GenerateFrame then leaves the
    // count at 0, and the commands enabled above are withdrawn.
    if (grid.LetterCellCount < 4) {
      SetScanwordArrangeCommands(c, false);
      EnableFill(c, false);
      c.setEnabled("N56", false);
    }
  } else {
    result = RunTypeGenerator(ctx);
  }
  // The scroll position depends on the type alone, so it is set the same way when the field stayed
  // empty.
  ScrollAfterGenerating(ctx);
  return result;
}

}  // namespace zg
