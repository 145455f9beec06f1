/*
 * Fills a crossword whose cells hold two letters each, so a word takes half as many cells as it
 * has letters. The slots are ordered by weight, the most strongly crossed first, and each step
 * gives the next slot a word. If none fits, a fallback word is forced in and the earlier slots it
 * contradicts lose their places and are queued again right after it. A slot solver works on the
 * same puzzle in a share of each tick. WordSlot and weight_ must be reordered together, and the
 * crossing sums rebuilt afterwards, since they are made of slot numbers.
 */
#include "fill/double_fill.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "fill/classic_fill.h"
#include "fill/cyclo_fill.h"
#include "fill/workspace.h"
#include "generators/double_generator.h"
#include "model/grid_ops.h"

namespace zg {

namespace {

// The slot passes go by this fixed order of lengths; only even lengths occur.
constexpr int kPassLengths[] = {2, 9, 8, 3, 7, 6, 4, 5, 10, 11, 12, 13, 14, 15};

bool IsBlank(char c) {
  return c == ' ' || c == '\0';
}

// The depth is 10 when the setting is missing or does not begin with a number that fits an int.
// Otherwise it is held within 0 to 25, so "40" gives 25; 0 switches the history off.
int RepeatDepthOf(const Settings& settings) {
  if (!settings.has("Edit4")) return 10;
  const std::string& text = settings.text("Edit4");
  int value = 10;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return 10;
  return std::clamp(value, 0, 25);
}

// With Dy this turns a direction into a step: 'G' moves along x, and any other direction along y.
int Dx(const Slot& s) {
  return s.direction == 'G' ? 1 : 0;
}
int Dy(const Slot& s) {
  return s.direction == 'G' ? 0 : 1;
}

// Cells with CellKind exactly 1 from (x, y) on.
int DoubleRun(const Grid& grid, int x, int y, int dx, int dy) {
  int cells = 0;
  while (grid.CellKind.at(x + dx * cells, y + dy * cells) == kLetterCell) ++cells;
  return cells;
}

}  // namespace

bool DoubleFill::serves(std::string_view gridType) const {
  return gridType == gridtype::kCrossTwo;
}

void DoubleFill::prepare(Workspace& ws, bool full) {
  if (full) {
    // The counters start anew with a fill command but run on over restarts, so they describe the
    // whole fill.
    stats_ = {};
    solverRuns_ = 0;
  } else {
    ++stats_.restarts;
  }
  // A restart of the slot search leaves the solver where it stands, unless it has ended.
  const bool describe = full || !solverReady_ || solver_.result() != SolveResult::BudgetUsed;
  // The slots must be found and sorted before they are described; if init stops with a message,
  // the solver is left alone.
  if (init(ws) && describe) describeSlots(ws);
}

// A cell's first letter is the solver cell of the matrix position, its second one that of the
// position 35 columns to the right, beyond the 29 of the field.
void DoubleFill::describeSlots(Workspace& ws) {
  // This stays false unless every slot is accepted, and solverTick does nothing until then.
  solverReady_ = false;
  if (solverShare_ == 0) return;
  const Grid& grid = ws.grid;
  constexpr int kSecondLetter = 35;
  solver_ = SlotSolver(SlotSolverOptions{.seed = ++solverRuns_,
                                         .levelsFirst = true,
                                         .restartUnit = kSolverRestartUnit,
                                         .diversify = solverRuns_ > 1});
  solver_.useStore(ws.store);
  // The solver keeps its own copy of the slots because fillStep goes on reordering WordSlot, while
  // the solver's numbers stay as they were given.
  solverSlots_.assign(grid.WordSlot.begin() + 1, grid.WordSlot.begin() + 1 + grid.SlotCount);
  for (int k = 0; k < grid.SlotCount; ++k) {
    const Slot& s = solverSlots_[k];
    std::array<MatrixCell, kMaxWordLength + 1> cells{};
    // One grid cell becomes two solver cells: cell (3, 5) supplies (3, 5) for its first letter and
    // (38, 5) for its second. Crossing words must therefore agree in both letters.
    for (int i = 0; i < s.length / 2; ++i) {
      cells[2 * i] = {s.x + Dx(s) * i, s.y + Dy(s) * i};
      cells[2 * i + 1] = {s.x + Dx(s) * i + kSecondLetter, s.y + Dy(s) * i};
    }
    // solverTick looks up the word of solverSlots_[k] under the number k, so a different number
    // makes the solver unusable for this puzzle.
    if (solver_.addSlot(std::span<const MatrixCell>(cells.data(), s.length)) != k) return;
  }
  solverReady_ = true;
}

// The solver's share of the tick; its words count among the variants.
void DoubleFill::solverTick(Workspace& ws, int slotSteps) {
  if (!solverReady_ || slotSteps <= 0 || !ws.fill.running) return;
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  const uint64_t before = solver_.stats().work;
  // The solver may look at a fixed number of words for each slot step of this tick, and it resumes
  // in the next tick if that was not enough.
  const SolveResult result = solver_.run(solverShare_ * static_cast<uint64_t>(slotSteps));
  fill.VariantCount += solver_.stats().work - before;
  stats_.solverWork = solver_.stats().work;
  if (result == SolveResult::Filled) {
    // The letters go to the places in solverSlots_, not WordSlot, whose order may have changed
    // since the solver was set up.
    for (int k = 0; k < static_cast<int>(solverSlots_.size()); ++k) {
      const Slot& s = solverSlots_[k];
      const std::string_view word = solver_.word(k);
      for (int i = 0; i < s.length / 2; ++i) {
        grid.CellLetter(s.x + Dx(s) * i, s.y + Dy(s) * i) = word[2 * i];
        grid.CellLetter2(s.x + Dx(s) * i, s.y + Dy(s) * i) = word[2 * i + 1];
      }
    }
    // complete rereads the slots up to FillPosition, so it has to cover them all.
    fill.FillPosition = grid.SlotCount;
    fill.MaxPosition = std::max(fill.MaxPosition, fill.FillPosition);
    stats_.filledBySolver = true;
    ShowFillProgress(ws, ProgressRounding::Truncate);
    complete(ws);  // reads the words from the grid
  } else if (result == SolveResult::Impossible) {
    fill.running = false;
    ShowVariantCount(ws);
    ws.shell->message(MessageKind::Information, kNoFillExists);
    StopFill(ws);
  }
}

bool DoubleFill::findSlots(Workspace& ws) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  grid.SlotCount = 0;
  // Every failure goes through here: it clears startOk for the caller and returns false, so that
  // it can be used directly in a return statement.
  auto stop = [&](const std::string& text) {
    fill.running = false;
    ws.shell->message(MessageKind::Error, text);
    fill.startOk = false;
    return false;
  };
  auto add = [&](int x, int y, char direction, int letters) {
    if (grid.SlotCount >= kMaxSlots) return stop(TooManySlotsMessage());
    const int k = ++grid.SlotCount;
    Slot& slot = grid.WordSlot[k];
    slot.x = static_cast<uint8_t>(x);
    slot.y = static_cast<uint8_t>(y);
    slot.direction = direction;
    slot.length = static_cast<uint8_t>(letters);
    slot.word.clear();
    double crossings = 0;
    for (int i = 0; i < letters / 2; ++i)
      crossings += grid.CrossMark(x + Dx(slot) * i, y + Dy(slot) * i) / 2.0;
    // The weight is the number of crossed cells, each with CrossMark 2 counting 1, divided by the
    // root of the word length. Three crossings in 8 letters give 3 / 2.83 = 1.06, and two
    // crossings in 4 letters give 1.
    weight_[k] = crossings / std::sqrt(static_cast<double>(letters));
    return true;
  };
  for (const int pass : kPassLengths) {
    for (int x = 1; x <= kDoubleColumns; ++x)
      for (int y = 1; y <= grid.FieldSize; ++y) {
        if (grid.CellKind(x, y) != kLetterCell) continue;
        for (const char direction : {'G', 'H'}) {
          const int dx = direction == 'G' ? 1 : 0, dy = 1 - dx;
          // A slot starts where the cell before it is of kind 0 and the next one is a letter cell.
          // A single cell is thus no slot, and the shortest word has two cells, or 4 letters.
          if (grid.CellKind.at(x - dx, y - dy) != 0 || grid.CellKind.at(x + dx, y + dy) != 1)
            continue;
          const int letters = 2 * DoubleRun(grid, x, y, dx, dy);
          // The length is checked before it is compared with the pass, so a run that is too long
          // is reported as soon as it is met.
          if (letters > kMaxWordLength) return stop(WordTooLongMessage());
          if (letters == pass && !add(x, y, direction, letters)) return false;
        }
      }
  }
  return true;
}

