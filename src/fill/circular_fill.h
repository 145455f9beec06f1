#pragma once
// The fill of the circular grid. Its slots are fixed by the layout: ray s is the row slot of
// row 2s - 1 and ring s the column slot of column 56 - 2s, and every crossing is one cell of
// both, so the complete slot solver fills the disc directly, a share of words per tick, and
// either fills it or proves that the dictionary's words of length L cannot.
#include <cstdint>
#include <string_view>

#include "fill/fill_run.h"
#include "fill/slot_solver.h"
#include "model/grid.h"

namespace zg {

// Words the solver may look at per engine step of a tick (as the classic fill's share).
inline constexpr uint64_t kCircularWordsPerStep = 400;

// "Сначала постройте круговую сетку": a fill asked for before any layout.
inline constexpr std::string_view kNoCircularLayout =
    "Круговая сетка ещё не построена. Выберите тип «Круговой» или нажмите «Новая».";

class CircularFill final : public FillEngine {
 public:
  void prepare(Workspace& ws, bool full) override;
  void step(Workspace& ws) override;
  bool serves(std::string_view gridType) const override;

  const SlotSolver& solver() const { return solver_; }

 private:
  SlotSolver solver_;
};

// The slot table of a laid-out circular grid: slot 2s - 1 is ray s ("G"), slot 2s ring s ("H").
void DescribeCircularSlots(Grid& grid);

}  // namespace zg
