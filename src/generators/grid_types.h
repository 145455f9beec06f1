#pragma once
// The ten grid types: what each type's set-up does to the field, the commands and the grid
// area, and the command "Новая" that clears the grid and runs the type's generator again.
#include <array>
#include <span>
#include <string_view>

#include "generators/grid_context.h"
#include "model/grid_ops.h"

namespace zg {

struct GridTypeInfo {
  const char* id;       // GridType
  const char* caption;  // the "Сетка" → "Тип" menu item (UTF-8)
  const char* control;  // its control name
  int fieldSize;
  std::array<int, 3> areaColour;  // red, green, blue
  bool fixLetters;                // "Фиксировать" (N40)
  bool replaceWords;              // "Замена слов" (N42)
  bool rotatePopup;               // pop-up "Поворот на 90°" (N902)
  FieldReset reset;
};

// The types in menu order.
std::span<const GridTypeInfo> GridTypes();
// nullptr for an unknown id.
const GridTypeInfo* FindGridType(std::string_view id);

// Where letters and numbers sit in a cell of the given size for a type.
struct LetterPlacement {
  int offsetX = 0;
  int offsetY = 0;
  int letterFontSize = 0;
  int numberFontSize = 0;
};
LetterPlacement LetterPlacementFor(std::string_view id, int cellSize);

// The solve-control labels every set-up writes ("filcross" counts letters, not words).
std::array<std::string, 4> SolveControlLabels(std::string_view id);

struct TypeSetupOutcome {
  bool changed = false;  // false when the type was already the current one (or unknown)
  GenerateResult result = GenerateResult::NoPattern;
};

// The set-up of a type, as its menu item runs it. The dictionary viewer's word picker belongs to
// the desktop: it reduces that list to one empty row when "filcross" reports changed.
TypeSetupOutcome SelectGridType(GridContext& ctx, std::string_view id);

// "Новая": clears the pattern, the slots, the words and the definitions and runs the current
// type's generator again.
GenerateResult NewGrid(GridContext& ctx);

// Runs the generator of the current type.
GenerateResult RunTypeGenerator(GridContext& ctx);

}  // namespace zg