void DoubleFill::sortSlots(Grid& grid) {
  // Slots and weights are exchanged in step, since weight_[k] must describe WordSlot[k]. Equal
  // weights cause no exchange.
  for (int i = 1; i < grid.SlotCount; ++i)
    for (int j = i + 1; j <= grid.SlotCount; ++j)
      if (weight_[j] > weight_[i]) {
        std::swap(grid.WordSlot[i], grid.WordSlot[j]);
        std::swap(weight_[i], weight_[j]);
      }
}

bool DoubleFill::init(Workspace& ws) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  // step reads this counter to end its loop after a restart.
  ++initCount_;
  fill.StallCount = 0;
  depth_ = RepeatDepthOf(ws.settings);
  for (int k = 1; k <= kMaxSlots; ++k) {
    grid.WordSlot[k].word.clear();
    // The remembered words go as well, so a restart may fall back on words that the last attempt
    // refused.
    for (std::string& h : history_[k]) h.clear();
  }
  placementCount_ = 0;
  stepCount_ = 0;
  for (int x = 1; x <= grid.FieldSize; ++x)
    for (int y = 1; y <= grid.FieldSize; ++y) {
      grid.CellLetter(x, y) = ' ';
      grid.CellLetter2(x, y) = ' ';
      grid.CrossMark(x, y) = 0;
      grid.CrossSlotSum(x, y) = 0;
    }
  // This has its place between the clearing of CrossMark and findSlots, which reads the marks for
  // the weights.
  ComputeGridStatistics(grid, 0, ws.solveControl);
  ws.solveControl.labels = {"Параметр сетки", "Общее количество слов", "Найдено слов",
                            "Затраченное время, сек"};
  if (!findSlots(ws)) return false;
  sortSlots(grid);
  // Sorting gives the slots new numbers, so the sums can be built only now.
  IndexCrossings(grid);
  fill.FillPosition = 0;
  historyCount_ = 0;
  fill.running = true;
  return true;
}

