/*
 * Undo and redo swap whole snapshots between two stacks: the caller's live state is pushed on one
 * before the top of the other is copied back over it. The caller records before it changes the
 * grid, while revision_ already takes the number of the state to come.
 */
#include "words/grid_history.h"

namespace zg {

std::unique_ptr<GridHistory::State> GridHistory::take(const Grid& grid,
                                                      const DefinitionList& list) const {
  return std::unique_ptr<State>(new State{grid, list, revision_});
}

void GridHistory::restore(State& state, Grid& grid, DefinitionList& list) {
  grid = state.grid;
  list = state.list;
  revision_ = state.revision;
}

void GridHistory::record(const Grid& grid, const DefinitionList& list) {
  redo_.clear();
  undo_.push_back(take(grid, list));
  while (undo_.size() > static_cast<size_t>(kMaxUndoSteps)) undo_.pop_front();
  // Counting on from lastRevision_ keeps numbers unique: after states 1 and 2, an undo to 1 and a
  // new change give 3.
  revision_ = ++lastRevision_;
  group_ = 0;
}

void GridHistory::record(const Grid& grid, const DefinitionList& list, long group) {
  // Any other record, an undo, a redo or a clear since the group's last change reset group_.
  if (continues(group))
    revision_ = ++lastRevision_;
  else
    record(grid, list);
  // Set last, because the plain record() zeroes group_.
  group_ = group;
}

bool GridHistory::undo(Grid& grid, DefinitionList& list) {
  if (undo_.empty()) return false;
  // Taken before restore() overwrites revision_.
  redo_.push_back(take(grid, list));
  restore(*undo_.back(), grid, list);
  undo_.pop_back();
  group_ = 0;
  return true;
}

bool GridHistory::redo(Grid& grid, DefinitionList& list) {
  if (redo_.empty()) return false;
  undo_.push_back(take(grid, list));
  restore(*redo_.back(), grid, list);
  redo_.pop_back();
  group_ = 0;
  return true;
}

void GridHistory::clear() {
  undo_.clear();
  redo_.clear();
  revision_ = ++lastRevision_;
  group_ = 0;
}

}  // namespace zg
