#pragma once
// The scanword layout commands over the workspace: "Расставить" and its Timer4 ticks, and
// "Просмотр сеток". The desktop and the command-line tool share them.
#include "generators/scanword_layout.h"

namespace zg {

struct Workspace;

LayoutContext MakeLayoutContext(Workspace& ws);

// "Расставить" (N29, N39): sets up the solve-control window and the commands and starts a run
// over the frame in the grid. A negative time limit takes 60 × SpinEdit23 seconds.
void PlaceQuestions(Workspace& ws, double timeLimitSeconds = -1);
// One Timer4 tick: up to `diagonals` diagonals of the sweep. False once the run has ended; the
// best layout is then shown and the solve-control window has its labels back.
bool LayoutTick(Workspace& ws, int diagonals);
// Ends a run in progress as its time limit would: the best layout kept so far is shown.
void StopLayout(Workspace& ws);
// Whether a layout run is in progress.
bool LayoutRunning(const Workspace& ws);
// "Просмотр сеток" (ToolButton14).
void ShowNextKeptLayoutCommand(Workspace& ws);

}  // namespace zg
