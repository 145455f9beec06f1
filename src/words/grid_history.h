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
  // The same for one change of a group (a word typed letter by letter): when the last step was
  // recorded for this group (not 0) and nothing was recorded, undone or redone since, the
  // change joins that step instead, so that one undo takes the whole group back. The state
  // after it still gets a new revision.
  void record(const Grid& grid, const DefinitionList& list, long group);
  // Whether a change of the group would join the last step.
  bool continues(long group) const { return group != 0 && group == group_ && !undo_.empty(); }
  // Goes back one step: the current state moves to the redo steps. False when there is none.
  bool undo(Grid& grid, DefinitionList& list);
  bool redo(Grid& grid, DefinitionList& list);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  int undoSteps() const { return static_cast<int>(undo_.size()); }
  // Forgets every step; the state now is a new revision.
  void clear();
  // A number for the state the grid is in: every recorded change gives a new one, undo and redo
  // give back the number of the state they return to. A window compares it with the revision it
  // saved to tell whether the grid has unsaved changes.
  long revision() const { return revision_; }

 private:
  struct State {
    Grid grid;
    DefinitionList list;
    long revision = 0;
  };
  std::unique_ptr<State> take(const Grid& grid, const DefinitionList& list) const;
  void restore(State& state, Grid& grid, DefinitionList& list);
  std::deque<std::unique_ptr<State>> undo_;
  std::deque<std::unique_ptr<State>> redo_;
  long revision_ = 0;
  long lastRevision_ = 0;
  long group_ = 0;  // the group of the last step, 0 once anything else happened
};

}  // namespace zg
