/*
 * Drives a scanword layout run on the workspace: it is started, advanced by ticks and ended early
 * or by itself, and the kept layouts can then be shown. The layout object is created at the first
 * start and kept in the workspace, and a fresh context of references is built for each call into
 * it.
 */
#include "fill/scanword_commands.h"

#include "fill/workspace.h"

namespace zg {

LayoutContext MakeLayoutContext(Workspace& ws) {
  return LayoutContext{ws.grid,   ws.settings, ws.rng,          *ws.clock,
                       *ws.shell, *ws.painter, ws.solveControl, ws.commands};
}

void PlaceQuestions(Workspace& ws, double timeLimitSeconds) {
  CommandStates& c = ws.commands;
  ws.solveControl.labels[2] = "Лучший параметр";
  ws.solveControl.visible = true;
  for (const char* name : {"N29", "N39", "N36"}) c.setEnabled(name, false);
  for (const char* name : {"N41", "N58", "N35"}) c.setEnabled(name, true);
  if (!ws.layout) ws.layout = std::make_unique<ScanwordLayout>();
  LayoutContext ctx = MakeLayoutContext(ws);
  ws.layout->begin(ctx, timeLimitSeconds);
  // A run that is already over after begin() gets no further tick, so its closing labels are set
  // here.
  if (!ws.layout->running()) LayoutTick(ws, 0);
}

bool LayoutTick(Workspace& ws, int diagonals) {
  if (!ws.layout) return false;
  LayoutContext ctx = MakeLayoutContext(ws);
  if (ws.layout->running() && ws.layout->advance(ctx, diagonals)) return true;
  ws.solveControl.labels[2] = "Найдено слов";
  ws.solveControl.foundWords = "0";
  return false;
}

void StopLayout(Workspace& ws) {
  if (!LayoutRunning(ws)) return;
  LayoutContext ctx = MakeLayoutContext(ws);
  ws.layout->stop(ctx);
  // With the run stopped, this tick only puts the labels back.
  LayoutTick(ws, 0);
}

bool LayoutRunning(const Workspace& ws) {
  return ws.layout && ws.layout->running();
}

void ShowNextKeptLayoutCommand(Workspace& ws) {
  if (!ws.layout || ws.layout->running()) return;
  ws.definitionsWindow.visible = false;
  ws.commands.setEnabled("Opr_Btn", false);
  LayoutContext ctx = MakeLayoutContext(ws);
  ws.layout->showNextKeptLayout(ctx);
}

}  // namespace zg
