/*
 * Fills a cyclocrossword, in which a word may start at any cell of its ring. The preparation
 * reduces the grid to complete rings, numbers them and describes the same puzzle to a slot solver.
 * Each tick then runs a number of steps of the ring search and gives the solver a share of work in
 * proportion. Whichever gets to the last ring first goes through complete and FinishRingFill,
 * which may start the fill again. Both searches report through the grid and the FillRun of the
 * workspace, where FillPosition is the number of the last ring handled. Ring numbers must be
 * settled before the crossing sums are built.
 */
#include "fill/cyclo_fill.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fill/classic_fill.h"
#include "fill/workspace.h"
#include "model/grid_ops.h"
#include "words/definitions.h"

namespace zg {

namespace {

constexpr std::string_view kPictureCommands[] = {"N9", "N10", "WMFPreview", "ToolButton13"};

// Names that the command table does not have are passed over, so the same list serves command
// tables that lack some of them.
void SetPictureCommands(CommandStates& commands, bool on) {
  for (std::string_view name : kPictureCommands)
    if (commands.has(name)) commands.setEnabled(name, on);
}

// Both values mean that no letter stands in the cell yet; init writes the space.
bool IsBlank(char c) {
  return c == ' ' || c == '\0';
}

// The marks of PrepareCyclo4Grid and PrepareCyclo6Grid: the cells of complete rings get 2, every
// other letter cell goes, and the 2 become ordinary letter cells.
void DropCellsOffRings(Grid& grid, GridPainter& painter) {
  const int n = grid.FieldSize;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      // Cells marked 2 are passed over here, and so is every kind other than 1, so those cells are
      // not repainted.
      if (grid.CellKind(x, y) != 1) continue;
      grid.CellKind(x, y) = kNoLetter;
      painter.PaintCell(x, y);
    }
  // This needs its own pass after the first: a mark turned back to 1 too early would be taken for
  // a cell off every ring and erased.
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (grid.CellKind(x, y) == 2) grid.CellKind(x, y) = kLetterCell;
}

// Restarts the fill through the engine's initialiser, as a retry or a Yes to a question does.
void RestartFill(Workspace& ws) {
  FillRun& fill = ws.fill;
  // The flags are set before prepare because init clears startOk when it stops with a message;
  // running is then worked out from what prepare left behind.
  fill.abortFlag = false;
  fill.startOk = true;
  // With full false the grid clean-up is not repeated and the counters of the fill go on.
  fill.engine->prepare(ws, false);
  fill.running = fill.startOk && !fill.abortFlag;
  if (!fill.running) StopFill(ws);
}

// The questions of the completion leave the grid unfilled and the fill command ready.
bool AskToFillAgain(Workspace& ws) {
  SetPictureCommands(ws.commands, false);
  EnableFill(ws.commands, true);
  ws.commands.setEnabled("Opr_Btn", false);
  // FinishRingFill has already reported the grid as filled, so that is taken back before the
  // question is asked.
  ws.grid.GridFilled = false;
  if (ws.shell->ask(kDuplicateQuestion)) {
    RestartFill(ws);
    // True tells the caller to return at once: the restart has set up a new run, or has itself
    // called StopFill, and the rest of the completion must not touch it.
    return true;
  }
  // The value 2 records a No. FinishRingFill reads it to pass over the steps that suit only an
  // accepted fill.
  ws.fill.DuplicateAnswer = 2;
  return false;
}

}  // namespace

// A square is named by its top-left cell, and squares exist only where x + y is even. So the
// square at (1, 1) and the one at (2, 2) share the single cell (2, 2), while (2, 1) starts no
// square.
void PrepareCyclo4Grid(Grid& grid, GridPainter& painter) {
  const int n = grid.FieldSize;
  for (int x = 1; x <= n - 1; ++x)
    for (int y = 1; y <= n - 1; ++y) {
      if ((x + y) % 2 != 0) continue;
      // The test is for nonzero, not for 1, because a cell shared with an earlier square already
      // carries the mark 2 and must still count.
      if (grid.CellKind(x, y) == 0 || grid.CellKind(x + 1, y) == 0 ||
          grid.CellKind(x, y + 1) == 0 || grid.CellKind(x + 1, y + 1) == 0)
        continue;
      grid.CellKind(x, y) = grid.CellKind(x + 1, y) = grid.CellKind(x, y + 1) =
          grid.CellKind(x + 1, y + 1) = 2;
    }
  // A fixed letter on a complete ring is an ordinary letter cell; one off every ring goes.
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (grid.CellKind(x, y) == kFixedLetter) grid.CellKind(x, y) = 1;
  // The fixed letters on complete rings were overwritten with 2 above. Those left over have just
  // become 1, which is the kind this call removes.
  DropCellsOffRings(grid, painter);
}