void DoubleFill::writeWord(Grid& grid, int p, std::string_view word) const {
  const Slot& slot = grid.WordSlot[p];
  for (int i = 0; i < slot.length / 2; ++i) {
    const int x = slot.x + Dx(slot) * i, y = slot.y + Dy(slot) * i;
    // Cell i takes the letters 2i and 2i + 1: a six-letter word ABCDEF is stored as AB, CD, EF.
    // Letters beyond the end of the word become spaces.
    grid.CellLetter(x, y) = 2 * i < static_cast<int>(word.size()) ? word[2 * i] : ' ';
    grid.CellLetter2(x, y) = 2 * i + 1 < static_cast<int>(word.size()) ? word[2 * i + 1] : ' ';
  }
}

bool DoubleFill::placedBefore(const Grid& grid, int p, std::string_view word) const {
  for (int q = 1; q < p; ++q)
    if (grid.WordSlot[q].word == word) return true;
  return false;
}

bool DoubleFill::inHistory(int p, std::string_view word) const {
  // Only the first depth_ entries are in use. Unused ones are empty and are passed over.
  for (int h = 0; h < depth_; ++h)
    if (!history_[p][h].empty() && history_[p][h] == word) return true;
  return false;
}

// Slot `from` goes to position `to` (to < from); the slots between move one down.
void DoubleFill::moveSlot(Grid& grid, int from, int to) {
  for (int i = from; i > to; --i) {
    std::swap(grid.WordSlot[i], grid.WordSlot[i - 1]);
    std::swap(weight_[i], weight_[i - 1]);
  }
}

