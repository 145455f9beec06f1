#pragma once
// Undo and redo for the grid: snapshots of the grid and its definitions list taken before every
// change, at most kMaxUndoSteps of them. A new grid or an opened file starts a fresh history.
#include <cstddef>
#include <deque>
#include <memory>

#include "model/grid.h"
#include "words/definition_list.h"

namespace zg {

inline constexpr int kMaxUndoSteps = 100;

class GridHistory {
 public:
  // Remembers the state before a change; the redo steps are dropped. The oldest step goes when
  // kMaxUndoSteps are kept.
  void record(const Grid& grid, const DefinitionList& list);
  // Goes back one step: the current state moves to the redo steps. False when there is none.
  bool undo(Grid& grid, DefinitionList& list);
  bool redo(Grid& grid, DefinitionList& list);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  int undoSteps() const { return static_cast<int>(undo_.size()); }
  void clear();

 private:
  struct State {
    Grid grid;
    DefinitionList list;
  };
  static std::unique_ptr<State> Take(const Grid& grid, const DefinitionList& list);
  static void Restore(State& state, Grid& grid, DefinitionList& list);
  std::deque<std::unique_ptr<State>> undo_;
  std::deque<std::unique_ptr<State>> redo_;
};

}  // namespace zg