void PrepareCyclo6Grid(Grid& grid, GridPainter& painter) {
  const int n = grid.FieldSize;
  for (int x = 1; x <= n - 1; x += 2)
    for (int y = 1; y <= n - 1; y += 2) {
      // Hexagonal rings start from odd columns and odd rows, hence the step of 2 in both loops.
      if (grid.CellKind(x, y) != 1) continue;
      bool ring = true;
      // The offsets are numbered from 1. A cell marked 2 by a neighbouring ring passes the test,
      // and after the first failing cell the remaining ones are not read.
      for (int k = 1; k <= 6; ++k)
        ring = ring && grid.CellKind(x + kRing6Offsets[k].dx, y + kRing6Offsets[k].dy) > 0;
      if (!ring) continue;
      // Marks are set once the whole ring has passed, so an incomplete ring leaves no marks
      // behind.
      grid.CellKind(x, y) = 2;
      for (int k = 1; k <= 6; ++k)
        grid.CellKind(x + kRing6Offsets[k].dx, y + kRing6Offsets[k].dy) = 2;
    }
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (grid.CellKind(x, y) == kFixedLetter) grid.CellKind(x, y) = 1;
  DropCellsOffRings(grid, painter);
}

void IndexRingCrossings(Grid& grid, RingKind kind) {
  // The sums are built by addition, so they must start from zero each time the rings are numbered.
  grid.CrossSlotSum.fill(0);
  const int length = RingLength(kind);
  for (int p = 1; p <= grid.SlotCount; ++p) {
    const Slot& ring = grid.WordSlot[p];
    for (int k = 1; k <= length; ++k) {
      const RingOffset d = RingOffsetOf(kind, k);
      // A cell with mark 2 lies on two rings, so either one finds the other by subtraction. If
      // rings 3 and 7 share a cell, it holds 10, and ring 7 gets 10 - 7 = 3.
      if (grid.CrossMark(ring.x + d.dx, ring.y + d.dy) == 2)
        grid.CrossSlotSum(ring.x + d.dx, ring.y + d.dy) += p;
    }
  }
}

char RingLetter(RingKind kind, std::string_view word, int rotation, int position) {
  // Rotation 1 reads the word straight, since (4 - 1 + position) % 4 is position - 1. The term 4 -
  // rotation keeps the index from going negative for rotations 1 to 4.
  if (kind == RingKind::Square4) return word[(4 - rotation + position) % 4];
  // At rotation 3, position 1 gives index 2, the third letter, and position 5 gives (2 + 4) % 6 =
  // 0, which wraps to the first letter.
  return word[(rotation - 1 + position - 1) % 6];
}

void FinishRingFill(Workspace& ws, bool faulty) {
  FillRun& fill = ws.fill;
  fill.running = false;
  // Zero means that no question has been answered with No in this completion; the tests below
  // depend on it.
  fill.DuplicateAnswer = 0;
  ShowVariantCount(ws);
  EnableFill(ws.commands, false);
  ws.commands.setEnabled("Opr_Btn", true);
  ws.grid.GridFilled = true;
  ws.painter->RedrawGrid();  // the letters, and the numbers when CheckBox13 is on

  // After a Yes the new run owns the grid and the commands, so the function leaves without
  // reaching StopFill.
  if (faulty && AskToFillAgain(ws)) return;

  // A No to the question about duplicates also leaves out the definitions list and its own
  // question.
  if (fill.DuplicateAnswer == 0) {
    DefinitionsContext context{ws.grid,
                               ws.definitions,
                               ws.definitionsWindow,
                               ws.settings,
                               ws.alphabet,
                               ws.store,
                               FillDictionaryPath(ws),
                               ws.rng,
                               *ws.clock,
                               *ws.shell,
                               ws.commands};
    ShowDefinitions(context, true);
    if (ws.settings.flag("CheckBox4") && ws.definitions.ClashFlag && AskToFillAgain(ws)) return;
  }

  // This is tested again because the anagram question may have set the answer to 2 since the last
  // test. After a No to either question the picture commands stay off and no sound is played.
  if (fill.DuplicateAnswer != 2) {
    SetPictureCommands(ws.commands, true);
    if (ws.settings.flag("CheckBox43")) ws.shell->playSound("Applause");
  }
  StopFill(ws);  // "Прервать" and "Продолжить" off, the grid commands back
}