// Handles one slot: it looks for a word that agrees with all crossings and remembers the best
// partial match on the way. If there is no full match, it forces a word in and reorders the slots.
void DoubleFill::fillStep(Workspace& ws) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  const int previous = fill.FillPosition;
  const int p = ++fill.FillPosition;
  const int length = grid.WordSlot[p].length;
  const int count = ws.store.candidateCount(length);
  if (count == 0) {
    fill.running = false;
    ws.shell->message(MessageKind::Error, kNoWordsOfLength);
    StopFill(ws);
    return;
  }
  const CandidateWord* candidates = ws.store.candidates.data() + ws.store.lengthStart[length];
  Slot& slot = grid.WordSlot[p];
  slot.word.clear();

  bool success = false;
  ws.rng.seedFromClock(*ws.clock);
  const int start = static_cast<int>(ws.rng.random(static_cast<uint32_t>(count - 1))) + 1;
  // Starting from 0 means that a word which agrees with no crossing is not kept as a partial
  // match.
  double bestScore = 0;
  ++stepCount_;
  ++stats_.steps;

  for (int n = 1; n <= count && !success; ++n) {
    const int index = (start + n - 1) % count + 1;  // start + 1, ..., Count, 1, ..., start
    const std::string_view word = candidates[index - 1].view();
    ++fill.VariantCount;
    if (word.empty() || word[0] == ' ') continue;
    // The word counts as fitting until a crossing disagrees. The loop does not stop there, because
    // the score needs the weights of all the crossings that do agree.
    success = true;
    double score = 0;
    for (int i = 0; i < length / 2; ++i) {
      const int x = slot.x + Dx(slot) * i, y = slot.y + Dy(slot) * i;
      if (grid.CrossMark(x, y) != 2) continue;
      const char a = grid.CellLetter(x, y), b = grid.CellLetter2(x, y);
      // A blank letter agrees with anything, so a crossing with a slot not yet filled adds its
      // weight too.
      if ((IsBlank(a) || a == word[2 * i]) && (IsBlank(b) || b == word[2 * i + 1])) {
        // The sum holds the numbers of both slots, so taking away p leaves the other one: a sum of
        // 11 at slot 4 means slot 7.
        const int partner = grid.CrossSlotSum(x, y) - p;
        if (partner >= 1 && partner <= grid.SlotCount) score += weight_[partner];
      } else {
        success = false;
      }
    }
    // A negative score keeps a recently used word from being the fallback again, which would
    // repeat the same conflict. It does not bar the word if it fits everywhere.
    if (inHistory(p, word)) score = -1.0;
    if (!success && score > bestScore && !placedBefore(grid, p, word)) {
      bestScore = score;
      slot.word.assign(word);
    }
    // A fitting word that is already in the grid is refused and the search goes on; the partial
    // match found so far stays in the slot.
    if (success) {
      if (placedBefore(grid, p, word))
        success = false;
      else
        slot.word.assign(word);
    }
  }

  if (slot.word.empty()) {
    // No word agrees with any crossing: any word not yet placed. A blocked entry stands for a
    // used word, which no slot may take.
    const int from = static_cast<int>(ws.rng.random(static_cast<uint32_t>(count - 1))) + 1;
    // The index wraps round, so each candidate is looked at once whatever the random start is.
    for (int n = 0; n < count && slot.word.empty(); ++n) {
      const std::string_view word = candidates[(from - 1 + n) % count].view();
      if (!word.empty() && word[0] != ' ' && !placedBefore(grid, p, word)) slot.word.assign(word);
    }
    if (slot.word.empty()) {
      fill.running = false;
      ws.shell->message(MessageKind::Error, WordsInUseMessage(length));
      StopFill(ws);
      return;
    }
  }
  // A copy is needed because the reordering below moves other slots into place p, to which slot
  // still refers.
  const std::string word = slot.word;
  if (depth_ > 0) {
    // The oldest word falls out at the front: at depth 3, the list a, b, c becomes b, c, d. The
    // history belongs to the position p and does not travel with a slot when slots are moved.
    std::move(history_[p].begin() + 1, history_[p].begin() + depth_, history_[p].begin());
    history_[p][depth_ - 1] = word;
  }

  if (success) {
    ++placementCount_;
    writeWord(grid, p, word);
  } else {
    ++stats_.failures;
    // The earlier slots whose letters the fallback word contradicts.
    std::array<int, kDoubleMaxConflicts> conflicts{};
    int conflictCount = 0;
    for (int i = 0; grid.CellKind.at(slot.x + Dx(slot) * i, slot.y + Dy(slot) * i) == 1; ++i) {
      const int x = slot.x + Dx(slot) * i, y = slot.y + Dy(slot) * i;
      if (grid.CrossMark(x, y) != 2) continue;
      const int c = grid.CrossSlotSum(x, y) - p;
      // Only slots before p hold placed words; a crossing with a later slot is no conflict.
      if (c < 1 || c >= p) continue;
      if (grid.CellLetter(x, y) != word[2 * i] || grid.CellLetter2(x, y) != word[2 * i + 1]) {
        if (conflictCount < kDoubleMaxConflicts) conflicts[conflictCount++] = c;
      }
    }
    // The heaviest conflict comes first, and the slots are queued again in this order.
    for (int i = 0; i < conflictCount - 1; ++i)
      for (int j = i + 1; j < conflictCount; ++j)
        if (weight_[conflicts[j]] > weight_[conflicts[i]]) std::swap(conflicts[i], conflicts[j]);
    // Their letters go, but for those shared with slots before p.
    for (int n = 0; n < conflictCount; ++n) {
      const int c = conflicts[n];
      const Slot& other = grid.WordSlot[c];
      for (int i = 0; grid.CellKind.at(other.x + Dx(other) * i, other.y + Dy(other) * i) == 1;
           ++i) {
        const int x = other.x + Dx(other) * i, y = other.y + Dy(other) * i;
        const int mark = grid.CrossMark(x, y);
        // The sum less c is the slot that crosses c here. With p = 5 and c = 2, a sum of 9 means
        // slot 7 and the letters go; a sum of 5 means slot 3, which is placed, and they stay.
        if (mark == 0 || (mark == 2 && grid.CrossSlotSum(x, y) - c >= p)) {
          grid.CellLetter(x, y) = ' ';
          grid.CellLetter2(x, y) = ' ';
        }
      }
    }
    // This must follow the erasing, which also blanks the cells that the conflicting slots share
    // with p.
    writeWord(grid, p, word);

    // The conflicting slots follow slot p, which moves up by their number.
    if (conflictCount > 0) {
      // The conflicting slots are copied out first, because closing the gaps overwrites their
      // places.
      std::array<Slot, kDoubleMaxConflicts> moved{};
      std::array<double, kDoubleMaxConflicts> movedWeight{};
      for (int n = 0; n < conflictCount; ++n) {
        moved[n] = grid.WordSlot[conflicts[n]];
        movedWeight[n] = weight_[conflicts[n]];
      }
      const int first = *std::min_element(conflicts.begin(), conflicts.begin() + conflictCount);
      int to = first;
      // The other slots close up in their old order, then the conflicts follow. With p = 6 and
      // conflicts 4 and 2, places 1 to 6 end up holding the old slots 1, 3, 5, 6, 4, 2. Since
      // first is itself a conflict, to is always below k and no slot is moved onto itself.
      for (int k = first; k <= p; ++k) {
        if (std::find(conflicts.begin(), conflicts.begin() + conflictCount, k) !=
            conflicts.begin() + conflictCount)
          continue;
        grid.WordSlot[to] = std::move(grid.WordSlot[k]);
        weight_[to] = weight_[k];
        ++to;
      }
      for (int n = 0; n < conflictCount; ++n, ++to) {
        grid.WordSlot[to] = std::move(moved[n]);
        weight_[to] = movedWeight[n];
      }
    }
    // This is the new place of slot p, the last one that still has its word: 6 - 2 = 4 in the case
    // above.
    fill.FillPosition = p - conflictCount;
    // The heaviest of the slots still open is brought forward to be filled next. If none is open,
    // the bounds check below prevents the exchange.
    int heaviest = fill.FillPosition + 1;
    for (int k = fill.FillPosition + 2; k <= grid.SlotCount; ++k)
      if (weight_[k] > weight_[heaviest]) heaviest = k;
    if (heaviest <= grid.SlotCount && heaviest != fill.FillPosition + 1) {
      std::swap(grid.WordSlot[heaviest], grid.WordSlot[fill.FillPosition + 1]);
      std::swap(weight_[heaviest], weight_[fill.FillPosition + 1]);
    }
    // Slots have changed their numbers, and every later subtraction of a slot number from a sum
    // relies on new sums.
    IndexCrossings(grid);

    bool oscillating = false;
    // Positions are recorded after failures only. When the array is full, its range is taken and
    // recording starts over; positions that all lie between 14 and 16 give a span of 2, which
    // counts as going round in circles.
    positionHistory_[historyCount_++] = fill.FillPosition;
    if (historyCount_ == kDoubleHistorySize) {
      const auto [low, high] =
          std::minmax_element(positionHistory_.begin(), positionHistory_.end());
      span_ = *high - *low;
      historyCount_ = 0;
      oscillating = span_ <= 2;
    }
    // A failure with exactly one conflict ends where the step began: slot 9 is placed as slot 8,
    // and 8 was the previous position. Successful steps in between leave the count as it is.
    fill.StallCount = fill.FillPosition == previous ? fill.StallCount + 1 : 0;
    if (fill.StallCount == kStallLimit || oscillating) {
      fill.running = false;
      if (ws.settings.flag("CheckBox5")) {
        // The flags are set before prepare, as init clears startOk on failure and the line after
        // the call reads both.
        fill.abortFlag = false;
        fill.startOk = true;
        prepare(ws, false);
        fill.running = fill.startOk && !fill.abortFlag;
        if (!fill.running) StopFill(ws);
      } else {
        OfferRetry(ws);
      }
      // After a restart the slots and the position belong to the new run, so the rest of the step
      // must not touch them.
      return;
    }
    // The displaced slots give up their words, which may then be used elsewhere.
    for (int k = fill.FillPosition + 1; k <= grid.SlotCount; ++k) grid.WordSlot[k].word.clear();
  }

  fill.MaxPosition = std::max(fill.MaxPosition, fill.FillPosition);
  ShowFillProgress(ws, ProgressRounding::Truncate);
  if (fill.FillPosition >= grid.SlotCount) complete(ws);
}

