#include "words/grid_history.h"

namespace zg {

std::unique_ptr<GridHistory::State> GridHistory::Take(const Grid& grid, const DefinitionList& list) {
  return std::unique_ptr<State>(new State{grid, list});
}

void GridHistory::Restore(State& state, Grid& grid, DefinitionList& list) {
  grid = state.grid;
  list = state.list;
}

void GridHistory::record(const Grid& grid, const DefinitionList& list) {
  redo_.clear();
  undo_.push_back(Take(grid, list));
  while (undo_.size() > static_cast<size_t>(kMaxUndoSteps)) undo_.pop_front();
}

bool GridHistory::undo(Grid& grid, DefinitionList& list) {
  if (undo_.empty()) return false;
  redo_.push_back(Take(grid, list));
  Restore(*undo_.back(), grid, list);
  undo_.pop_back();
  return true;
}

bool GridHistory::redo(Grid& grid, DefinitionList& list) {
  if (redo_.empty()) return false;
  undo_.push_back(Take(grid, list));
  Restore(*redo_.back(), grid, list);
  redo_.pop_back();
  return true;
}

void GridHistory::clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace zg