// --- The engine --------------------------------------------------------------------------------

bool CycloFill::serves(std::string_view gridType) const {
  return gridType == gridtype::kCyclo4 || gridType == gridtype::kCyclo6;
}

void CycloFill::prepare(Workspace& ws, bool full) {
  // init sets the kind as well, but the choice of the clean-up below needs it earlier.
  kind_ = RingKindOf(ws.grid);
  if (full) {
    stats_ = {};
    solverRuns_ = 0;
    if (kind_ == RingKind::Square4)
      PrepareCyclo4Grid(ws.grid, *ws.painter);
    else
      PrepareCyclo6Grid(ws.grid, *ws.painter);
  } else {
    ++stats_.restarts;
  }
  // A restart of the ring search leaves the solver where it stands, unless it has ended.
  const bool describe = full || !solverReady_ || solver_.result() != SolveResult::BudgetUsed;
  // init must come first because describeRings reads the ring list it builds. When init fails
  // there is no complete list, and the solver is not described anew.
  if (init(ws) && describe) describeRings(ws);
}

void CycloFill::describeRings(Workspace& ws) {
  // The flag stays false until every ring has been accepted, so an early return leaves the ring
  // search to work alone.
  solverReady_ = false;
  if (solverShare_ == 0) return;
  const Grid& grid = ws.grid;
  const int length = RingLength(kind_);
  const int count = ws.store.candidateCount(length);
  const CandidateWord* words = ws.store.candidates.data() + ws.store.lengthStart[length];
  // Levels are used only if there is one for each candidate; otherwise all turns keep level 0.
  const bool levels = ws.store.candidateLevels.size() == ws.store.candidates.size();
  turns_.assign(static_cast<size_t>(count) * length, CandidateWord{});
  turnWords_.assign(static_cast<size_t>(count) * length, CandidateWord{});
  turnLevels_.assign(static_cast<size_t>(count) * length, 0);
  for (int i = 0; i < count; ++i)
    for (int r = 1; r <= length; ++r) {
      // Each word is entered once per rotation, so the solver can treat a ring as an ordinary slot
      // with fixed cells. Word i at rotation r has the index i * length + r - 1: for six letters,
      // word 2 at rotation 4 is entry 15.
      CandidateWord& turn = turns_[static_cast<size_t>(i) * length + r - 1];
      turn.length = static_cast<uint8_t>(length);
      for (int k = 1; k <= length; ++k)
        turn.letters[k - 1] = RingLetter(kind_, words[i].view(), r, k);
      // The unturned word is repeated for each of its turns, so all turns of one word carry the
      // same entry here.
      turnWords_[static_cast<size_t>(i) * length + r - 1] = words[i];
      if (levels)
        turnLevels_[static_cast<size_t>(i) * length + r - 1] =
            ws.store.candidateLevels[ws.store.lengthStart[length] + i];
    }
  // A fill asked for again (a duplicate or an anagram clash) gets a fresh word order.
  solver_ = SlotSolver(SlotSolverOptions{.seed = ++solverRuns_,
                                         .levelsFirst = true,
                                         .restartUnit = kSolverRestartUnit,
                                         .diversify = solverRuns_ > 1});
  const int list = solver_.addWordList(length, turns_, turnLevels_, turnWords_);
  for (int p = 1; p <= grid.SlotCount; ++p) {
    const Slot& ring = grid.WordSlot[p];
    // The array has room for a hexagon; a square uses the first four entries and the span below is
    // cut to that length.
    std::array<MatrixCell, 6> cells{};
    for (int k = 1; k <= length; ++k) {
      const RingOffset d = RingOffsetOf(kind_, k);
      cells[k - 1] = {ring.x + d.dx, ring.y + d.dy};
    }
    // The solver counts slots from 0 and the rings count from 1. solverTick relies on this shift
    // of one, so any other number gives up the solver.
    if (solver_.addSlot(std::span<const MatrixCell>(cells.data(), length), list) != p - 1) return;
  }
  solverReady_ = true;
}