void DoubleFill::complete(Workspace& ws) {
  Grid& grid = ws.grid;
  // The words as the grid holds them.
  for (int k = 1; k <= ws.fill.FillPosition; ++k) {
    // The words are read back because the solver writes letters without setting slot.word, and a
    // later slot may have changed letters in a crossing.
    Slot& slot = grid.WordSlot[k];
    std::string word;
    for (int i = 0; grid.CellKind.at(slot.x + Dx(slot) * i, slot.y + Dy(slot) * i) == 1; ++i) {
      word += grid.CellLetter(slot.x + Dx(slot) * i, slot.y + Dy(slot) * i);
      word += grid.CellLetter2(slot.x + Dx(slot) * i, slot.y + Dy(slot) * i);
    }
    if (word.size() > static_cast<size_t>(kMaxWordLength)) word.resize(kMaxWordLength);
    slot.word = word;
  }
  bool faulty = false;
  // Empty words are not counted as equal to each other; each remaining word is compared with all
  // the earlier ones.
  for (int k = 1; k <= ws.fill.FillPosition && !faulty; ++k)
    faulty = !grid.WordSlot[k].word.empty() && placedBefore(grid, k, grid.WordSlot[k].word);
  FinishRingFill(ws, faulty);
}

void DoubleFill::step(Workspace& ws) {
  const int budget = std::max(1, StepsPerTick(ws.fill.SpeedFactor));
  // A completion or a restart of the search ends the tick.
  const uint64_t inits = initCount_;
  int done = 0;
  // A completion clears running and a restart changes initCount_. Both must be tested, because a
  // restart leaves running true.
  while (done < budget && ws.fill.running && initCount_ == inits) {
    fillStep(ws);
    ++done;
  }
  // The solver's share depends on the steps really done, so a tick cut short gives it less work.
  if (ws.fill.running) solverTick(ws, done);  // the same puzzle after a restart
  ShowVariantCount(ws);
}

}  // namespace zg
