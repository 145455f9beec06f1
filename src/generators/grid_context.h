#pragma once
// The pieces of the workspace a grid generator or a type set-up works on. The workspace itself
// lives a layer up (with the fill run), so its owners hand the parts in here.
#include "base/clock.h"
#include "base/painter.h"
#include "base/rng.h"
#include "base/shell.h"
#include "model/commands.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/ui_state.h"
#include "words/definition_list.h"

namespace zg {

struct GridContext {
  Grid& grid;
  const Settings& settings;
  Rng& rng;
  Clock& clock;
  Shell& shell;
  GridPainter& painter;
  SolveControlState& solve;
  CommandStates& commands;
  DefinitionList& definitions;
  DefinitionRows& definitionsWindow;
  GridViewState& view;
  int& fillPosition;  // FillRun::FillPosition
};

// How a generator run ended.
enum class GenerateResult {
  Generated,  // a pattern was made and drawn
  LeftEmpty,  // "Создавать автоматически" is off: the field stays empty for drawing by hand
  TimedOut,   // the time limit ended the run before a pattern met the rules
  NoPattern,  // this type's generator is not available
};

// "Заполнить" in the main menu and in the pop-up menu.
inline void EnableFill(CommandStates& commands, bool on) {
  commands.setEnabled("Solve_Btn", on);
  commands.setEnabled("N44", on);
}

}  // namespace zg