// The solver's share of the tick; its words count among the variants.
void CycloFill::solverTick(Workspace& ws, int ringSteps) {
  if (!solverReady_ || ringSteps <= 0 || !ws.fill.running) return;
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  const uint64_t before = solver_.stats().work;
  // The budget grows with the ring steps just done: at 400 words per step, 5 steps allow 2000.
  // When it runs out without a result, the solver goes on from there in the next tick.
  const SolveResult result = solver_.run(solverShare_ * static_cast<uint64_t>(ringSteps));
  // The solver's work counter runs on over the ticks, so only its growth is added.
  fill.VariantCount += solver_.stats().work - before;
  stats_.solverWork = solver_.stats().work;
  if (result == SolveResult::Filled) {
    const int length = RingLength(kind_);
    const CandidateWord* words = ws.store.candidates.data() + ws.store.lengthStart[length];
    for (int p = 1; p <= grid.SlotCount; ++p) {
      // This undoes the numbering of describeRings: for six letters, entry 15 is word 15 / 6 = 2
      // at rotation 15 % 6 + 1 = 4.
      const int turn = solver_.wordIndex(p - 1);
      grid.WordSlot[p].word.assign(words[turn / length].view());
      grid.SlotRotation[p] = static_cast<uint8_t>(turn % length + 1);
      // writeRing reads the word and the rotation from the grid, so both must be stored before
      // this call.
      writeRing(grid, p);
    }
    // complete checks the rings up to FillPosition, and the ring search may have stood anywhere
    // when the solver finished.
    fill.FillPosition = grid.SlotCount;
    fill.MaxPosition = std::max(fill.MaxPosition, fill.FillPosition);
    stats_.filledBySolver = true;
    ShowFillProgress(ws, ProgressRounding::Truncate);
    complete(ws);
  } else if (result == SolveResult::Impossible) {
    // The result Impossible ends the ring search too, as both work on the same puzzle.
    fill.running = false;
    ShowVariantCount(ws);
    ws.shell->message(MessageKind::Information, kNoFillExists);
    StopFill(ws);
  }
}

bool CycloFill::init(Workspace& ws) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  kind_ = RingKindOf(grid);
  const int length = RingLength(kind_);
  const int n = grid.FieldSize;
  // step compares this counter to notice that the search was set up afresh in the middle of a
  // tick.
  ++initCount_;
  fill.StallCount = 0;
  backJumpTarget_ = 0;
  // All possible rings are cleared, not just the current count, so nothing of a larger earlier
  // grid remains. A candidateIndex_ of 0 means that the ring's cycle has not begun.
  for (int p = 1; p <= kMaxSlots; ++p) {
    grid.WordSlot[p].word.clear();
    candidateIndex_[p] = 0;
    candidateStart_[p] = 0;
  }
  placementCount_ = 0;
  stepCount_ = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      grid.CellLetter(x, y) = ' ';
      grid.CrossMark(x, y) = 0;
      grid.CrossSlotSum(x, y) = 0;
    }

  ws.painter->RedrawGrid();
  ComputeRingStatistics(grid, kind_, ws.solveControl);
  ws.solveControl.labels = {"Параметр сетки", "Общее количество слов", "Найдено слов",
                            "Затраченное время, сек"};
  fill.FillStartTime = ws.clock->timeOfDaySeconds();

  // The rings in their numbering: hexagons row by row, squares by anti-diagonal.
  grid.SlotCount = 0;
  auto addRing = [&](int x, int y) {
    if (++grid.SlotCount > kMaxSlots) {
      // The count is put back to the limit, so that later loops over SlotCount stay within the
      // arrays.
      grid.SlotCount = kMaxSlots;
      fill.running = false;
      ws.shell->message(MessageKind::Error, TooManySlotsMessage());
      fill.startOk = false;
      return false;
    }
    Slot& ring = grid.WordSlot[grid.SlotCount];
    ring.x = static_cast<uint8_t>(x);
    ring.y = static_cast<uint8_t>(y);
    ring.direction = 'G';
    ring.length = static_cast<uint8_t>(length);
    grid.SlotRotation[grid.SlotCount] = 1;
    if (ws.store.candidateCount(length) == 0) {
      fill.running = false;
      ws.shell->message(MessageKind::Error, kNoWordsOfLength);
      fill.startOk = false;
      return false;
    }
    return true;
  };
  if (kind_ == RingKind::Hex6) {
    for (int y = 1; y <= n - 1; y += 2)
      for (int x = 1; x <= n - 1; x += 2)
        if (IsHexRing(grid, x, y) && !addRing(x, y)) return false;
  } else {
    // The sum s = x + y takes the even values that mark a square's top-left cell. For s = 4 the
    // order is (3, 1), (2, 2), (1, 3), so a square comes after its neighbours at the top left and
    // top right. fits and the back-jump depend on this order.
    for (int s = 2; s <= 2 * n; s += 2)
      for (int y = 1; y <= n - 1; ++y) {
        const int x = s - y;
        if (x >= 1 && x <= n - 1 && IsSquareRing(grid, x, y) && !addRing(x, y)) return false;
      }
  }

  // The sums are made of ring numbers, so this has to wait until the last ring has its number.
  IndexRingCrossings(grid, kind_);
  fill.FillPosition = 0;
  fill.running = true;
  return true;
}

