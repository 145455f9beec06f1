/*
 * Fills the circular grid with the slot solver alone. The preparation writes the slot table,
 * clears the letters and hands the solver the cells of each ray and ring; each step then lets it
 * look at a limited number of words. Solver slot k - 1 and grid slot k are the same slot, so both
 * must be built in the same order: ray 1, ring 1, ray 2 and so on.
 */
#include "fill/circular_fill.h"

#include <algorithm>
#include <string>

#include "fill/classic_fill.h"
#include "fill/workspace.h"
#include "generators/circular_layout.h"

namespace zg {

void DescribeCircularSlots(Grid& grid) {
  const int n = grid.RayCount, L = grid.RayLength;
  grid.SlotCount = 0;
  for (int s = 1; s <= n; ++s) {
    const CellPos ray = RayStart(s), ring = RingStart(s);
    grid.WordSlot[2 * s - 1] = {
        static_cast<uint8_t>(ray.x), static_cast<uint8_t>(ray.y), 'G', static_cast<uint8_t>(L), {}};
    grid.WordSlot[2 * s] = {static_cast<uint8_t>(ring.x),
                            static_cast<uint8_t>(ring.y),
                            'H',
                            static_cast<uint8_t>(L),
                            {}};
  }
  grid.SlotCount = 2 * n;
}

bool CircularFill::serves(std::string_view gridType) const {
  return gridType == gridtype::kCircular;
}

void CircularFill::prepare(Workspace& ws, bool /*full*/) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  if (grid.RayCount == 0) {
    ws.shell->message(MessageKind::Error, kNoCircularLayout);
    fill.abortFlag = true;
    return;
  }
  const int n = grid.RayCount, L = grid.RayLength;
  DescribeCircularSlots(grid);
  for (int x = 1; x <= kCellMax; ++x)
    for (int y = 1; y <= kCellMax; ++y) grid.CellLetter(x, y) = ' ';
  grid.WordCount = 2 * n;
  grid.WordsByLength.fill(0);
  grid.WordsByLength[L] = 2 * n;
  fill.FillPosition = 0;
  fill.StallCount = 0;
  ws.solveControl.labels = {"", "Общее количество слов", "Найдено слов", "Затраченное время, сек"};
  ws.solveControl.totalWords = std::to_string(2 * n);

  // The 2n slots all have length L, so with 12 rays at least 24 candidates of that length are
  // needed.
  if (ws.store.candidateCount(L) < 2 * n) {
    ws.shell->message(MessageKind::Error, DictionaryShortageMessage(L));
    fill.abortFlag = true;
    return;
  }
  // Rays and rings alternate, so the solver's ties open neighbours of what it just placed.
  solver_ = SlotSolver(
      SlotSolverOptions{.seed = 1, .levelsFirst = true, .restartUnit = kSolverRestartUnit});
  solver_.useStore(ws.store);
  for (int s = 1; s <= n; ++s) {
    // The ray goes in before the ring, matching slots 2s - 1 and 2s of the table; the words are
    // copied back by this number.
    for (const auto& cells : {RayCells(n, L, s), RingCells(n, L, s)}) {
      std::vector<MatrixCell> matrix;
      for (CellPos c : cells) matrix.push_back({c.x, c.y});
      solver_.addSlot(std::span<const MatrixCell>(matrix));
    }
  }
}

void CircularFill::step(Workspace& ws) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  // The solver's work count runs on from step to step, so only the difference is added to the
  // variants.
  const uint64_t before = solver_.stats().work;
  const uint64_t budget =
      kCircularWordsPerStep * static_cast<uint64_t>(std::max(1, StepsPerTick(fill.SpeedFactor)));
  const SolveResult result = solver_.run(budget);
  fill.VariantCount += solver_.stats().work - before;
  fill.FillPosition = solver_.stats().depth;
  fill.MaxPosition = std::max(fill.MaxPosition, solver_.stats().maxDepth);
  ShowVariantCount(ws);
  if (result == SolveResult::Filled) {
    // The words reach the grid's slots only now, in one go; until then the steps show just the
    // solver's depth.
    for (int k = 1; k <= grid.SlotCount; ++k)
      grid.WordSlot[k].word = std::string(solver_.word(k - 1));
    fill.FillPosition = grid.SlotCount;
    fill.MaxPosition = grid.SlotCount;
    FinishFill(ws);
  } else if (result == SolveResult::Impossible) {
    // The solver has proved that no fill exists, so further steps would be pointless.
    fill.running = false;
    ws.shell->message(MessageKind::Information, kNoFillExists);
    StopFill(ws);
  } else {
    ShowFillProgress(ws);
  }
}

}  // namespace zg
