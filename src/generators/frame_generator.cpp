/*
 * Turns the size settings of a frame type into one centred rectangle of letter cells. A table ties
 * each type to its setting names, so FrameSizeOf and GenerateFrame share one lookup and need no
 * branch per type. GenerateFrame wipes the matrix before it looks at the settings, so the old
 * pattern goes even when no new frame is built.
 */
#include "generators/frame_generator.h"

#include <algorithm>
#include <string_view>

namespace zg {

namespace {

// The names of one type's settings; a null name marks a setting the type does not have and must be
// tested before use.
struct FrameKeys {
  const char* type;
  const char* height;  // nullptr: one row
  const char* width;
  const char* automatic;  // nullptr: always built
};

constexpr FrameKeys kFrames[] = {
    {gridtype::kEstonian, "SpinEdit11", "SpinEdit12", "CheckBox11"},
    {gridtype::kLine, "SpinEdit15", "SpinEdit16", nullptr},
    {gridtype::kLineClass, nullptr, "SpinEdit17", nullptr},
    {gridtype::kScan, "SpinEdit5", "SpinEdit6", "CheckBox15"},
    {gridtype::kFillword, "SpinEdit21", "SpinEdit22", "CheckBox20"},
};

const FrameKeys* KeysOf(std::string_view type) {
  for (const FrameKeys& k : kFrames)
    if (type == k.type) return &k;
  return nullptr;
}

}  // namespace

// The numbers are returned as they stand in the settings; GenerateFrame does its own clamping.
FrameSize FrameSizeOf(const Grid& grid, const Settings& settings) {
  const FrameKeys* keys = KeysOf(grid.GridType);
  if (keys == nullptr) return {};
  return {keys->height ? settings.number(keys->height) : 1, settings.number(keys->width)};
}

GenerateResult GenerateFrame(GridContext& ctx) {
  Grid& grid = ctx.grid;
  ctx.commands.setEnabled("ToolButton12", grid.GridType == gridtype::kScan);
  ctx.definitions.EntryCount = 0;
  grid.GridFilled = false;
  grid.LetterCellCount = 0;
  // Question cells outside the new frame go too.
  for (int x = kCellMin; x <= kCellMax; ++x) {
    for (int y = kCellMin; y <= kCellMax; ++y) {
      grid.CellKind(x, y) = kNoLetter;
      grid.ArrowCode(x, y) = 0;
    }
  }

  const FrameKeys* keys = KeysOf(grid.GridType);
  // The null test must come first, since the automatic option is read through keys.
  if (keys == nullptr || (keys->automatic && !ctx.settings.flag(keys->automatic))) {
    ctx.painter.RedrawGrid();
    return keys == nullptr ? GenerateResult::NoPattern : GenerateResult::LeftEmpty;
  }

  const int n = grid.FieldSize;
  const FrameSize size = FrameSizeOf(grid, ctx.settings);
  // The spin edits keep these in range; clamping keeps a damaged value inside the field.
  const int width = std::clamp(size.width, 1, static_cast<int>(n));
  const int height = std::clamp(size.height, 1, static_cast<int>(n));
  const int ox = (n - width) / 2;
  // In a 49-cell field a single row gets oy = 24 and so lies on row 25, the centre; a width of 20
  // gives ox = 14 and columns 15 to 34.
  const int oy = keys->height ? (n - height) / 2 : n / 2;
  for (int x = ox + 1; x <= ox + width; ++x)
    for (int y = oy + 1; y <= oy + height; ++y) grid.CellKind(x, y) = kLetterCell;
  grid.LetterCellCount = width * height;

  EnableFill(ctx.commands, grid.LetterCellCount > 4);
  ctx.painter.RedrawGrid();
  return GenerateResult::Generated;
}

}  // namespace zg