bool CycloFill::fits(const Workspace& ws, int p, std::string_view word, int rotation) const {
  const Grid& grid = ws.grid;
  const Slot& ring = grid.WordSlot[p];
  // Only the cells shared with earlier rings hold letters that count.
  const int first = kind_ == RingKind::Square4 ? 3 : 4;
  // The positions before first may hold letters of a ring that was given up, because a back-jump
  // clears words but leaves the letters in the grid.
  const int last = RingLength(kind_);
  for (int k = first; k <= last; ++k) {
    const RingOffset d = RingOffsetOf(kind_, k);
    const int x = ring.x + d.dx, y = ring.y + d.dy;
    if (grid.CrossMark(x, y) != 2) continue;
    const char letter = grid.CellLetter(x, y);
    if (!IsBlank(letter) && letter != RingLetter(kind_, word, rotation, k)) return false;
  }
  return true;
}

// The same word at another rotation is the same word.
bool CycloFill::placedBefore(const Grid& grid, int p, std::string_view word) const {
  // Words are stored unturned, so comparing the strings is enough whatever the rotations are.
  // Rings cleared by a back-jump are empty and match no real word.
  for (int q = 1; q < p; ++q)
    if (grid.WordSlot[q].word == word) return true;
  return false;
}

void CycloFill::writeRing(Grid& grid, int p) {
  const Slot& ring = grid.WordSlot[p];
  const int rotation = grid.SlotRotation[p];
  for (int k = 1; k <= ring.length; ++k) {
    const RingOffset d = RingOffsetOf(kind_, k);
    grid.CellLetter(ring.x + d.dx, ring.y + d.dy) = RingLetter(kind_, ring.word, rotation, k);
  }
}

// Tries to place one ring. The position moves on first, and a failure that finds an earlier
// neighbour sets it back.
void CycloFill::fillStep(Workspace& ws) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  const int previous = fill.FillPosition;
  const int p = ++fill.FillPosition;
  Slot& ring = grid.WordSlot[p];
  const int length = ring.length;
  const int count = ws.store.candidateCount(length);
  const CandidateWord* candidates = ws.store.candidates.data() + ws.store.lengthStart[length];

  bool success = false;
  ws.rng.seedFromClock(*ws.clock);
  if (candidateIndex_[p] == 0) {
    candidateIndex_[p] =
        static_cast<int>(ws.rng.random(static_cast<uint32_t>(std::max(count - 1, 0)))) + 1;
    // The start lies one below the first index, which lets the loop below tell a fresh cycle from
    // a finished one.
    candidateStart_[p] = candidateIndex_[p] - 1;
  }
  int advanced = 0;
  ++stepCount_;
  ++stats_.steps;

  // advanced is 0 until the first move, so a fresh cycle can enter the loop. With 5 words and a
  // first index of 3, the start is 2; the words 4, 5, 1, 2, 3 are tried, and the loop ends because
  // 3 = 2 + 1.
  while (candidateIndex_[p] != candidateStart_[p] + advanced && !success) {
    advanced = 1;
    if (++candidateIndex_[p] > count) candidateIndex_[p] = 1;
    const std::string_view word = candidates[candidateIndex_[p] - 1].view();
    ++fill.VariantCount;
    if (word.empty() || word[0] == ' ') continue;  // a blocked word
    // This refers to the entry in the grid, so the rotation that succeeds is already stored when
    // writeRing needs it.
    uint8_t& rotation = grid.SlotRotation[p];
    rotation = 0;
    while (rotation < length && !success) {
      ++rotation;
      success = fits(ws, p, word, rotation) && !placedBefore(grid, p, word);
      if (success) ring.word.assign(word);
    }
  }

  backJumpTarget_ = 0;
  if (success) {
    ++placementCount_;
    writeRing(grid, p);
  } else {
    // The ring that shares the left cell (hexagons) or the top-right cell (squares), else the
    // upper or top-left one.
    const int firstChoice = kind_ == RingKind::Square4 ? 4 : 5;
    const int secondChoice = kind_ == RingKind::Square4 ? 3 : 6;
    for (const int k : {firstChoice, secondChoice}) {
      const RingOffset d = RingOffsetOf(kind_, k);
      const int x = ring.x + d.dx, y = ring.y + d.dy;
      if (grid.CrossMark(x, y) == 2) {
        // Subtracting the ring's own number from the sum leaves its neighbour, here one of the
        // earlier rings.
        backJumpTarget_ = grid.CrossSlotSum(x, y) - p;
        break;
      }
    }
    if (backJumpTarget_ != 0) {
      // This ring forgets its cycle and will begin at a new random word, while the target keeps
      // its index and goes on with its next word.
      candidateIndex_[p] = 0;
      // One less than the target, because the next step adds one before it works.
      fill.FillPosition = backJumpTarget_ - 1;
      ++stats_.backJumps;
    } else {
      // The position stays on this ring although it has no word; the search moves on and complete
      // will find the gap.
      ++stats_.skippedRings;
    }
  }

  fill.StallCount = fill.FillPosition == previous ? fill.StallCount + 1 : 0;
  if (fill.StallCount >= kStallLimit) {
    fill.running = false;
    // Either branch may have reset the position and the rings, so the step must return without
    // using its own values again.
    if (ws.settings.flag("CheckBox5"))
      RestartFill(ws);
    else
      OfferRetry(ws);
    return;
  }

  // The words from the back-jump target onwards are dropped, so a ring that later fails is seen as
  // empty and does not keep an old word.
  for (int q = fill.FillPosition + 1; q <= grid.SlotCount; ++q) grid.WordSlot[q].word.clear();
  fill.MaxPosition = std::max(fill.MaxPosition, fill.FillPosition);
  ShowFillProgress(ws, ProgressRounding::Truncate);
  if (fill.FillPosition >= grid.SlotCount) complete(ws);
}

void CycloFill::complete(Workspace& ws) {
  const Grid& grid = ws.grid;
  bool faulty = false;
  // Comparing each ring with those before it covers every pair; the loop ends at the first fault
  // because one is enough to ask.
  for (int p = 1; p <= ws.fill.FillPosition && !faulty; ++p) {
    const std::string& word = grid.WordSlot[p].word;
    faulty = word.empty() || placedBefore(grid, p, word);
  }
  FinishRingFill(ws, faulty);
}

void CycloFill::step(Workspace& ws) {
  // At least one step is done per tick, so the fill advances at any speed setting.
  const int budget = std::max(1, StepsPerTick(ws.fill.SpeedFactor));
  // A completion or a restart of the search ends the tick.
  const uint64_t inits = initCount_;
  int done = 0;
  while (done < budget && ws.fill.running && initCount_ == inits) {
    fillStep(ws);
    ++done;
  }
  // After a completion without a restart running is false and the solver gets no turn.
  if (ws.fill.running) solverTick(ws, done);  // the same puzzle after a restart
  ShowVariantCount(ws);
}

}  // namespace zg
